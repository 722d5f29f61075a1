/*
 * Drives a recycling list with scripts and simulated swipes, then checks which cells exist, what
 * they show and where they lie. The fixture's script callbacks read globals, so a test changes the
 * data by setting those and asking for a reload. Reloads, tweens and cell building take effect
 * over frames, which is why tests step the client before they look. The tween curves are checked
 * alone, as plain numbers.
 */
#include "client/rgui/controls/scrolling/rgui_recycling_scroller.h"
#include "client/rgui/controls/selectables/rgui_toggle.h"
#include "tests/client/rgui/controls/scrolling/scrolling_test.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;

class ScrollerTest : public ScrollingTest {
protected:
    /// Cells are 50 high or 300 wide, and the script names each after its item.
    void ShowScroller(int count, std::string_view settings, std::string_view more = "",
                      std::string_view children = "") {
        // Old is named as the scroll content and must be gone once the scroller runs. The texts in
        // more and children are put in front of another element, so each must end with a comma
        // unless empty.
        ShowList(Format(R"({{"class": "ScrollRect", "content": "Old"}}, {{"class": "RecyclingScroller", {0}}}, {1}
                     {{"class": "ListViewSimpleDelegate", "cellAbName": "cells", "cellAssetName": "row.prefab",
                       "cellHeight": 50, "cellWidth": 300}})",
                        settings, more),
                 Format(R"({0} {{"name": "Old", "components": [{{"class": "Image"}}]}})", children));
        Run(Format("count = {0}", count));
        // The callbacks look up count and prefix at each call, so these must stay globals; a local
        // would end with its script, out of reach of later ones.
        Run(R"(prefix = "item"
            scroller, feeder = com(RecyclingScroller), com(ListViewSimpleDelegate)
            feeder.NumberOfCellsDel = function() return count end
            feeder.CellRefreshDel = function(cell, dataIndex) cell.gameObject.name = prefix .. dataIndex end
            scroller.scrollerEndScrolled = function(_, first, last) range = first .. "-" .. last end
            scroller:ReloadData(0))");
        Step(4);
    }

    RGUIRecyclingScroller& GetScroller() const { return Find<RGUIRecyclingScroller>("", ComType::RecyclingScroller); }
    float GetPosition() const { return GetScroller().GetScrollPosition(); }

    /// Every cell in view has its item's data and lies where its index says, and no other is shown.
    void ExpectRightCells(float pitch, std::string_view prefix = "item") {
        const auto& cells = GetScroller().GetActiveCellViews();
        ASSERT_FALSE(cells.empty());
        for (const auto& cell : cells) {
            EXPECT_EQ(cell->node->GetName(), Format("{0}{1}", prefix, cell->dataIndex));
            const float top = cell->node->rectTransform->GetWorldCorners()[1].y;
            // World y grows upward, so kSide - top is the distance below the view's upper edge.
            // With pitch 60 and position 295, cell 5 must lie 300 - 295 = 5 below it. The place
            // follows cellIndex and the name dataIndex, because a looping list shows one item in
            // several cells.
            EXPECT_NEAR(kSide - top, static_cast<float>(cell->cellIndex) * pitch - GetPosition(), 0.5f);
        }
        // A pull past the start makes the position negative. Without max(), cell 0 would fail at
        // position -100 and pitch 60, since 0 is more than -40.
        EXPECT_LE(static_cast<float>(cells.front()->cellIndex) * pitch, std::max(GetPosition(), 0.0f) + pitch);
        EXPECT_GE(static_cast<float>(cells.back()->cellIndex + 1) * pitch, GetPosition() + kSide);
        EXPECT_LE(Find("Container").GetTransformChildCount(), 10);
    }
};

TEST_F(ScrollerTest, KeepsOnlyTheVisibleOfTenThousandCellsThroughDragsFlingsJumpsAndReloads) {
    ShowScroller(10000, R"("spacing": 10)");
    EXPECT_EQ(Eval<std::string>("range"), "0-5");
    EXPECT_FALSE(view->FindChildNodeByPath("Old"));
    Render();
    // Measured upward, cell 0 covers 300 to 250, the gap 250 to 240 and cell 1 240 to 190, so the
    // samples hit cell, gap, cell.
    EXPECT_TRUE(PixelIs(150, 275, Color::kWhite));
    EXPECT_TRUE(PixelIs(150, 245, Color::kBlack));
    EXPECT_TRUE(PixelIs(150, 215, Color::kWhite));

    Swipe({150, 20}, {150, 280}, 6);
    const float released = GetPosition();
    Step(3);
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        ExpectRightCells(60);
    }
    EXPECT_GT(GetPosition(), released + 300);

    // Cell 7 starts at 7 * 60 = 420. Going back half the view (150) and on by half the cell (25)
    // gives 295. The final false leaves the spacing out of the cell's size.
    Run("scroller:JumpToDataIndex(7, 0.5, 0.5, false)");
    EXPECT_NEAR(GetPosition(), 295, 0.1f);
    Run(R"(scroller:JumpToDataIndex(9000, 0, 0, false, RGUIRecyclingScroller.TweenType.easeOutCubic, 0.3,
                                    function() arrived = true end))");
    Advance(500ms);
    Run("assert(arrived)");
    EXPECT_NEAR(GetPosition(), 540000, 0.5f);
    ExpectRightCells(60);

    Run("prefix = 'new' scroller:RefreshAndReloadActiveCellViews(false)");
    Step(2);
    EXPECT_NEAR(GetPosition(), 540000, 0.5f);
    ExpectRightCells(60, "new");

    Run("count = 20 scroller:ReloadData(0)");
    Step(2);
    EXPECT_EQ(Eval<std::string>("range"), "0-5");
    ExpectRightCells(60, "new");
    Run("count = 0 scroller:ReloadData(0)");
    Step(2);
    EXPECT_TRUE(GetScroller().GetActiveCellViews().empty());
}

TEST_F(ScrollerTest, AReloadWaitsWhileHiddenOrFillingAndAFailedFillSparesTheOtherCells) {
    ShowScroller(100, R"("spacing": 0)");
    Run("scroller:JumpToDataIndex(40, 0, 0, false)");
    Step(2);
    // The prefix changes too, so cells that still read "item" prove that nothing was refilled
    // while hidden. Once shown, the list stands at 0, not at half of its scroll size of 4700.
    Run("view:SetActive(false) prefix = 'new' scroller:ReloadData(0.5)");
    Step(2);
    ExpectRightCells(50);
    Run("view:SetActive(true)");
    Step(4);
    EXPECT_NEAR(GetPosition(), 0, 0.01f);
    ExpectRightCells(50, "new");

    // The fill of item 2 shrinks the data, asks for a reload from inside the running fill and then
    // raises an error. Testing count == 100 makes this happen once, as the next fill sees 50.
    Run(R"(feeder.CellRefreshDel = function(cell, dataIndex)
            cell.gameObject.name = "last" .. dataIndex
            if dataIndex == 2 and count == 100 then count = 50 scroller:ReloadData(0) error("no icon") end
        end
        scroller:RefreshAndReloadActiveCellViews(false))");
    Step(3);
    ExpectRightCells(50, "last");
    EXPECT_NEAR(GetScroller().GetScrollSize(), 50 * 50 - kSide, 0.01f);
    EXPECT_THAT(logs.GetErrors(),
                testing::ElementsAre(testing::HasSubstr("no icon"), testing::HasSubstr("cellPrefab")));

    // The assert raises for index 1, and the size then falls back to the cellHeight of 50.
    Run(R"(feeder.CellSizeDel = function(dataIndex) return assert(dataIndex == 0) and 37 end
        assert(feeder:GetCellViewSize(scroller, 0) == 37 and feeder:GetCellViewSize(scroller, 1) == 50))");
    logs.Clear();
}

TEST_F(ScrollerTest, ALoopWrapsUnseenUnderTheFingerAndSurvivesBeingEmptied) {
    ShowScroller(3, R"("loop": true)");
    for (int swipe = 0; swipe < 8; ++swipe) {
        // Stepped by hand instead of through Swipe(), so that the speed is checked in each frame.
        // Three cells of 50 repeat after 150, which a drag of 280 passes; a wrap taken for finger
        // movement would show as a burst of speed.
        input.Drag({150, 290}, {150, 10}, 14);
        while (!input.IsDone()) {
            Step();
            EXPECT_LT(std::abs(GetScroller().GetLinearVelocity()), 1500);
        }
        Step(3);
        ExpectRightCells(50);
    }
    Run("count = 0 scroller:ReloadData(0)");
    Step(3);
    EXPECT_TRUE(std::isfinite(GetScrollRect().GetContent()->GetAnchoredPosition().y));
}

TEST_F(ScrollerTest, AListJustAsLongAsItsNodeStaysPutBehindASmallerViewport) {
    ShowList(R"({"class": "ScrollRect", "viewport": "View"}, {"class": "RecyclingScroller"},
                {"class": "ListViewSimpleDelegate", "cellAbName": "cells", "cellAssetName": "row.prefab",
                 "cellHeight": 50})",
             Node("View", {0, 100, 300, 100}, ""));
    // Six cells of 50 equal the list node's 300, so the scroll size is 0 although View is only 100
    // high. Turning a position into a share of that size would divide by zero, hence the check for
    // a finite result.
    Run(R"(scroller, feeder = com(RecyclingScroller), com(ListViewSimpleDelegate)
        feeder.NumberOfCellsDel = function() return 6 end
        feeder.CellRefreshDel = function() end
        scroller:ReloadData(0)
        scroller:JumpToDataIndexForce(3, 0, 0, false))");
    Step(2);
    EXPECT_NEAR(GetScroller().GetScrollSize(), 0, 0.01f);
    EXPECT_TRUE(std::isfinite(GetScrollRect().GetContent()->GetAnchoredPosition().y));
}

TEST_F(ScrollerTest, SnapsToACellAfterAFlingAndGivesInertiaBack) {
    ShowScroller(100, R"("snapping": true, "snapVelocityThreshold": 200, "snapTweenType": "linear",
                         "snapTweenTime": 0.2, "snapWatchOffset": 0.1)");
    Swipe({150, 20}, {150, 153}, 10);
    Advance(3s);
    EXPECT_GT(GetPosition(), 100);
    // remainder() gives the signed distance to the nearest multiple of 50, so 149.98 counts as
    // -0.02 and not as 49.98.
    EXPECT_NEAR(std::remainder(GetPosition(), 50.0f), 0, 0.05f);

    // The second snap starts while the first has inertia switched off, and must not take that
    // false for the value to give back.
    Run("scroller:Snap() scroller:Snap()");
    EXPECT_FALSE(GetScrollRect().inertia);
    Advance(1s);
    EXPECT_TRUE(GetScrollRect().inertia);
}

TEST_F(ScrollerTest, CenterSnappingAnnouncesTheNearestCellAndJumpsToTheOneBefore) {
    ShowScroller(100, R"("snapJumpToCenter": true)");
    Run(R"(scroller.snapJumpToCenterScrolled = function(_, number) chosen = number end
        scroller:JumpToDataIndex(10, 0, 0.2, false))");
    Step(3);
    // The jump ended at 500 + 0.2 * 50 = 510, so the view's centre is at 660, inside cell 13 (650
    // to 700). Cell 13 is announced, but the list goes to the start of cell 12, at 600.
    Run("scroller:Snap() assert(chosen == 13, chosen)");
    EXPECT_NEAR(GetPosition(), 600, 0.01f);
}

TEST_F(ScrollerTest, CellsThatTakeFramesToBuildHoldTheirPlacesAndAreFilledOnceWhole) {
    const std::string parts = R"({"name": "A"}, {"name": "B"}, {"name": "C"})";
    ShowList(R"({"class": "ScrollRect"}, {"class": "RecyclingScroller"},
                {"class": "ListViewSimpleDelegate", "cell": "Hidden/Cell", "cellHeight": 50})",
             Format(R"({{"name": "Hidden", "active": false, "children": [{0}]}})",
                    Node("Cell", {}, R"({"class": "LayoutElement", "minHeight": 5, "preferredWidth": 7})", parts)));
    RGUIGameObjects::SettMaxAsyncBudget(2);
    Run(R"(scroller, feeder, fills = com(RecyclingScroller), com(ListViewSimpleDelegate), 0
        feeder.NumberOfCellsDel = function() return 100 end
        feeder.CellRefreshDel = function(cell, dataIndex)
            assert(cell.transform:Find("C").gameObject.activeInHierarchy)
            cell.gameObject.name, fills = "item" .. dataIndex, fills + 1
        end
        scroller:ReloadData(0))");
    Step();
    EXPECT_NEAR(GetScroller().GetActiveCellViews().back()->node->rectTransform->GetWorldCorners()[1].y, 50, 0.01f);
    // Refreshing twice in mid-build must not queue extra fills: at most one more for each of the
    // six cells in view may follow.
    Run("assert(fills < 6) scroller:RefreshActiveCellViews() scroller:RefreshActiveCellViews() early = fills");
    Step(30);
    Run("assert(fills <= early + 6)");
    ExpectRightCells(50);
}

TEST_F(ScrollerTest, DestructionEndsEveryTweenAndEveryCellUnderConstruction) {
    ShowScroller(3, R"("spacing": 0)");
    Run(R"(count = 100 scroller:ReloadData(0) scroller:RefreshAndReloadActiveCellViews()
        for _, item in ipairs({30, 60}) do
            scroller:JumpToDataIndex(item, 0, 0, false, RGUIRecyclingScroller.TweenType.linear, 0.2,
                                     function() arrived = true end)
        end)");
    // The assert makes sure that this cell is still being built. The Ref turns false once its node
    // is destroyed, so it can be tested afterwards.
    const Ref<RGUINode> unfinished = GetScroller().GetActiveCellViews().back()->node;
    ASSERT_EQ(unfinished->activeState, ActiveState::None);
    RGUIGameObjects::Destroy(view->GetGameObject());
    Advance(1s);
    Run("assert(not arrived)");
    EXPECT_FALSE(unfinished);
}

TEST_F(ScrollerTest, ASwipeTurnsOnePageAndTheDotsShowAndChooseIt) {
    const auto dot = [](int page) {
        return Node(Format("Dot{0}", page), {}, R"({"class": "Toggle", "group": ""})") + ",";
    };
    ShowScroller(3, R"("scrollDirection": "Horizontal")",
                 R"({"class": "ToggleGroup"}, {"class": "ListViewPageScroll", "touchDelta": 100, "touchSpeed": 5000,
                     "toggles": ["Dot0", "Dot1", "Dot2"]},)",
                 dot(0) + dot(1) + dot(2));
    Run("pager, jumps = com(ListViewPageScroll), 0 pager.JumpToPageEvent:AddListener(function() jumps = jumps + 1 "
        "end)");
    // Distance and expected page: 60 is short of the touchDelta of 100, the swipe to the right
    // finds no page before 0, and the last one finds none after 2.
    const std::pair<float, int> swipes[] = {{-60, 0}, {200, 0}, {-200, 1}, {-200, 2}, {-200, 2}};
    for (const auto& [distance, page] : swipes) {
        const float from = 150 - distance / 2;
        Swipe({from, 150}, {from + distance, 150}, 10);
        Advance(1s);
        EXPECT_NEAR(GetPosition(), static_cast<float>(page * kSide), 0.1f) << distance;
        EXPECT_TRUE(Find<RGUIToggle>(Format("Dot{0}", page), ComType::Toggle).GetIsOn());
    }
    Find<RGUIToggle>("Dot1", ComType::Toggle).SetIsOn(true);
    Advance(1s);
    EXPECT_NEAR(GetPosition(), kSide, 0.1f);
    // Five swipes and one chosen dot make six jumps, so a swipe that stays on its page raises the
    // event too. With no pages, a jump to -1 leaves the page at 1.
    Run("assert(jumps == 6) pager:SetPageCount(0) pager:JumpToPage(-1) assert(pager:GetNowPage() == 1)");
}

TEST(ScrollerTweenTest, NumbersNameTheirCurves) {
    using enum ScrollerTweenType;
    // easeOutQuint at 0.5 is 1 - 0.5^5 = 0.96875. Back, elastic and spring curves overshoot, so
    // shares below 0 or above 1 are right.
    const std::tuple<ScrollerTweenType, float, float> cases[] = {
        {linear, 0.3f, 0.3f},           {easeInQuad, 0.5f, 0.25f},     {easeOutQuint, 0.5f, 0.96875f},
        {easeInSine, 0.5f, 0.29289f},   {easeInExpo, 0.5f, 0.03125f},  {easeOutCirc, 0.5f, 0.86603f},
        {easeOutBounce, 0.5f, 0.7656f}, {easeInBack, 0.5f, -0.08770f}, {easeInOutElastic, 0.425f, -0.17678f},
        {spring, 0.5f, 1.05102f}};
    for (const auto& [type, time, share] : cases) {
        EXPECT_NEAR(EvaluateScrollerTween(type, time), share, 1e-3f) << ToUnderlying(type);
    }
}

}  // namespace
}  // namespace Lightfoot
