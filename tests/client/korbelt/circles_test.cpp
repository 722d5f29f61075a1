/*
 * Checks a disc that is filled to a percentage by reading pixels, and a block with a polygon
 * outline by casting rays at it. Both tests load a small prefab as the view and step some frames
 * before they probe fixed screen points. The raycast test then moves the canvas from an overlay to
 * a camera, where the same points must give the same answers.
 */
#include "client/korbelt/circle_images.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/events/event_system.h"
#include "tests/support/graphics_test.h"
#include "tests/support/widget_test.h"

namespace Lightfoot {
namespace {

class CirclesTest : public WidgetTest, protected FrameChecks {
protected:
    /// Whether a raycast at the screen point hits the object at the path.
    bool Hits(Vector2 screenPoint, std::string_view path) const {
        // An object counts wherever it stands in the list of hits, so one that is covered by
        // another can still be found.
        PointerEventData pointer;
        pointer.position = screenPoint;
        std::vector<RaycastResult> results;
        EventSystem::RaycastAll(pointer, results);
        const Handle<Transform> target = view->GetTransform()->Find(path);
        return std::ranges::any_of(results,
                                   [&](const RaycastResult& hit) { return hit.gameObject == target->GetGameObject(); });
    }
};

TEST_F(CirclesTest, AQuarterCircleCoversTheLowerLeftQuarterOfItsDisc) {
    Start({{"ui/dial.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [100, 100]},
                                  {"class": "CircleImage", "fillPercent": 25}]})"}});
    const Handle<Camera> camera = AddPixelCamera();
    canvas->GetComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->GetComponent<Canvas>()->SetWorldCamera(camera);
    Open("dial.prefab");
    Step(2);
    frame = Graphics::ReadScreen();
    // The disc's middle is the screen's, (160, 120), and its radius 50.
    EXPECT_TRUE(RegionIs({125, 85, 30, 30}, Color::kWhite));
    // These regions end 5 pixels short of the lines through the middle, and their far corners are
    // 35 by 35 away, about 49.5, just within the radius. They are black because the fill leaves
    // them out, not because the disc has ended.
    EXPECT_TRUE(RegionIs({165, 85, 30, 30}, Color::kBlack));
    EXPECT_TRUE(RegionIs({125, 125, 30, 30}, Color::kBlack));
    EXPECT_TRUE(RegionIs({165, 125, 30, 30}, Color::kBlack));
    // Outside the disc, within the quarter of the square.
    EXPECT_TRUE(PixelIs(112, 72, Color::kBlack));
    EXPECT_EQ(Eval<int>("view:GetComponent(Korbelt.CircleImage).FillPercent"), 25);
    CheckDeviceAndKeepFailedFrame();
}

constexpr std::string_view kPolygonBlock = R"({"components": [{"class": "RectTransform", "sizeDelta": [100, 100]}],
    "children": [{"name": "Under", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                                                 {"class": "Image"}]},
                 {"name": "Block", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                    {"class": "UIBlockPolygon"},
                    {"class": "PolygonCollider2D", "points": [[-50, -50], [50, -50], [-50, 50]]}]}]})";

TEST_F(CirclesTest, APolygonBlockTakesHitsOnlyInsideItsOutlineOnAnOverlayAndThroughACamera) {
    Start({{"ui/block.prefab", std::string(kPolygonBlock)}});
    Open("block.prefab");
    Step(2);
    // Seen from the middle of the screen these are (-20, -20) and (30, 30). The triangle's slanted
    // side runs where x + y = 0, so the second point is outside it while still inside the square
    // that Under fills.
    const Vector2 inside{140, 100};
    const Vector2 outside{190, 150};
    EXPECT_TRUE(Hits(inside, "Block"));
    EXPECT_FALSE(Hits(outside, "Block"));
    EXPECT_TRUE(Hits(outside, "Under"));

    const Handle<Camera> camera = AddPixelCamera();
    canvas->GetComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->GetComponent<Canvas>()->SetWorldCamera(camera);
    Step(2);
    EXPECT_TRUE(Hits(inside, "Block"));
    EXPECT_FALSE(Hits(outside, "Block"));
}

}  // namespace
}  // namespace Lightfoot
