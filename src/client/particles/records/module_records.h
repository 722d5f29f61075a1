#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/byte_reader.h"
#include "base/numbers.h"

// What the three particle sections of a data file have in common: each module's settings are a struct of keys, and a
// record lists the structs of one effect.

namespace Lightfoot {

class RGUIArchive;

struct KeyValueItem {
    uint8_t keyId = 0;
    int32_t index = 0;  ///< The key decides into which pool.
};

struct StructItem {
    uint8_t structType = 0;
    std::vector<KeyValueItem> keyValues;
};

struct ModuleRecord {
    bool IsEnabled(int structType) const { return (moduleEnableFlag >> structType & 1) != 0; }

    int32_t moduleEnableFlag = 0;
    std::vector<int32_t> moduleIndexs;
};

/// Reads a count and that many entries. It stops at one that does not fit, and keeps those before.
template <class Read>
auto ReadEntries(ByteReader& reader, Read read) {
    std::vector<decltype(read())> entries;
    const auto count = reader.Read<int32_t>();
    if (count < 0) {
        reader.Fail();
    }
    while (CountOf(entries) < count && !reader.IsFailed()) {
        if (auto entry = read(); !reader.IsFailed()) {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

/// The two pools that lie one after the other in each of the sections.
struct ModuleRecords {
    void Read(ByteReader& reader);

    /// Null for an id out of range.
    const ModuleRecord* FindRecord(int dataId) const;

    /// In the order in which they are applied, without those that the pool lacks.
    std::vector<const StructItem*> GetStructs(const ModuleRecord& record) const;

    std::vector<StructItem> structPool;
    std::vector<ModuleRecord> recordPool;
};

/// Reports, once for each pool, a section that did not end with its last entry.
void CheckSectionEnd(const ByteReader& reader, size_t offset, std::string_view poolName, std::string_view operation);

/// The record of each particle component: where its settings lie in its section.
struct ParticleComItem {
    int32_t dataId = -1;
};

void Fields(RGUIArchive& archive, ParticleComItem& item);

}  // namespace Lightfoot
