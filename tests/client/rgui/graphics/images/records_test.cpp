/*
 * Feeds hand-written bytes to the readers of graphic records and checks where each field is found.
 * Numbers lie with their low byte first. Most bytes are zero, so a field that is read from the
 * wrong place shows up as a wrong value.
 */
#include <gtest/gtest.h>

#include "client/rgui/graphics/attach/rgui_mesh_attach.h"
#include "client/rgui/graphics/effects/rgui_skeleton_graphic.h"
#include "client/rgui/graphics/graphic/rgui_block_polygon.h"
#include "client/rgui/graphics/images/rgui_circle_images.h"
#include "tests/client/rgui/read_item.h"

namespace Lightfoot {
namespace {

template <class Item>
Item Read(const Bytes& bytes) {
    // A record names its colour by its place in this pool, so 0 gives white and 1 gives red.
    return ReadItem<Item>(bytes, {.colorPool = {Color::kWhite, Color::kRed}});
}

TEST(GraphicRecordsTest, TheOverrideOrderLiesWhereEachKindOfImageHasIt) {
    const auto plain = Read<ImageItem>({1, 0, 9, 0, 3, 1, 0, 2, 0, 0, 0, 0x3F, 2, 0, 1, 3, 0});
    EXPECT_TRUE(plain.color == Color::kRed && plain.materialId == 9 && plain.maskable && !plain.raycastTarget);
    EXPECT_TRUE(plain.style.fillAmount == 0.5f && plain.style.preserveAspect && plain.style.fillOrigin == 3);

    // The order of 50 takes its two bytes ahead of the fill origin, which therefore comes later
    // than in the record above. In the circle and raw images below, the order closes the record.
    const auto raised = Read<ImageItem>({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 50, 0, 0, 2, 1});
    EXPECT_TRUE(raised.overrideCanvasOrder == 50 && raised.style.fillOrigin == 2);

    const auto circle = Read<CircleImageItem>({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 12, 0, 75, 0, 50, 0});
    EXPECT_TRUE(circle.circle.segmentCount == 12 && circle.circle.fillPercent == 75);
    EXPECT_EQ(circle.overrideCanvasOrder, 50);

    EXPECT_EQ(Read<RawImageItem>({0, 0, 0, 0, 0, 0, 0, 0, 50, 0}).overrideCanvasOrder, 50);
}

TEST(GraphicRecordsTest, APolygonCountsItsFloatsAndAnOddCountBeginsAPoint) {
    // Three floats make one point and a half. The count is rounded up to two points, and the data
    // holds both in full, 16 bytes.
    Bytes bytes{1, 3, 0};
    bytes.resize(bytes.size() + 2 * sizeof(Vector2));
    EXPECT_EQ(Read<RGUIBlockPolygonItem>(bytes).points.size(), 2u);
}

TEST(GraphicRecordsTest, APolygonCountBelowOneGivesNoPointsAndNoError) {
    for (const int16_t count : {0, -1, -2, -3, -4, -32768}) {
        SCOPED_TRACE(count);
        // Taken as unsigned before it is split: -2 becomes 0xFFFE, stored as 0xFE, 0xFF. No bytes
        // follow the count, so a reader that took it for 65534 would run out of data.
        const auto stored = static_cast<uint16_t>(count);
        const auto item =
            Read<RGUIBlockPolygonItem>({1, static_cast<uint8_t>(stored), static_cast<uint8_t>(stored >> 8)});
        EXPECT_TRUE(item.points.empty() && item.autoTiling);
    }
}

TEST(GraphicRecordsTest, AMeshAttachCountsFourValuesForEachMeshAndAShapeNamesItsMeshFirst) {
    // The count is of values, so 4 stands for one mesh: a link ID of two bytes and three IDs of
    // four bytes each.
    const auto attach = Read<MeshAttachItem>({2, 4, 0, 7, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0});
    ASSERT_EQ(attach.meshItems.size(), 1u);
    EXPECT_TRUE(attach.meshItems[0].rendererLinkID == 7 && attach.meshItems[0].guidStrIdLod2 == 3);
    // A count that is no multiple of four is cut down, not rounded up.
    EXPECT_EQ(Read<MeshAttachItem>({2, 7, 0, 7, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}).meshItems.size(), 1u);

    EXPECT_EQ(Read<ShapeMeshAttachItem>({1, 9, 0, 0, 0, 7, 0}).meshs.at(0).particleSystemID, 7);
    EXPECT_EQ(Read<ReflectionProbeAttachItem>({1, 7, 0, 0, 0, 9, 0, 0, 0}).probes.at(0).guidStrId, 9);
}

TEST(GraphicRecordsTest, ASkeletonHasItsSwitchesBetweenItsNamesAndItsSpeed) {
    // A single byte is set in each field under test, which pins the field to its offset. The last
    // one, 0x40, is the top byte of a float and makes it 2.0.
    Bytes bytes(50);
    bytes[24] = 6;
    bytes[37] = 1;
    bytes[49] = 0x40;
    const auto item = Read<SkeletonGraphicItem>(bytes);
    EXPECT_TRUE(item.startingAnimationStrId == 6 && item.freeze && !item.unscaledTime && item.timeScale == 2.0f);
}

}  // namespace
}  // namespace Lightfoot
