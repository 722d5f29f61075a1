/*
 * Checks by counting pixels that stencil masks and rectangle masks clip what lies below them,
 * including children that are added after the view has opened. The fills are as large as the
 * screen, so the area that stays visible is the mask's alone. Raycasts are checked beside the
 * drawing, and the pool test makes sure that a reused object brings no old clipping along.
 */
#include "client/rgui/graphics/masks/rgui_rect_mask_2d.h"
#include "tests/client/rgui/graphics/images/drawing_test.h"

namespace Lightfoot {
namespace {

class RGUIMasksTest : public DrawingTest {
protected:
    /// A blue square as large as the screen.
    const SourceFiles late{{"views/late.rgui", Node("Late", kScreen, Filled("#0000FF"))}};

    // Works only in a test that has passed late to ShowNodes, which makes the template known. The
    // masks above the new child are already in place by then.
    RGUINode& AddLateChild(std::string_view path) {
        return *RGUIGameObjects::InstantiateNode(LoadTemplate("views/late.rgui"), Find(path).transform);
    }
};

TEST_F(RGUIMasksTest, NestedStencilMasksHoldLateChildrenAndCleanUpAfterThemselves) {
    const std::string hidden = R"({"class": "Image"}, {"class": "Mask", "showMaskGraphic": false})";
    const std::string inner = Node("Inner", {0, 0, 64, 32}, hidden, Node("Fill", kScreen, Filled("#FF0000")));
    // Next is drawn after Outer, and its white fill is shifted by -56 to cover the whole screen.
    // Stencil values that Outer left behind could let white through outside the 8 by 8 square.
    ShowNodes(Node("Outer", {0, 0, 32, 64}, Filled("#00FF00") + R"(, {"class": "Mask"})", inner) + "," +
                  Node("Next", {56, 56, 8, 8}, hidden, Node("Fill", {-56, -56, 64, 64}, Filled("#FFFFFF"))),
              late);
    Render();
    EXPECT_TRUE(RegionIs({0, 0, 32, 32}, Color::kRed));
    EXPECT_TRUE(RegionIs({0, 32, 32, 32}, Color::kGreen));
    EXPECT_TRUE(RegionIs({32, 0, 32, 56}, Color::kBlack));
    EXPECT_EQ(CountPixels(Color::kWhite), 8 * 8);

    RGUINode& child = AddLateChild("Outer/Inner");
    Render();
    EXPECT_EQ(CountPixels(Color::kBlue), 32 * 32);

    // Out of Inner, the child is held by Outer alone, so its visible part grows from 32 by 32 to
    // 32 by 64.
    child.SetTransformParent(Find("Outer").transform, true);
    Render();
    EXPECT_EQ(CountPixels(Color::kBlue), 32 * 64);
}

TEST_F(RGUIMasksTest, PaddedRectMasksIntersectHoldLateChildrenAndSpareTheUnmaskable) {
    const std::string free = Node("Free", {60, 60, 4, 4}, R"({"class": "Image", "maskable": false})");
    const std::string inner = Node("Inner", {0, 0, 64, 24}, R"({"class": "RectMask2D"})",
                                   Node("Fill", kScreen, Filled("#FF0000")) + "," + free);
    // The padding runs left, bottom, right, top, which leaves 8 to 38 across and 4 to 40 up. Inner
    // ends at 24, so 30 by 20 remain. Free lies outside both masks and shows only because it is
    // not maskable.
    ShowNodes(Node("Outer", {0, 0, 40, 40}, R"({"class": "RectMask2D", "padding": [8, 4, 2, 0]})", inner), late);
    Render();
    EXPECT_TRUE(RegionIs({8, 4, 30, 20}, Color::kRed));
    EXPECT_EQ(CountPixels(Color::kRed), 30 * 20);
    EXPECT_EQ(CountPixels(Color::kWhite), 4 * 4);
    auto& outer = Find<RGUIRectMask2D>("Outer", ComType::RectMask2D);
    EXPECT_TRUE(outer.IsRaycastLocationValid({9, 5}, nullptr));
    EXPECT_FALSE(outer.IsRaycastLocationValid({7, 5}, nullptr));

    AddLateChild("Outer/Inner");
    Render();
    EXPECT_EQ(CountPixels(Color::kBlue), 30 * 20);

    // Padding that is wider than the mask hides all, and all comes back with the room.
    outer.node->rectTransform->SetOffsetMax({9, 40});
    Render();
    EXPECT_EQ(CountPixels(Color::kBlue), 0);
    // At a width of 20 the padding of 8 and 2 leaves 10 columns; at 9 it left none.
    outer.node->rectTransform->SetOffsetMax({20, 40});
    Render();
    EXPECT_EQ(CountPixels(Color::kBlue), 10 * 20);

    // Switching both masks off is not expected to lift the clipping: the count stays as it was.
    outer.SetIsEnabled(false);
    Find("Outer/Inner").GetCom(ComType::RectMask2D)->SetIsEnabled(false);
    Render();
    EXPECT_EQ(CountPixels(Color::kBlue), 10 * 20);
}

TEST_F(RGUIMasksTest, PooledObjectsForgetTheirMasks) {
    ShowNodes(Node("Clip", {0, 0, 8, 8}, R"({"class": "RectMask2D"})",
                   Node("Mask", kScreen, R"({"class": "Image"}, {"class": "Mask"})")),
              late);
    // The objects that the pool makes in advance would come to lie on top of this one.
    Advance(1s);
    const Handle<GameObject> used = Find("Clip/Mask").GetGameObject();
    RGUIGameObjects::Destroy(Find("Clip").GetGameObject());
    Advance(1s);

    // The object that carried the stencil mask inside an 8 by 8 clip must really be the one
    // reused, or the full blue screen below would prove nothing.
    EXPECT_EQ(AddLateChild("").GetGameObject(), used);
    Render();
    EXPECT_EQ(CountPixels(Color::kBlue), kScreenSide * kScreenSide);
}

TEST_F(RGUIMasksTest, ABlockPolygonIsHitOnlyInsideItsOutline) {
    // The points are measured from the centre of the rectangle. (10, 10) becomes (-22, -22),
    // inside the triangle, while (50, 50) becomes (18, 18), beyond its slanted side though still
    // within the rectangle.
    ShowNodes(Node("Block", kScreen, R"({"class": "UIBlockPolygon", "points": [[-32, -32], [-32, 32], [32, -32]]})"));
    Render();
    RGUICom& block = *Find("Block").GetCom(ComType::UIBlockPolygon);
    EXPECT_TRUE(block.IsRaycastLocationValid({10, 10}, nullptr));
    EXPECT_FALSE(block.IsRaycastLocationValid({50, 50}, nullptr));
    EXPECT_EQ(CountPixels(Color::kBlack), kScreenSide * kScreenSide);
}

}  // namespace
}  // namespace Lightfoot
