/*
 * Reads the stored material table into its lists and gives it out only after the indices that its
 * records hold have been checked. A header names a byte range for each section; `Read` walks those
 * ranges side by side with `ForEachSection`, so the visiting order there has to match the stored
 * order. `AreIndicesValid` runs last, because a record may point into a list that is stored after
 * it.
 */
#include "client/assets/materials/material_table.h"

#include <algorithm>

#include "base/log.h"
#include "base/strings.h"

namespace Lightfoot {
namespace {

// Equals the number of lists that `ForEachSection` visits. Adding a section means changing both.
constexpr int kSectionCount = 8;

struct SectionRange {
    uint32_t offset = 0;
    uint32_t size = 0;
};

// The test for negatives is needed: `std::cmp_less` compares by value, so -1 would pass as less
// than any size. An empty list accepts no index.
bool IsIndexOf(const auto& list, int index) {
    return index >= 0 && std::cmp_less(index, list.size());
}

bool AreIndicesValid(const MaterialTable& table) {
    using Type = MaterialTable::PropertyType;
    const auto isPropertyValid = [&](const MaterialTable::PropertyItem& item) {
        // A Float holds no `float4Index`, and for a type beyond ScaleOffset nothing is known of
        // it, so just `nameIndex` is checked for these.
        const bool hasFloat4 = item.type != Type::Float && item.type <= Type::ScaleOffset;
        return IsIndexOf(table.propertyNames, item.nameIndex) &&
               (!hasFloat4 || IsIndexOf(table.float4Pools, item.float4Index));
    };
    const auto isSetValid = [&](const MaterialTable::PropertySet& set) {
        return std::ranges::all_of(set.items, isPropertyValid);
    };
    const auto isTextureValid = [&](const MaterialTable::TextureItem& item) {
        return IsIndexOf(table.propertyNames, item.nameIndex);
    };
    const auto isShaderValid = [&](const MaterialTable::ShaderRecord& shader) {
        return IsIndexOf(table.propertiesPools, shader.propertiePoolIndex);
    };
    const auto isMaterialValid = [&](const MaterialTable::MaterialDataItem& item) {
        return IsIndexOf(table.shaders, item.shaderIndex) &&
               IsIndexOf(table.propertiesPools, item.propertiePoolIndex) &&
               IsIndexOf(table.keywordsPools, item.keywordIndex) &&
               std::ranges::all_of(item.textureIndices,
                                   [&](int index) { return IsIndexOf(table.texturePools, index); });
    };
    // Record 0 is never served, so it may hold anything.
    const auto served = std::span(table.matDatas).subspan(table.matDatas.empty() ? 0 : 1);
    return std::ranges::all_of(table.propertiesPools, isSetValid) &&
           std::ranges::all_of(table.texturePools, isTextureValid) &&
           std::ranges::all_of(table.shaders, isShaderValid) && std::ranges::all_of(served, isMaterialValid);
}

}  // namespace

std::optional<MaterialTable> MaterialTable::Read(ByteSpan bytes) {
    ByteReader reader(bytes);
    const auto count = reader.Read<int32_t>();
    if (count != kSectionCount) {
        Log::Error("[MaterialDatas] ReadDataInBuffer, Error!, headCount数量不对，{0}", count);
    }
    // A wrong count is logged but does not end the read; a negative one gives no ranges.
    const std::vector<SectionRange> ranges = reader.ReadArray<SectionRange>(std::max(count, 0));
    // Offsets count from here. With 8 sections that is byte 68: 4 for the count and 8 for each
    // range.
    const size_t headerSize = reader.GetPosition();

    MaterialTable table;
    size_t next = 0;
    table.ForEachSection([&](auto& list) {
        // With fewer ranges than lists, the later lists stay empty; surplus ranges are not used.
        if (next < ranges.size()) {
            reader.Seek(headerSize + ranges[next++].offset);
            RecordReader(reader).Array({}, list, kAsInt32);
        }
    });
    // The reader's failure is asked for first, so that half-read lists are not searched for bad
    // indices.
    if (reader.IsFailed() || !AreIndicesValid(table)) {
        return std::nullopt;
    }
    return table;
}

// "Effect/Glow" becomes "effect_glow".
std::string MaterialTable::GetTemplateName(std::string_view shaderName) {
    return ToLower(Replace(shaderName, "/", "_"));
}

}  // namespace Lightfoot
