/*
 * Tests paging over a vertical list that recycles its cells. The fixture feeds 24 rows through Lua
 * callbacks, and the refresh of row three fails on purpose. That error is logged in whichever test
 * fills the row, so the tests take or clear the log before they end. Swipe sends a drag to the
 * pager and waits for the page to arrive, since this pager sets its toggles and raises its event
 * on arrival and not at the call.
 */
#include "client/widgets/list_view_cells.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/toggle.h"
#include "tests/support/widget_test.h"

namespace Lightfoot {
namespace {

// Pages of six cells of 50 in a view of 300, with a toggle for each of the four.
constexpr std::string_view kPagedList = R"({"components": [
    {"class": "RectTransform", "sizeDelta": [100, 300]}, {"class": "Image", "color": "#00000000"},
    {"class": "ScrollRect", "viewport": {"$object": ""}, "inertia": false},
    {"class": "RecyclingScroller", "scrollDirection": "Vertical"},
    {"class": "ListViewSimpleDelegate", "cellPrefab": {"$asset": "ui/cell.prefab"}},
    {"class": "ListViewPageScroll", "pageCellNumber": 6, "pageToggles": [{"$object": "T0"}, {"$object": "T1"},
     {"$object": "T2"}, {"$object": "T3"}]}],
  "children": [
    {"name": "T0", "components": [{"class": "Toggle", "isOn": false}]},
    {"name": "T1", "components": [{"class": "Toggle", "isOn": false}]},
    {"name": "T2", "components": [{"class": "Toggle", "isOn": false}]},
    {"name": "T3", "components": [{"class": "Toggle", "isOn": false}]}]})";

class ScrollerTest : public WidgetTest {
protected:
    void SetUp() override {
        Start({{"ui/list.prefab", std::string(kPagedList)},
               {"ui/cell.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [100, 50]},
                                     {"class": "ListViewCell"}]})"}});
        Open("list.prefab");
        Run(R"(
            local feeder = view:GetComponent(ListViewSimpleDelegate)
            feeder.NumberOfCellsDel = function() return 24 end
            feeder.CellRefreshDel = function(cell, dataIndex)
                if dataIndex == 3 then error("row three is broken") end
                cell.gameObject.name = "row" .. dataIndex
            end
            view:GetComponent(RecyclingScroller):ReloadData(0)
        )");
        Step();
        pager = Find<ListViewPageScroll>("");
        pager->JumpToPageEvent.Add([this] { ++arrivals; });
    }

    bool IsOn(int page) const { return Find<Toggle>(Format("T{0}", page))->GetIsOn(); }

    /// A drag along y by the distance, over that many frames of the fixture's 20 ms.
    void Swipe(float distance, int frames) {
        PointerEventData pointer;
        pointer.position = {100, 100};
        pager->OnBeginDrag(pointer);
        Step(frames);
        pointer.position.y += distance;
        pager->OnEndDrag(pointer);
        // Gives the page 15 frames, 0.3 seconds, to arrive, because the toggles are checked right
        // after the swipe.
        Step(15);
    }

    Handle<ListViewPageScroll> pager;
    int arrivals = 0;
};

TEST_F(ScrollerTest, AFailingRefreshIsLoggedAndItsCellKept) {
    const std::vector<std::string> errors = logs.TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("row three is broken"));
    // Rows on both sides of the broken one have their names, so the failure did not stop the
    // filling of the rows after it.
    EXPECT_TRUE(GameObject::Find("row2") && GameObject::Find("row4"));
    // The end index is inclusive here: rows 0 to 5 fill the view of 300, with the failed row among
    // them.
    EXPECT_EQ(Find<RecyclingScroller>("")->GetEndDataIndex(), 5);
}

TEST_F(ScrollerTest, ADragTurnsAPageWhenItIsLongOrFastEnough) {
    struct Case {
        float distance;
        int frames;
        int page;
    };
    // Upwards is back; each case starts on page 1.
    for (const Case& swipe : {Case{-74, 50, 1}, Case{-76, 50, 2}, Case{-60, 10, 2}, Case{60, 10, 0}}) {
        pager->JumpToPageImmidate(1);
        Step();
        Swipe(swipe.distance, swipe.frames);
        EXPECT_EQ(pager->GetNowPage(), swipe.page) << swipe.distance << " in " << swipe.frames << " frames";
        EXPECT_TRUE(IsOn(swipe.page));
    }
    logs.Clear();
}

TEST_F(ScrollerTest, TogglesFollowThePageAndAToggleSwitchedByHandJumpsOnce) {
    pager->JumpToPage(2);
    // Not yet on, as the view is still on its way to page 2.
    EXPECT_FALSE(IsOn(2));
    Step(15);
    EXPECT_TRUE(IsOn(2));
    EXPECT_EQ(arrivals, 1);
    // Page 2 begins at row 12, 600 down. The list is 1200 long and can scroll 900, and the
    // normalized position counts down from 1 at the top, which gives a third.
    EXPECT_NEAR(Find<ScrollRect>("")->GetVerticalNormalizedPosition(), 1.0f - 600.0f / 900.0f, 1e-3f);

    Find<Toggle>("T0")->SetIsOn(true);
    Step(15);
    EXPECT_EQ(pager->GetNowPage(), 0);
    // One more arrival, although the jump also sets the toggles.
    EXPECT_EQ(arrivals, 2);
    logs.Clear();
}

}  // namespace
}  // namespace Lightfoot
