/*
 * Drives a horizontal page view through its pager and its cell feeder. The fixture opens a prefab
 * of five pages, gives the feeder its Lua callbacks, reloads the view and then starts counting the
 * pager's jump events. Swipes go straight to the pager's drag handlers, while the fling test sets
 * the scroll rect's velocity and ends the drag on the feeder. Results are read as the pager's page
 * number, the index of the page in the middle of the view, the toggles and the event count.
 */
#include "client/korbelt/list_view.h"
#include "client/widgets/list_view_page_scroll.h"
#include "client/widgets/page_view_simple_delegate.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/toggle.h"
#include "tests/support/widget_test.h"

namespace Lightfoot {
namespace {

// Five pages of 100 in a view of 200, 120 apart, with a toggle for each.
constexpr std::string_view kPages = R"({"components": [
    {"class": "RectTransform", "sizeDelta": [200, 100]}, {"class": "Image", "color": "#00000000"},
    {"class": "ScrollRect", "content": {"$object": "Content"}, "viewport": {"$object": ""}, "inertia": false,
     "vertical": false},
    {"class": "PageView", "pageSize": [100, 100], "spacing": 20},
    {"class": "PageViewSimpleDelegate", "cellPrefab": {"$asset": "ui/page.prefab"}, "highSensitivity": true},
    {"class": "ListViewPageScroll2", "pageCellNumber": 1, "pageToggles": [{"$object": "T0"}, {"$object": "T1"},
     {"$object": "T2"}, {"$object": "T3"}, {"$object": "T4"}]}],
  "children": [{"name": "Content", "components": [{"class": "RectTransform"}]},
    {"name": "T0", "components": [{"class": "Toggle", "isOn": false}]},
    {"name": "T1", "components": [{"class": "Toggle", "isOn": false}]},
    {"name": "T2", "components": [{"class": "Toggle", "isOn": false}]},
    {"name": "T3", "components": [{"class": "Toggle", "isOn": false}]},
    {"name": "T4", "components": [{"class": "Toggle", "isOn": false}]}]})";

class ListPagesTest : public WidgetTest {
protected:
    void SetUp() override {
        Start({{"ui/pages.prefab", std::string(kPages)},
               {"ui/page.prefab", R"({"components": [{"class": "RectTransform"}]})"}});
        Open("pages.prefab");
        // The callbacks are set before Reload, so that the reload can ask for the count of five
        // and name the pages it fills.
        Run(R"(
            local feeder = view:GetComponent(PageViewSimpleDelegate)
            feeder.NumberOfCellsDel = function() return 5 end
            feeder.CellRefreshDel = function(index, go) go.name = "page" .. index end
            view:GetComponent(Korbelt.PageView):Reload()
        )");
        Step();
        pager = Find<ListViewPageScroll2>("");
        pages = Find<Korbelt::PageView>("");
        // Subscribed after the first reload and frame, so jumpCount starts from zero for the
        // test's own jumps.
        pager->JumpToPageEvent.Add([this] { ++jumpCount; });
    }

    bool IsOn(int page) const { return Find<Toggle>(Format("T{0}", page))->GetIsOn(); }

    /// A drag along x by the distance, over that many frames of the fixture's 20 ms.
    void Swipe(float distance, int frames) {
        PointerEventData pointer;
        pointer.position = {100, 50};
        pager->OnBeginDrag(pointer);
        Step(frames);
        // The pointer moves just before the drag ends and no drag event is sent in between, so the
        // pager has the two end positions and the time between them to judge by.
        pointer.position.x += distance;
        pager->OnEndDrag(pointer);
    }

    Handle<ListViewPageScroll2> pager;
    Handle<Korbelt::PageView> pages;
    int jumpCount = 0;
};

TEST_F(ListPagesTest, ADragTurnsOnePageWhenItIsLongOrFastEnough) {
    struct Case {
        float distance;
        int frames;
        int page;
    };
    // Leftward drags lead to the next page. Over 50 frames, one second, 74 px is too short and 76
    // px is enough. Over 10 frames, 0.2 seconds, 60 px is 300 px a second and turns the page,
    // while 28 px is 140 a second and does not. With no time elapsed, 10 px still turns the page
    // and a drag of nothing stays.
    const Case cases[] = {
        {-74, 50, 2}, {-76, 50, 3}, {76, 50, 1}, {-60, 10, 3}, {-10, 0, 3}, {0, 0, 2}, {-28, 10, 2},
    };
    for (const Case& swipe : cases) {
        // Puts the view back on page 2, since the case before may have left it on 1 or 3.
        pager->JumpToPageImmidate(2);
        Step();
        ASSERT_EQ(pages->GetActiveCellsMiddleIndex(), 2);
        Swipe(swipe.distance, swipe.frames);
        EXPECT_EQ(pager->GetNowPage(), swipe.page) << swipe.distance << " px in " << swipe.frames << " frames";
    }

    // At both ends a long, fast drag outwards has no page to go to and leaves the number as it
    // was.
    pager->JumpToPageImmidate(0);
    Step();
    Swipe(200, 5);
    EXPECT_EQ(pager->GetNowPage(), 0);
    pager->JumpToPageImmidate(4);
    Step();
    Swipe(-200, 5);
    EXPECT_EQ(pager->GetNowPage(), 4);
}

TEST_F(ListPagesTest, TogglesFollowThePageAndAToggleSwitchedByHandJumpsOnce) {
    pager->JumpToPage(3);
    // The toggle and the event come at once with the call, before the view has scrolled; the 50
    // frames let the movement finish.
    EXPECT_TRUE(IsOn(3));
    EXPECT_EQ(jumpCount, 1);
    Step(50);
    EXPECT_EQ(pages->GetActiveCellsMiddleIndex(), 3);

    Find<Toggle>("T1")->SetIsOn(true);
    // Switching the toggle causes a jump, and that jump sets toggles in turn. A count of 2 instead
    // of 3 shows that this does not start another jump.
    EXPECT_EQ(jumpCount, 2);
    EXPECT_EQ(pager->GetNowPage(), 1);
    Step(50);
    EXPECT_FALSE(pages->IsJumping());
    EXPECT_EQ(pages->GetActiveCellsMiddleIndex(), 1);

    // The first call moves to page 4 but leaves its toggle off. Page 7 does not exist, so the
    // second must not move the view. Together they add one event, from 2 to 3.
    pager->JumpToPageImmidateWithoutToggle(4);
    pager->JumpToPage(7);
    Step();
    EXPECT_FALSE(IsOn(4));
    EXPECT_EQ(pages->GetActiveCellsMiddleIndex(), 4);
    EXPECT_EQ(jumpCount, 3);
}

TEST_F(ListPagesTest, APageThatFailsToFillIsLoggedAndKeptAndLeavingPagesAreDestroyed) {
    Run(R"(
        view:GetComponent(PageViewSimpleDelegate).CellRefreshDel = function(index, go)
            if index == 4 then error("page four is broken") end
            go.name = "page" .. index
        end
    )");
    pager->JumpToPageImmidate(3);
    Step(2);
    const std::vector<std::string> errors = logs.TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("page four is broken"));
    // Pages lie 120 apart, so with page 3 in the middle the view of 200 reaches 20 px into pages 2
    // and 4. The range excludes its end: 2, 3 and 4 are active, and page 4 is counted although its
    // refresh failed.
    EXPECT_EQ(pages->GetActiveRange(), (ListViewLogic::Range{2, 5}));
    EXPECT_EQ(CountOf(pages->GetActiveCells()), 3);
    // The view opens in its middle, on page 2.
    EXPECT_FALSE(GameObject::Find("page1"));
    EXPECT_TRUE(GameObject::Find("page2") && GameObject::Find("page3"));
}

TEST_F(ListPagesTest, AFlingFasterThanFiveTurnsThePageBackOrOn) {
    pager->JumpToPageImmidate(2);
    Step();
    const Handle<PageViewSimpleDelegate> feeder = Find<PageViewSimpleDelegate>("");
    PointerEventData pointer;
    // The limit is exclusive: 5.0 stays on page 2, while 5.5 goes back to 1 and -6 goes on to 3.
    for (const auto& [velocity, middle] : {std::pair(5.0f, 2), std::pair(5.5f, 1), std::pair(-6.0f, 3)}) {
        Find<ScrollRect>("")->SetVelocity({velocity, 0});
        feeder->OnEndDrag(pointer);
        Step(60);
        EXPECT_EQ(pages->GetActiveCellsMiddleIndex(), middle) << velocity;
        pager->JumpToPageImmidate(2);
        Step();
    }
}

}  // namespace
}  // namespace Lightfoot
