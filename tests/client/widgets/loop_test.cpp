/*
 * Tests a vertical list that scrolls endlessly by reusing a ring of cells, along with the reset of
 * a reused node to its template. LoopTest opens a view 500 high with cells of 100 and records in
 * Lua which index every flushed cell shows, so that CheckRun can compare the ring's order with
 * those indices after scrolling. EmptyLoopTest opens nothing by itself, since its tests need
 * prefabs of their own: one with a layout group's spacing and padding, one whose cell has no
 * length.
 */
#include "client/widgets/loop_scroll_view.h"
#include "client/widgets/node_prefab_list.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/text.h"
#include "tests/support/widget_test.h"

namespace Lightfoot {
namespace {

class LoopTest : public WidgetTest {
protected:
    void SetUp() override {
        Start({{"ui/loop.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [100, 500]},
                   {"class": "ScrollRect", "viewport": {"$object": ""}, "inertia": false},
                   {"class": "LoopScrollView", "isVertical": true, "isPage": true,
                    "childItemPrefab": {"$asset": "ui/row.prefab"}}]})"},
               {"ui/row.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [100, 100]}]})"}});
        Open("loop.prefab");
        // The listener is added before FlushAllChild, so that shown holds an index for the cells
        // from the start. CheckRun walks goLinkedList in order, requires each cell's index to be
        // one more than that of the cell before it, and returns the first index.
        Run(R"(
            loop = view:GetComponent(LoopScrollView)
            shown = {}
            loop:AddFlushListener(function(cell, index) shown[cell] = index end)
            loop:FlushAllChild()
            function CheckRun()
                local cells, first = loop.goLinkedList, nil
                for place, cell in ipairs(cells) do
                    first = first or shown[cell]
                    assert(shown[cell] == first + place - 1, "the ring is out of order at " .. place)
                end
                return first
            end
        )");
        Step();
        scroll = Find<ScrollRect>("");
    }

    /// Moves the content by a distance, in steps of at most a fifth of a cell a frame.
    void ScrollBy(float distance) {
        // A distance of 2000 becomes 100 frames of 20, and -4000 becomes 200 frames of -20. The
        // small steps let the ring move its cells along as the content passes, instead of being
        // jumped over.
        const int steps = std::abs(static_cast<int>(distance / 20.0f));
        const float step = distance / static_cast<float>(steps);
        for (int frame = 0; frame < steps; ++frame) {
            // Read anew in each frame, so that a shift the view itself gave the content since the
            // last step is kept.
            const Vector2 at = scroll->GetContent()->GetAnchoredPosition();
            scroll->SetContentAnchoredPosition({at.x, at.y + step});
            Step();
        }
    }

    Handle<ScrollRect> scroll;
};

TEST_F(LoopTest, ARingOfNineServesConsecutiveIndicesBothWays) {
    EXPECT_EQ(Eval<int>("loop.childCount"), 9);
    // Nine cells of 100 are 900 long, of which 400 lie outside the view of 500, so one cell is 100
    // / 400 of the scroll range.
    EXPECT_FLOAT_EQ(Eval<float>("loop:GetSingleChildNormalizePos()"), 0.25f);
    // The view starts at the ring's top, with 400 hidden below it, so the first frame moves two cells in front.
    EXPECT_EQ(Eval<int>("CheckRun()"), -2);

    ScrollBy(2000.0f);
    const int ahead = Eval<int>("CheckRun()");
    // 2000 is twenty cells, which from -2 leads to about 18; the bound of 15 leaves room for where
    // the ring swaps its cells. The way back is forty cells, to about -22.
    EXPECT_GE(ahead, 15);
    ScrollBy(-4000.0f);
    const int behind = Eval<int>("CheckRun()");
    EXPECT_LE(behind, -15);
}

TEST_F(LoopTest, ASnapHalfwayBetweenTwoPagesGoesToTheEvenOne) {
    // One page is 0.25 of the range, so 0.625 is 2.5 pages. The tie goes to page 2, at 0.5, and
    // not to page 3, at 0.75. Snap is called before another frame can move the ring.
    scroll->SetVerticalNormalizedPosition(0.625f);
    Run("loop:Snap()");
    Step(15);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.5f, 1e-4f);

    // The second move starts before a frame has passed for the first. Both callbacks must still
    // come, whichever move wins.
    Run("moved = 0; loop:Move(1, 0.1, function() moved = moved + 1 end); loop:Move(-2, 0.2, function() moved = moved + "
        "1 end)");
    Step(20);
    EXPECT_EQ(Eval<int>("moved"), 2);
}

TEST_F(LoopTest, AReusedNodeTakesBackItsTemplatesStateNodeByNode) {
    const Handle<GameObject> nodeTemplate = GameObject::CreateWithRect("Row");
    const Handle<GameObject> label = GameObject::CreateWithRect("Label");
    label->GetTransform()->SetParent(nodeTemplate->GetTransform(), false);
    label->AddComponent<Text>()->SetText("template");
    label->GetRectTransform()->SetAnchoredPosition({5, 6});

    const Handle<GameObject> node = Object::Instantiate(nodeTemplate);
    // Changes the scale on the root and the text, active state and position on the child, so that
    // the reset has to reach below the root to pass.
    node->GetTransform()->SetLocalScale({2, 2, 2});
    const Handle<Transform> nodeLabel = node->GetTransform()->Find("Label");
    nodeLabel->GetGameObject()->GetComponent<Text>()->SetText("used");
    nodeLabel->GetGameObject()->SetActive(false);
    nodeLabel.As<RectTransform>()->SetAnchoredPosition({50, 60});

    NodePrefabList::ResetNode(node, nodeTemplate);
    EXPECT_EQ(node->GetTransform()->GetLocalScale(), Vector3::kOne);
    EXPECT_EQ(nodeLabel->GetGameObject()->GetComponent<Text>()->GetText(), "template");
    EXPECT_TRUE(nodeLabel->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(nodeLabel.As<RectTransform>()->GetAnchoredPosition(), Vector2(5, 6));
    NodePrefabList::OnGameStop();
}

class EmptyLoopTest : public WidgetTest {};

TEST_F(EmptyLoopTest, TheRingIsAsLongAsItsCellsWithTheGroupsSpacingAndPadding) {
    Start({{"ui/loop.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [100, 500]},
               {"class": "ScrollRect", "viewport": {"$object": ""}, "content": {"$object": "content"}},
               {"class": "LoopScrollView", "isVertical": true, "loopRoot": {"$object": "content/band"},
                "childItemPrefab": {"$asset": "ui/row.prefab"}}],
               "children": [{"name": "content", "components": [{"class": "RectTransform"}],
                   "children": [{"name": "band", "components": [{"class": "RectTransform"},
                       {"class": "VerticalLayoutGroup", "spacing": 10, "padding": {"top": 20, "bottom": 30}}]}]}]})"},
           {"ui/row.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [100, 100]}]})"}});
    Open("loop.prefab");
    // Nine cells of 100, eight gaps of 10 and 50 of padding make 1030, of which 530 lie outside the view.
    EXPECT_EQ(Eval<int>("view:GetComponent(LoopScrollView).childCount"), 9);
    // The numerator is the bare cell of 100, without the gap of 10 that follows it.
    EXPECT_FLOAT_EQ(Eval<float>("view:GetComponent(LoopScrollView):GetSingleChildNormalizePos()"), 100.0f / 530.0f);
    // The size is set on the band, which is the loopRoot and carries the layout group, and not on
    // the scroll rect's content.
    EXPECT_FLOAT_EQ(Find<RectTransform>("content/band")->GetSizeDelta().y, 1030.0f);
}

TEST_F(EmptyLoopTest, ACellWithoutLengthBuildsNoRingAndAMoveStillCallsBack) {
    Start({{"ui/loop.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [100, 500]},
               {"class": "ScrollRect", "viewport": {"$object": ""}}, {"class": "LoopScrollView", "isVertical": true,
                "isPage": true, "childItemPrefab": {"$asset": "ui/row.prefab"}}]})"},
           {"ui/row.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [100, 0]}]})"}});
    Open("loop.prefab");
    // An error in the assert or in Snap would end the chunk before Move is reached, and moved
    // would not become true. The callback must come although there is no cell to move by.
    Run(R"(
        loop = view:GetComponent(LoopScrollView)
        assert(loop.childCount == 0 and loop:GetSingleChildNormalizePos() == 0)
        moved = false
        loop:Snap()
        loop:Move(2, 0.1, function() moved = true end)
    )");
    Step(10);
    EXPECT_TRUE(Eval<bool>("moved"));
}

}  // namespace
}  // namespace Lightfoot
