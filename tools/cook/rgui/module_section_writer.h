#pragma once

#include "client/particles/records/key_list.h"
#include "cook/rgui/rgui_record_writer.h"

namespace Lightfoot::Cook {

/// What the writers of the particle sections share: a component's settings are a record of modules, and each module a
/// record whose members are its keys, stored in the source's order.
class ModuleSectionWriter : public IRGUISectionWriter {
public:
    int32_t Add(const FieldValue& settings, const std::string& field, RGUIRecordWriter& record) final;

protected:
    /// A value of the source, and its path.
    struct Member {
        const FieldValue& value;
        std::string field;
    };

    using Pairs = std::vector<KeyValueItem>;

    /// The struct types below `moduleCount` are the modules.
    ModuleSectionWriter(const EnumInfo& structTypes, int moduleCount)
        : structTypes(structTypes), moduleCount(moduleCount) {}

    virtual Pairs CookModule(uint8_t type, const Member& module) = 0;

    /// May add to the source's modules before they are cooked.
    virtual void Prepare(FieldValue& /*settings*/) {}

    Pairs CookKeys(KeyList& keys, const Member& module);

    /// Every key, with its present value.
    Pairs EncodeAll(const KeyList& keys);
    int32_t AddStruct(uint8_t type, const Pairs& pairs);
    int32_t AddRecord(const ModuleRecord& record);

    std::vector<Member> GetElements(const Member& array) const;
    std::vector<std::pair<std::string_view, Member>> GetMembers(const Member& record) const;

    /// The struct pool, and then the record pool.
    void WriteRecords(ByteWriter& section) const;

    /// The component that is being added.
    RGUIRecordWriter* component = nullptr;

    // Only the multi-particle section has these.
    EntryTable boxes;
    EntryTable colorValues;
    EntryTable curveValues;

private:
    class Reader;
    class Encoder;

    uint8_t FindKey(const KeyList& keys, std::string_view name, const std::string& field) const;

    const EnumInfo& structTypes;
    int moduleCount;
    EntryTable structs;
    EntryTable records;
};

}  // namespace Lightfoot::Cook
