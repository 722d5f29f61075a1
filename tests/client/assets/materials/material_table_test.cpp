/*
 * Joins hand-written sections into a material table and checks what Read makes of it. One
 * material's indices are followed through the pools, an additional section is reported and passed
 * over, and data that is cut short or points outside a pool is refused.
 */
#include "client/assets/materials/material_table.h"

#include <gmock/gmock.h>

#include "cook/content/pack_writer.h"
#include "tests/support/log_capture.h"

namespace Lightfoot {
namespace {

constexpr size_t kMaterialSection = 6;

// The tests below depend on these bytes by position: a byte added to or taken from the material
// section moves the offsets that the last test overwrites.
std::vector<Bytes> MakeSections() {
    // clang-format off
    return {
        {1, 0, 0, 0,  2, 0, '_', 'A', 9, 0, 0, 0},
        {1, 0, 0, 0,  0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40},
        {2, 0, 0, 0,  0, 0,  2, 0,  0, 0, 0, 0, 0, 0, 0x3F,  0, 0, 1, 0, 0, 0, 0},
        {1, 0, 0, 0,  0, 0, 5, 0, 0, 0, 6, 0, 0, 0},
        {1, 0, 0, 0,  3, 0, 'X', ' ', 'Y'},
        {1, 0, 0, 0,  3, 0, 'A', '/', 'B', 0, 0},
        {2, 0, 0, 0,  0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0,  0, 0, 1, 0, 0, 0, 0xB8, 0x0B, 1, 0, 0},
        {1, 0, 0, 0,  7, 0, 0, 0, 1, 0, 0, 0},
    };
    // clang-format on
}

Bytes Join(const std::vector<Bytes>& sections) {
    return Cook::JoinSections(std::vector<ByteSpan>(sections.begin(), sections.end()));
}

TEST(MaterialTableTest, ReadsTheStoredLayout) {
    const MaterialTable table = MaterialTable::Read(Join(MakeSections())).value();

    const MaterialTable::MaterialDataItem& material = table.matDatas.at(1);
    EXPECT_EQ(material.renderQueue, 3000);
    EXPECT_EQ(table.shaders.at(material.shaderIndex).name, "A/B");
    EXPECT_EQ(table.keywordsPools.at(material.keywordIndex).text, "X Y");
    EXPECT_EQ(table.texturePools.at(material.textureIndices.at(0)).guidStrIdLod1, 6);
    const auto& values = table.propertiesPools.at(material.propertiePoolIndex).items;
    EXPECT_EQ(values.at(0).value, 0.5f);
    EXPECT_EQ(table.float4Pools.at(values.at(1).float4Index).w, 2.0f);
    EXPECT_EQ(table.miscAbMaterials.at(0).materialId, 1);
}

TEST(MaterialTableTest, ReportsAFurtherSectionAndReadsTheOthers) {
    LogCapture logs;
    std::vector<Bytes> sections = MakeSections();
    sections.push_back({0xFF});

    EXPECT_EQ(MaterialTable::Read(Join(sections)).value().matDatas.size(), 2u);
    // There are 8 known sections, and the one added above makes the 9 in the message.
    EXPECT_EQ(logs.Count("headCount数量不对，9"), 1);
}

TEST(MaterialTableTest, RefusesWhatIsCutShortOrLeadsNowhere) {
    LogCapture logs;
    const Bytes whole = Join(MakeSections());
    // Tries each length from 0 to one byte less than the whole, so a cut is refused wherever it
    // falls, also between two sections.
    for (size_t size = 0; size < whole.size(); ++size) {
        EXPECT_FALSE(MaterialTable::Read(ByteSpan(whole).first(size))) << size;
    }
    // The shader, the values, the keywords and the texture of material 1.
    for (const size_t offset : {13, 15, 17, 22}) {
        std::vector<Bytes> sections = MakeSections();
        // The sections are made anew for each offset, so one index at a time is wrong. The value 2
        // lies past the end of the pool, while the length stays right, so nothing but a check of
        // the index can refuse the table.
        sections[kMaterialSection][offset] = 2;
        EXPECT_FALSE(MaterialTable::Read(Join(sections))) << offset;
    }
}

}  // namespace
}  // namespace Lightfoot
