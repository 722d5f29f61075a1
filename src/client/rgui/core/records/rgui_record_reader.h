/*
 * The reading side of RGUIArchive: a record's Fields function calls it field by field, and every
 * read moves the one ByteReader on.
 */
#pragma once

#include "client/rgui/core/records/rgui_archive.h"

namespace Lightfoot {

/// Fills records from the bytes of a data file. The ByteReader keeps the failure when they run out.
class RGUIRecordReader final : public RGUIArchive {
public:
    // Both arguments are held by reference and must outlive this object. The caller may move the
    // reader between records, as IRGUIComDataPool::ReadBuffer does.
    RGUIRecordReader(ByteReader& reader, const RGUIValuePools& pools) : reader(reader), pools(pools) {}

    size_t Count(std::string_view name, StoredWidth width, size_t factor = 1,
                 Rounding rounding = Rounding::Down) override;
    void Bits(NamedBits bits, StoredWidth width) override;
    void Padding(size_t size) override { reader.Skip(size); }
    bool IsFailed() const override { return reader.IsFailed(); }

private:
    void Flag(std::string_view name, bool& value) override;
    void Floats(std::string_view name, std::span<float> values) override;
    void Integer(std::string_view name, int64_t& value, StoredWidth width, Meaning, const EnumInfo*) override;
    void PoolEntry(std::string_view name, PoolValue value, StoredWidth width) override;

    int64_t ReadWhole(StoredWidth width);

    ByteReader& reader;
    const RGUIValuePools& pools;
};

}  // namespace Lightfoot
