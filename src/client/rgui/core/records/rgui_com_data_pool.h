#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "client/rgui/core/com_type.h"
#include "client/rgui/core/records/rgui_archive.h"

namespace Lightfoot {

/// The records of one component type within a data file's bytes. Each lies behind its length, an int32.
struct RGUIRecordBlock {
    int32_t count = 0;
    ByteSpan bytes;
    size_t offset = 0;  ///< Where the bytes lie in the file, for reports.
};

/// The records of one component type in one data file.
class IRGUIComDataPool {
public:
    virtual ~IRGUIComDataPool() = default;

    /// A block that does not end with its last record is reported, once for each tag. What could be read is kept.
    virtual void ReadBuffer(const RGUIRecordBlock& block, const RGUIValuePools& pools, std::string_view tag);
    virtual size_t GetCount() const = 0;

private:
    /// Keeps the record unless the archive fails.
    virtual void ReadRecord(RGUIArchive& archive) = 0;
};

/// The data pool of any record that has a Fields function.
template <class Item>
class RGUIComDataPool final : public IRGUIComDataPool {
public:
    size_t GetCount() const override { return datas.size(); }

    std::vector<Item> datas;

private:
    void ReadRecord(RGUIArchive& archive) override {
        Item item{};
        Fields(archive, item);
        if (!archive.IsFailed()) {
            datas.push_back(std::move(item));
        }
    }
};

/// Records without fields are only counted.
template <>
class RGUIComDataPool<NoFields> final : public IRGUIComDataPool {
public:
    void ReadBuffer(const RGUIRecordBlock& block, const RGUIValuePools& pools, std::string_view tag) override;
    size_t GetCount() const override { return count; }

private:
    void ReadRecord(RGUIArchive&) override {}

    size_t count = 0;
};

/// The data pools of one data file, by component type.
class RGUIComDataPools {
public:
    /// The file's value pools must have been read. A block of a type that has no record is skipped, and a second
    /// block of a type replaces the first.
    void ReadBuffer(ComType comType, const RGUIRecordBlock& block, const RGUIValuePools& valuePools);

    /// Null when the file has no block of that type.
    const IRGUIComDataPool* GetPool(ComType comType) const;

private:
    std::array<std::unique_ptr<IRGUIComDataPool>, kComTypeCount> pools;
};

}  // namespace Lightfoot
