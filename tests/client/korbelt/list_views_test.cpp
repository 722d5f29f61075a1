/*
 * Tests scrolling lists that create cells only for what is in view and hand them back as it moves
 * on: a grid, a line and a snapping page view. Each test builds a list prefab, then has the script
 * function Feed supply the count and the cells, and calls Reload before it steps. The scripts fail
 * by assertion as soon as a list asks twice for a cell it holds or returns one it does not.
 */
#include "base/format.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "tests/support/widget_test.h"

namespace Lightfoot {
namespace {

/// A list of the view's size on a scroll rect, whose content is "Content".
std::string MakeList(Vector2 viewSize, std::string_view listComponent) {
    // The component's text goes in after Format has read its pattern, so its braces must be
    // single. With inertia off, the content does not glide on after a drag.
    return Format(R"({{"components": [
        {{"class": "RectTransform", "sizeDelta": [{0}, {1}]}}, {{"class": "Image", "color": "#00000000"}},
        {{"class": "ScrollRect", "content": {{"$object": "Content"}}, "viewport": {{"$object": ""}}, "inertia": false}},
        {2}], "children": [{{"name": "Content", "components": [{{"class": "RectTransform"}}]}}]}})",
                  viewSize.x, viewSize.y, listComponent);
}

// The scripts keep their own pool of cells, and check that the list hands back only what it holds.
constexpr std::string_view kFeeder = R"(
    pool, live, seen, seenCount, liveCount = {}, {}, {}, 0, 0
    function Feed(list, count)
        list.CellCountDel = function() return count end
        list.GetCellDel = function(index)
            assert(live[index] == nil, "asked twice for " .. index)
            local cell = table.remove(pool) or Vellum.Object.Instantiate(cellTemplate)
            live[index] = cell
            liveCount = liveCount + 1
            if not seen[index] then
                seen[index] = true
                seenCount = seenCount + 1
            end
            return cell
        end
        list.RecycleCellDel = function(index, cell)
            assert(live[index] == cell, "handed back " .. index .. ", which it did not hold")
            live[index] = nil
            liveCount = liveCount - 1
            pool[#pool + 1] = cell
        end
    end
    function CheckLive(list, most)
        assert(liveCount <= most, liveCount .. " cells are alive")
        for index in pairs(live) do
            assert(index >= list.ActiveCellsStartIndex and index < list.ActiveCellsEndIndex, index .. " is out of view")
        end
    end
)";

class ListViewsTest : public WidgetTest {
protected:
    void StartWith(const std::string& list) {
        Start({{"ui/list.prefab", list}, {"ui/cell.prefab", R"({"components": [{"class": "RectTransform"}]})"}});
        Open("list.prefab");
        GetLua().SetGlobal("cellTemplate", GetTemplate("cell.prefab"));
        // Feed takes a cell from the pool or clones cellTemplate, and files it in live under its
        // index until the list recycles it. seenCount counts the distinct indices ever asked for,
        // liveCount those held now.
        Run(kFeeder);
    }

    Handle<ScrollRect> GetScrollRect() const { return Find<ScrollRect>(""); }
};

// Five cells of 20 fill the view's 100 across, so 10000 cells make 2000 lines and a content 40000
// long. The outer braces are doubled because this goes through Format.
constexpr std::string_view kGrid =
    R"({{"class": "GridView", "scrollDirection": "{0}", "cellSize": [20, 20], "arrangeCount": 5}})";

TEST_F(ListViewsTest, AGridOfTenThousandKeepsOnlyTheCellsInViewAsItIsDraggedAlong) {
    StartWith(MakeList({100, 100}, Format(kGrid, "Vertical")));
    Run("grid = view:GetComponent(Korbelt.GridView); Feed(grid, 10000); grid:Reload()");
    Step();
    EXPECT_EQ(Eval<int>("liveCount"), 30);

    // Six rows at most touch the view of five: 2000 rows in 700 frames, a little under three a frame.
    constexpr int kFrames = 700;
    // The hidden 39900 pass in 700 moves of 57 each, less than the view's height, so no row is
    // jumped over and every cell must be seen. The loop includes both ends, from 1 at the top to 0
    // at the bottom.
    for (int frame = 0; frame <= kFrames; ++frame) {
        Run(Format("grid.ScrollRect.verticalNormalizedPosition = {0}; CheckLive(grid, 30)",
                   1.0 - static_cast<double>(frame) / kFrames));
        Step();
    }
    Run("CheckLive(grid, 30)");
    EXPECT_EQ(Eval<int>("seenCount"), 10000);
    // At the very bottom exactly five rows fit, so the first active cell is 10000 - 25. The end
    // index is one past the last cell.
    EXPECT_EQ(Eval<int>("grid.ActiveCellsStartIndex"), 9975);
    EXPECT_EQ(Eval<int>("grid.ActiveCellsEndIndex"), 10000);
}

TEST_F(ListViewsTest, AJumpBringsTheCellsLineToTheEdgeAtOnceOrAtItsSpeed) {
    StartWith(MakeList({100, 100}, Format(kGrid, "Vertical")));
    Run("grid = view:GetComponent(Korbelt.GridView); Feed(grid, 10000); grid:Reload()");
    Step();
    // Cell 1234 is the fifth of row 246; the content is 40000 high and the view 100.
    Run("grid:JumpToIndex(1234, 0, 0)");
    Step();
    EXPECT_FALSE(Eval<bool>("grid:IsJumping()"));
    // Row 246 begins at 246 * 20 = 4920, out of the 39900 that can be scrolled. The vertical
    // position counts down from 1 at the top, hence the subtraction, which gives about 0.877.
    EXPECT_NEAR(GetScrollRect()->GetVerticalNormalizedPosition(), 1.0f - 4920.0f / 39900.0f, 1e-5f);
    EXPECT_EQ(Eval<int>("grid.ActiveCellsStartIndex"), 1230);

    // The last cell's row begins 80 below the top of the last view, and the jump goes there, past the end, from
    // where the scroll rect springs back.
    Run("grid:JumpToIndex(20000, 0, -1)");
    // An index past the count is taken as the last cell, in row 1999. That row begins at 39980, so
    // the position is slightly negative, about -0.002.
    Step();
    EXPECT_LT(GetScrollRect()->GetVerticalNormalizedPosition(), 0.0f);
    EXPECT_EQ(Eval<int>("grid.ActiveCellsEndIndex"), 10000);
}

TEST_F(ListViewsTest, AJumpAskedForBeforeTheCountIsKnownWaitsForIt) {
    StartWith(MakeList({100, 100}, Format(kGrid, "Vertical")));
    Run("grid = view:GetComponent(Korbelt.GridView); Feed(grid, 10000); grid:JumpToIndex(1234, 0, 0)");
    Step(2);
    // Before the reload the grid has no count to place the cell by, so the jump stays pending
    // through the frames instead of being dropped.
    EXPECT_TRUE(Eval<bool>("grid:IsJumping()"));
    Run("grid:Reload()");
    Step();
    EXPECT_FALSE(Eval<bool>("grid:IsJumping()"));
    EXPECT_EQ(Eval<int>("grid.ActiveCellsStartIndex"), 1230);
}

TEST_F(ListViewsTest, AHorizontalJumpMovesAtItsSpeedAndLandsExactly) {
    StartWith(MakeList({100, 100}, Format(kGrid, "Horizontal")));
    Run("grid = view:GetComponent(Korbelt.GridView); Feed(grid, 10000); grid:Reload()");
    Step();
    const float target = 4920.0f / 39900.0f;
    Run("grid.ScrollRect.horizontalNormalizedPosition = 0; grid:JumpToIndex(1234, 0, 1)");
    // Frames of 0.02 s at one normalized unit a second.
    for (int frame = 1; frame <= 6; ++frame) {
        Step();
        EXPECT_NEAR(GetScrollRect()->GetHorizontalNormalizedPosition(), 0.02f * static_cast<float>(frame), 1e-5f);
        EXPECT_TRUE(Eval<bool>("grid:IsJumping()"));
    }
    // The target is about 0.1233. Six frames have reached 0.12, and a full seventh would overshoot
    // to 0.14, so the last move is cut short.
    Step();
    EXPECT_NEAR(GetScrollRect()->GetHorizontalNormalizedPosition(), target, 1e-6f);
    EXPECT_FALSE(Eval<bool>("grid:IsJumping()"));
    Run("CheckLive(grid, 30)");
}

TEST_F(ListViewsTest, ALineMeasuresItsCellsWithTheSpacingAfterEach) {
    StartWith(MakeList({50, 50}, R"({"class": "LinearView", "spacing": 5})"));
    Run(R"(
        line = view:GetComponent(Korbelt.LinearView)
        Feed(line, 3)
        line.GetCellSizeDel = function(index) return Vellum.Vector2.New(10 * (index + 1), 8) end
        line:Reload()
    )");
    Step();
    // The widths 10, 20 and 30 and three spacings of 5 make 75, so the last cell has its spacing
    // too. The height is the view's and not the cells' 8.
    EXPECT_EQ(Find<RectTransform>("Content")->GetSizeDelta(), Vector2(75, 50));
    Run(R"(
        local cells = line.ActiveCells
        assert(#cells == 3)
        for index, place in ipairs({0, 15, 40}) do
            local rect = cells[index]:GetComponent(Vellum.RectTransform)
            assert(rect.anchoredPosition.x == place and rect.sizeDelta.x == 10 * index)
        end
    )");
}

TEST_F(ListViewsTest, AReleasedPageViewSettlesOnTheNearestPageAndShrinksItsNeighbours) {
    StartWith(MakeList({200, 100}, R"({"class": "PageView", "pageSize": [100, 100], "spacing": 20,
                                      "snapping": true, "snapSpeed": 10})"));
    Run("pages = view:GetComponent(Korbelt.PageView); Feed(pages, 5); pages:Reload()");
    Step();
    // The content is 5 pages, 4 gaps and a margin of 50 at each end: 680, of which 480 are hidden. The drag leaves
    // it between pages 1 and 3, and page 0 stands at 240 when centred.
    Run("pages.ScrollRect.horizontalNormalizedPosition = 0");
    input.Drag({260, 120}, {40, 120}, 10);
    Play();
    const float pagesMoved = GetScrollRect()->GetHorizontalNormalizedPosition() * 480.0f / 120.0f;
    ASSERT_GT(pagesMoved, 1.0f);
    ASSERT_LT(pagesMoved, 3.0f);
    // The page is worked out before the list settles, with pages 120 apart. Anything between 1 and
    // 3 rounds to a page with a neighbour on both sides, which the script below needs.
    GetLua().SetGlobal("middle", RoundToInt(pagesMoved));
    Step(100);
    EXPECT_NEAR(Find<RectTransform>("Content")->GetAnchoredPosition().x, 240.0f - 120.0f * Eval<float>("middle"),
                1e-4f);
    EXPECT_EQ(Eval<int>("pages.ActiveCellsMiddleIndex"), Eval<int>("middle"));
    Run(R"(
        for index, cell in pairs(live) do
            local scale = cell:GetComponent(Vellum.RectTransform).localScale.x
            assert(math.abs(scale - (index == middle and 1 or 0.7)) < 1e-4, index .. " has the scale " .. scale)
        end
        assert(live[middle - 1] and live[middle + 1])
    )");
}

TEST_F(ListViewsTest, AReloadFromInsideTheReloadCallbackRunsItsOwnCallback) {
    StartWith(MakeList({100, 100}, Format(kGrid, "Vertical")));
    Run(R"(
        grid = view:GetComponent(Korbelt.GridView)
        Feed(grid, 10)
        calls = {}
        grid:Reload(function() calls[#calls + 1] = "first"; grid:Reload(function() calls[#calls + 1] = "second" end) end)
        grid:Reload(function() calls[#calls + 1] = "replaced" end)
    )");
    Step(3);
    // The second Reload came before any frame, so it replaced the waiting callback, and the first
    // one never ran.
    Run("assert(#calls == 1 and calls[1] == 'replaced')");
    Run(R"(grid:Reload(function() calls[#calls + 1] = "first"; grid:Reload(function() calls[#calls + 1] = "second" end) end))");
    Step(3);
    // The inner Reload is asked for while the outer callback is running. Its callback must not be
    // cleared away when the outer one is done.
    Run("assert(#calls == 3 and calls[2] == 'first' and calls[3] == 'second', #calls)");
}

}  // namespace
}  // namespace Lightfoot
