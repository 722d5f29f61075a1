/*
 * Checks how nested canvases get sorting orders from the canvas they belong to, and how they pass
 * on a mask's clipping. The group manager is a singleton that outlives a test, so the fixture's
 * destructor stops it and a test that changes the order interval puts it back. Refresh steps a
 * frame and then updates the manager, and the new orders can be read after that. The counts of
 * groups and nodes show when the manager lets go of destroyed canvases and parts.
 */
#include <gmock/gmock.h>

#include "client/widgets/order/override_order_group_mgr.h"
#include "client/widgets/order/ui_override_order.h"
#include "engine/ui/masks/masks.h"
#include "engine/ui/widgets/canvas_scaler.h"
#include "tests/engine/ui/ui_test.h"

namespace Lightfoot {
namespace {

class OverrideOrderTest : public UITest {
protected:
    OverrideOrderTest() {
        canvas->SetSortingOrder(100);
        // Both canvases that head a group in these tests carry a CanvasScaler; the third test adds
        // one to its second canvas too.
        canvas->GetGameObject()->AddComponent<CanvasScaler>();
    }

    ~OverrideOrderTest() override { groups.OnGameStop(); }

    // A forceOrder of 0 leaves the order to the group; another value, such as 500, is taken as it
    // is.
    Handle<UIOverrideOrder> AddSubCanvas(const Handle<Component>& parent, int forceOrder = 0) {
        const Handle<UIOverrideOrder> element = Add<UIOverrideOrder>(parent, {0, 0, 10, 10});
        element->GetGameObject()->AddComponent<Canvas>();
        element->forceOrder = forceOrder;
        return element;
    }

    static int OrderOf(const Handle<UIOverrideOrder>& element) {
        return element->GetGameObject()->GetComponent<Canvas>()->GetSortingOrder();
    }

    /// A frame, and the group manager's turn in it.
    void Refresh() {
        Step();
        groups.Update();
    }

    OverrideOrderGroupMgr& groups = OverrideOrderGroupMgr::Instance();
};

TEST_F(OverrideOrderTest, SubCanvasesTakeOrdersAboveTheirGroupInHierarchyOrder) {
    const Handle<UIOverrideOrder> first = AddSubCanvas(canvas);
    const Handle<UIOverrideOrder> forced = AddSubCanvas(canvas, 500);
    const Handle<Image> panel = AddImage(canvas, {0, 0, 10, 10});
    const Handle<UIOverrideOrder> nested = AddSubCanvas(panel);
    const Handle<UIOverrideOrder> onTheCanvas = canvas->GetGameObject()->AddComponent<UIOverrideOrder>();
    Refresh();
    EXPECT_EQ(OrderOf(first), 101) << "one order stays free above each";
    EXPECT_EQ(OrderOf(forced), 500);
    // Orders go up in steps of two from 101. The forced canvas uses up the step at 103 although it
    // shows 500, so the nested one, third in the hierarchy, gets 105.
    EXPECT_EQ(OrderOf(nested), 105);
    EXPECT_EQ(canvas->GetSortingOrder(), 100) << "a part on the group's own canvas is never ordered";
    EXPECT_TRUE(canvas->IsOverrideSorting());

    // Moving a part, or the group's order, orders the group again in the next frame.
    nested->GetTransform()->SetParent(canvas->GetTransform(), false);
    nested->GetTransform()->SetSiblingIndex(0);
    first->GetTransform()->SetParent(panel->GetTransform(), false);
    Refresh();
    // The hierarchy now runs nested, forced, panel with first inside it, so nested and first have
    // traded 101 and 105.
    EXPECT_EQ(OrderOf(nested), 101);
    EXPECT_EQ(OrderOf(first), 105);
    canvas->SetSortingOrder(200);
    Refresh();
    EXPECT_EQ(OrderOf(nested), 201);

    // A band that is used up gives its last order to the rest.
    groups.SetGroupCanvasOrderInterval(0);
    // An interval of 0 is refused and the 60 stays in force.
    EXPECT_EQ(groups.GroupCanvasOrderInterval(), 60);
    groups.SetGroupCanvasOrderInterval(4);
    groups.SetGroupCanvasDirty(canvas);
    Refresh();
    EXPECT_EQ(OrderOf(nested), 201);
    // With four orders to a group, the band above 200 ends at 203. The third part would have got
    // 205 and is held at 203.
    EXPECT_EQ(OrderOf(first), 203);

    Object::DestroyImmediate(onTheCanvas);
    Object::DestroyImmediate(first->GetGameObject());
    Object::DestroyImmediate(forced->GetGameObject());
    // The group lasts as long as one part of it does: nested still holds it here, and destroying
    // that one brings the count to 0.
    EXPECT_EQ(groups.GetGroupCount(), 1);
    Object::DestroyImmediate(nested->GetGameObject());
    EXPECT_EQ(groups.GetGroupCount(), 0);
    groups.SetGroupCanvasOrderInterval(60);
}

TEST_F(OverrideOrderTest, AClippingSubCanvasHandsItsMasksRectangleOn) {
    const Handle<RectMask2D> mask = Add<RectMask2D>(canvas, {0, 0, 32, 32});
    const Handle<GameObject> object = GameObject::CreateWithRect("Sub");
    // Built while inactive, so that the canvas, the clip flag and the rectangle are in place when
    // the part is first enabled.
    object->SetActive(false);
    object->GetTransform()->SetParent(mask->GetTransform(), false);
    object->AddComponent<Canvas>();
    object->AddComponent<UIOverrideOrder>()->isSupportClip = true;
    const Handle<RectTransform> rect = object->GetRectTransform();
    // Anchors and pivot at zero put the lower left corner of the 64 square on that of the mask, so
    // the mask covers a quarter of it.
    rect->SetAnchorMin(Vector2::kZero);
    rect->SetAnchorMax(Vector2::kZero);
    rect->SetPivot(Vector2::kZero);
    rect->SetSizeDelta({64, 64});
    AddImage(object->GetRectTransform(), {0, 0, 64, 64}, Color::kRed);
    object->SetActive(true);
    Refresh();
    Render();
    EXPECT_EQ(CountPixels(Color::kRed), 32 * 32);
    EXPECT_TRUE(object->GetComponent<Canvas>()->IsOverrideSorting());

    // After the part has been off and on, disabling the mask must still reach it: the full 64 by
    // 64 shows, with no stale rectangle left.
    object->SetActive(false);
    object->SetActive(true);
    mask->SetEnabled(false);
    Render();
    EXPECT_EQ(CountPixels(Color::kRed), 64 * 64);
}

TEST_F(OverrideOrderTest, ADestroyedGroupCanvasDropsItsGroupAndAStopForgetsAll) {
    AddSubCanvas(canvas);
    Refresh();
    EXPECT_EQ(groups.GetGroupCount(), 1);
    EXPECT_GT(groups.GetNodeCount(), 0);
    const Handle<Canvas> other = AddCanvas(RenderMode::ScreenSpaceOverlay, 10);
    other->GetGameObject()->AddComponent<CanvasScaler>();
    const Handle<UIOverrideOrder> later = AddSubCanvas(other);
    // Its parts stay, so only the walk can drop the group.
    Object::DestroyImmediate(canvas);
    Refresh();
    // The group after the one that went is ordered in the same frame.
    EXPECT_EQ(groups.GetGroupCount(), 1);
    // The count of 1 is now the second canvas's group, whose own order of 10 gives its part 11.
    EXPECT_EQ(OrderOf(later), 11);

    groups.OnGameStop();
    EXPECT_EQ(groups.GetGroupCount(), 0);
    EXPECT_EQ(groups.GetNodeCount(), 0);
}

}  // namespace
}  // namespace Lightfoot
