#pragma once

#include <map>

#include "base/byte_reader.h"
#include "client/rgui/core/data/rgui_data.h"
#include "client/rgui/core/data/rgui_data_format.h"
#include "fuzz/client/rgui/core/rgui_fuzzing.h"

namespace Lightfoot {

/// The component records of one template as the cooker writes them into a data file. A target that reads the records
/// of a few types takes its seeds and its value pools from it, so that the pool ids in the seeds name real values.
class CookedRecords {
public:
    /// Cooks a template of the bundle "fuzz" from its JSON.
    explicit CookedRecords(std::string_view templateJson) {
        const Bytes cooked = CookTemplates({{"fuzz/records.rgui", std::string(templateJson)}});
        ByteReader directory(cooked);
        StoredRGUIDirectory entries;
        ReadRecord(directory, entries);
        const Bytes file = ToBytes(directory.ReadBytes(directory.GetRemaining()));
        RGUIData data;
        Require(data.ReadDataInBuffer(0, file), "the client refuses the cooked records");
        pools = data;
        ReadBlocks(file);
    }

    const RGUIValuePools& GetPools() const { return pools; }

    /// An input of the record targets: the count of records, the byte that chooses their type, and their block.
    Bytes MakeSeed(ComType type, uint8_t choice) const {
        const auto& [count, records] = blocks.at(type);
        Bytes seed{static_cast<uint8_t>(count), choice};
        seed.insert(seed.end(), records.begin(), records.end());
        return seed;
    }

private:
    void ReadBlocks(ByteSpan file) {
        ByteReader reader(file);
        const auto ranges = reader.ReadArray<std::array<uint32_t, 2>>(reader.ReadCount());
        const auto [offset, size] = ranges.at(ToUnderlying(RGUIData::SerializeID::ComDataPool));
        reader.Skip(offset);
        ByteReader section(reader.ReadBytes(size));
        for (size_t left = section.ReadCount(); left > 0; --left) {
            const auto type = section.Read<ComType>();
            const auto count = section.Read<int32_t>();
            blocks[type] = {count, ToBytes(section.ReadBytes(section.ReadCount()))};
        }
        Require(!section.IsFailed(), "the cooked records cannot be walked");
    }

    RGUIValuePools pools;
    std::map<ComType, std::pair<int32_t, Bytes>> blocks;
};

}  // namespace Lightfoot
