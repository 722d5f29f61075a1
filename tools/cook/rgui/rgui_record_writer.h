#pragma once

#include "client/rgui/core/records/rgui_archive.h"
#include "cook/json_source.h"
#include "cook/rgui/rgui_file_writer.h"

namespace Lightfoot::Cook {

/// The template whose components are being written.
struct RGUITemplateSource {
    std::string path;

    /// By the path from the root, which is itself the empty one. Of two nodes with one path, the first counts.
    StringMap<int> linkIds;
};

/// Takes the fields of one component's record from its JSON and writes them at once. Faults throw CookError.
class RGUIRecordWriter final : public RGUIArchive {
public:
    /// `field` is where the component lies in the source.
    RGUIRecordWriter(RGUIFileWriter& file, const RGUITemplateSource& source, ComType comType,
                     const FieldValue& component, std::string field);

    /// Refuses members that no field has asked for, and returns the record with its length before it.
    Bytes Finish();

    size_t Count(std::string_view name, StoredWidth width, size_t factor = 1,
                 Rounding rounding = Rounding::Down) override;
    void Bits(NamedBits bits, StoredWidth width) override;
    void Padding(size_t size) override { writer.WriteZeros(size); }
    bool IsFailed() const override { return false; }

    /// Fills anything that a FieldArchive takes from a value that lies at `field`. A null value leaves it.
    template <class T>
    void Read(const FieldValue& value, const std::string& field, T& target) const {
        const FieldValue holder = FieldValue::Record{{field, value}};
        FieldReader reader(holder, {}, UnknownFields::Refuse);
        reader.Value(field, target);
        if (const std::optional<FieldError> error = reader.Finish()) {
            Fail(error->field, error->cause);
        }
    }

    // Both take a path, as text or as a reference.
    int ToLinkId(const FieldValue& value, const std::string& field) const;
    int32_t ToGuidId(const FieldValue& value, const std::string& field) const;

    [[noreturn]] void Fail(const std::string& field, const std::string& cause) const;

    RGUIFileWriter& file;

private:
    /// A value of the source and its path. What the source lacks is a null value.
    struct Member {
        const FieldValue& value;
        std::string field;
    };

    /// A record or an array that is being read.
    struct Level {
        Member container;
        bool isArray = false;
        size_t elementsRead = 0;
        StringSet membersRead = {};
    };

    void Flag(std::string_view name, bool& value) override;
    void Floats(std::string_view name, std::span<float> values) override;
    void Colour(std::string_view name, Color& value) override;
    void Integer(std::string_view name, int64_t& value, StoredWidth width, Meaning meaning,
                 const EnumInfo* names) override;
    void PoolEntry(std::string_view name, PoolValue value, StoredWidth width) override;
    void BeginRecord(std::string_view name) override;
    void EndRecord() override;
    void BeginArray(std::string_view name) override;
    void EndArray() override;

    Member Peek(std::string_view name);
    Member Next(std::string_view name);
    size_t CountElements(const Member& member) const;

    template <class T>
    T ReadAs(const Member& member) const;
    int64_t ToWhole(const Member& member, Meaning meaning, const EnumInfo* names) const;
    int64_t ToEnumValue(const Member& member, const EnumInfo& names) const;
    int32_t ToLayerMask(const Member& member) const;
    void ReadPoolValue(const Member& member, FontItem& font) const;
    template <class T>
    void ReadPoolValue(const Member& member, T& value) const;

    void RequireFit(int64_t value, StoredWidth width, const std::string& field) const;
    void WriteWhole(int64_t value, StoredWidth width);

    const RGUITemplateSource& source;
    ComType comType;
    std::vector<Level> levels;
    ByteWriter writer;
    ByteWriter::Slot<int32_t> length = writer.Reserve();
};

}  // namespace Lightfoot::Cook
