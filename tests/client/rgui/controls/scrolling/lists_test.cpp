/*
 * Drives scroll views, scrollbars, page views, loop views and accordions through simulated input
 * and Lua snippets, and checks where their content comes to rest. Each view test shows a list from
 * JSON text, then alternates input or script calls with stepped time and reads positions back. Lua
 * globals such as counters and flags carry the callbacks' results from one Run to the next, so the
 * order of the snippets matters. The view is 300 units square with y growing upwards, which the
 * expected numbers rely on. The last test reads packed records from bytes.
 */
#include "client/rgui/controls/scrolling/rgui_accordion.h"
#include "client/rgui/controls/scrolling/rgui_list_view_page_scroll.h"
#include "client/rgui/controls/scrolling/rgui_page_view_simple_delegate.h"
#include "client/rgui/controls/selectables/rgui_scrollbar.h"
#include "tests/client/rgui/controls/scrolling/scrolling_test.h"
#include "tests/client/rgui/read_item.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;

// Two bare JSON fields, to be inserted among the others of a component that makes its cells from a
// template.
constexpr std::string_view kRow = R"("cellAbName": "cells", "cellAssetName": "row.prefab")";

/// Hangs from the top of its parent.
std::string Column(float height, std::string_view components = "", std::string_view children = "") {
    // The components stand directly before the RectTransform in the array, so text that is not
    // empty has to end in a comma. The anchors stretch the width with the parent, and the height
    // is the content's own.
    return Format(R"({{"name": "Content", "children": [{0}], "components": [{1} {{"class": "RectTransform",
        "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, {2}]}}]}})",
                  children, components, height);
}

TEST_F(ScrollingTest, ADragFromAButtonScrollsGlidesAndSpringsBackWithoutClicking) {
    ShowList(R"({"class": "ScrollRect", "content": "Content", "horizontal": false})",
             Column(5000, R"({"class": "Image"}, {"class": "Button"},)"));
    // The button sits on the content itself, so the press that starts the drag also lands on
    // something clickable.
    RectTransform& content = *GetScrollRect().GetContent();
    Run(R"(changes = 0
        com(Vellum.ScrollRect).onValueChanged:AddListener(function() changes = changes + 1 end)
        view.transform:Find("Content"):GetComponent(Vellum.Button):AddClickListener(function() clicked = true end))");

    // The drag begins after the first step, and then stretches by the view's own size.
    input.Drag({150, 290}, {50, -40}, 11);
    Step(12);
    // The pointer goes down 330 in 11 moves of 30, and the first is used up before the drag
    // begins, leaving 300. Beyond its edge the content yields less and less: 300 * (1 - 1 / (0.55
    // * 300 / 300 + 1)) is about 106. Sideways movement is ignored, as horizontal is off.
    EXPECT_NEAR(content.GetAnchoredPosition().y, -300 * (1 - 1 / 1.55f), 0.1f);
    EXPECT_EQ(content.GetAnchoredPosition().x, 0);
    Advance(3s);
    EXPECT_NEAR(content.GetAnchoredPosition().y, 0, 0.01f);
    // The counter is reset once the content is at rest, so the next check proves that a resting
    // view reports no more changes.
    Run("assert(changes > 10 and not clicked) changes = 0");
    Step(5);
    Run("assert(changes == 0)");

    GetScrollRect().SetVelocity({0, 1000});
    Step(10, 100ms);
    // Ten steps of 100ms make one second, in which the speed falls to 0.135 of its value: 1000
    // becomes 135. The tap that follows stops the glide.
    EXPECT_NEAR(GetScrollRect().GetVelocity().y, 135, 0.1f);
    input.Tap({150, 150});
    Play();
    EXPECT_EQ(GetScrollRect().GetVelocity().y, 0);

    input.Drag({150, 100}, {150, 200}, 4);
    // Steps that take no time would make a speed computed as distance over time infinite or
    // undefined, so the speed must stay finite here.
    Step(8, 0ms);
    EXPECT_TRUE(std::isfinite(GetScrollRect().GetVelocity().y));

    GetScrollRect().movementType = ScrollSettings::MovementType::Clamped;
    Run("com(Vellum.ScrollRect):DoVerticalPosition(1, 0.01, 0.1, function() arrived = true end)");
    Advance(200ms);
    Run("assert(arrived)");
    GetScrollRect().SetVelocity({0, 9000});
    Step(2);
    // The content can travel 5000 - 300 = 4700. Clamped movement has no stretch, so even a speed
    // of 9000 ends exactly there.
    EXPECT_NEAR(content.GetAnchoredPosition().y, 4700, 0.01f);
}

TEST_F(ScrollingTest, AScrollbarFollowsAndDrivesTheContentAndGivesWayWhenNeedless) {
    ShowList(R"({"class": "ScrollRect", "content": "Port/Content", "viewport": "Port", "verticalScrollbar": "Bar",
                 "verticalScrollbarVisibility": "AutoHideAndExpandViewport"})",
             Node("Port", kWhole, "", Column(600)) + "," +
                 Node("Bar", {280, 0, 20, 300}, R"({"class": "Scrollbar", "direction": "BottomToTop"})"));
    auto& bar = Find<RGUIScrollbar>("Bar", ComType::Scrollbar);
    RectTransform& content = *GetScrollRect().GetContent();
    // The visible bar takes its 20 units from the viewport, 300 - 20 = 280. The handle shows the
    // visible share, 300 / 600 = 0.5, and a value of 1 is the top.
    EXPECT_EQ(Find("Port").rectTransform->GetSize().x, 280);
    EXPECT_FLOAT_EQ(bar.size, 0.5f);
    EXPECT_FLOAT_EQ(bar.value, 1);
    bar.SetValue(0.25f);
    // Of the 600 units 300 are hidden, and the value counts from the bottom, so 0.25 puts the
    // content at (1 - 0.25) * 300 = 225.
    EXPECT_NEAR(content.GetAnchoredPosition().y, 225, 0.01f);

    // So long that rounding in the scrollbar's value amounts to a move.
    content.SetSizeDelta({0, 900000});
    GetScrollRect().SetVelocity({0, 1000});
    Step(20);
    EXPECT_GT(GetScrollRect().GetVelocity().y, 400);

    // Content of 100 fits into 300, so the bar hides and the viewport takes its width back.
    content.SetSizeDelta({0, 100});
    RGUINodeTree::OnLayoutChange(view);
    Step(2);
    EXPECT_FALSE(Find("Bar").IsActive());
    EXPECT_EQ(Find("Port").rectTransform->GetSize().x, 300);
}

TEST_F(ScrollingTest, PagesComeAndGoShrinkAndSnap) {
    ShowList(Format(R"({{"class": "ScrollRect", "content": "Content", "viewport": "", "vertical": false}},
                 {{"class": "PageView", "pageSize": [200, 100], "spacing": 10, "snapping": true, "snapSpeed": 10,
                   "pageScale": 0.8, "scaleRange": 200}},
                 {{"class": "PageViewSimpleDelegate", "highSensitivity": true, {0}}})",
                    kRow),
             Node("Content", kWhole, ""));
    // The second Reload comes before the first has finished, so only its callback may run; the
    // first one raises an error if called. The recycle callback asserts that a cell is given back
    // under the index it was handed out for.
    Run(R"(pages, feeder, live = com(Korbelt.PageView), com(PageViewSimpleDelegate), {}
        feeder.NumberOfCellsDel = function() return 5 end
        feeder.CellRefreshDel = function(index, cell) live[index] = cell cell.name = "Page" .. index end
        feeder.CellRecycleDel = function(index, cell) assert(live[index] == cell) live[index] = nil end
        pages:Reload(function() error("replaced") end)
        pages:Reload(function() pages:JumpToIndex(2, 0, 0) end))");
    Advance(1s);
    // Pages lie 200 + 10 = 210 apart. With page 2 centred at 150, pages 1 and 3 are centred at -60
    // and 360 and still reach into view, while 0 and 4 are wholly outside.
    Run("assert(pages.ActiveCellsMiddleIndex == 2 and live[1] and live[3] and not live[0] and not live[4])");
    EXPECT_NEAR(Find("Content/Page2").transform->GetPosition().x, 150, 0.01f);
    EXPECT_NEAR(Find("Content/Page2").transform->GetLocalScale().x, 1, 0.001f);
    // The neighbour is 210 from the middle, beyond the scale range of 200, so it has shrunk fully
    // to 0.8.
    EXPECT_FLOAT_EQ(Find("Content/Page3").transform->GetLocalScale().x, 0.8f);

    // The swipe covers 50, less than half of the 210 between pages, and still turns to the next
    // page.
    Swipe({200, 150}, {150, 150}, 5);
    Advance(2s);
    EXPECT_NEAR(Find("Content/Page3").transform->GetPosition().x, 150, 0.01f);
    EXPECT_EQ(Find("Content").GetTransformChildCount(), 3);

    // Of the way from page 0 to page 4, 0.3 falls at about 1.2, so snapping goes to page 1.
    GetScrollRect().SetHorizontalNormalizedPosition(0.3f);
    Advance(2s);
    EXPECT_NEAR(Find("Content/Page1").transform->GetPosition().x, 150, 0.01f);
}

TEST_F(ScrollingTest, ALoopViewTurnsAThousandTimesWithoutAVisibleJump) {
    ShowList(Format(R"({{"class": "ScrollRect", "viewport": ""}},
                 {{"class": "LoopScrollView", "isVertical": true, "isPage": true, "prefabHeight": 50, {0}}})",
                    kRow));
    // The listener is added before the flush so that the cells get their indices as names. The
    // placement check below parses those names as numbers.
    Run(R"(loop, flushes = com(LoopScrollView), 0
        loop:AddFlushListener(function(cell, index) cell.name = tostring(index) flushes = flushes + 1 end)
        loop:FlushAllChild())");
    RectTransform& content = *GetScrollRect().GetContent();
    const RGUINode& band = Find("content/loopRoot(auto)");
    // Ten cells of 50 make a band of 500, longer than the view of 300, so there are cells to spare
    // while others move round.
    ASSERT_EQ(band.GetTransformChildCount(), 10);
    // A cell's distance from the view's top must be its index times 50 less the scroll offset, and
    // the band must cover the view from top to bottom. An ASSERT leaves only this lambda, so the
    // loop below looks at HasFailure itself.
    const auto expectCellsInPlace = [&] {
        for (const Handle<Transform>& cell : band.transform->GetChildren()) {
            const float top = cell.As<RectTransform>()->GetWorldCorners()[1].y;
            const float index = std::stof(std::string(cell->GetGameObject()->GetName()));
            ASSERT_NEAR(kSide - top, index * 50 - content.GetAnchoredPosition().y, 0.05f);
        }
        ASSERT_GE(band.rectTransform->GetWorldCorners()[1].y, kSide);
        ASSERT_LE(band.rectTransform->GetWorldCorners()[0].y, 0);
    };
    for (int frame = 0; frame < 400 && !HasFailure(); ++frame) {
        // Each move spans more than two cells, so several have to be turned round in one frame.
        // The way is 200 * 130 = 26000 forward and 27000 back, which ends 1000 before the start
        // and so covers negative indices too.
        content.SetAnchoredPosition(content.GetAnchoredPosition() + Vector2{0, frame < 200 ? 130.0f : -135.0f});
        Step();
        expectCellsInPlace();
    }
    Run("assert(flushes > 1000)");

    Swipe({150, 100}, {150, 183}, 8);
    Advance(3s);
    const float snapped = content.GetAnchoredPosition().y;
    // The 83 units of the swipe are no multiple of 50, so the page snap has to even them out.
    // std::remainder measures to the nearest multiple: 99.98 gives -0.02, where fmod would give
    // 49.98.
    EXPECT_NEAR(std::remainder(snapped, 50.0f), 0, 0.05f);
    Run("loop:Move(2, 0.3, function() moves = 1 end)");
    Advance(1s);
    // Two cells of 50 take the content back by 100.
    EXPECT_NEAR(content.GetAnchoredPosition().y, snapped - 100, 0.05f);
    expectCellsInPlace();
    // The view is disabled right after the call, so the second callback must not run and moves
    // stays at 1.
    Run("loop:Move(2, 0.3, function() moves = 2 end) loop.enabled = false");
    Advance(1s);
    Run("assert(moves == 1)");
}

TEST_F(ScrollingTest, AListThatLacksItsTemplateSaysSoOnceAndRests) {
    ShowList(R"({"class": "ScrollRect"}, {"class": "LoopScrollView", "prefabWidth": 50, "isPage": true})");
    // Move, Snap and the swipe each give the list a reason to work without cells, yet the error
    // may appear only once.
    Run("com(LoopScrollView):Move(1, 0.1) com(LoopScrollView):Snap()");
    Swipe({100, 150}, {200, 150}, 4);
    Advance(1s);
    EXPECT_TRUE(std::isfinite(GetScrollRect().GetContent()->GetAnchoredPosition().x));
    EXPECT_THAT(logs.GetErrors(), testing::ElementsAre(testing::HasSubstr("no cell template")));
    logs.Clear();
}

TEST_F(ScrollingTest, AnAccordionOpensOneSectionAtATimeAndScrollsItIntoView) {
    constexpr std::string_view kStack =
        R"({"class": "DirectionLayoutGroup", "isVertical": true, "childForceExpandHeight": false})";
    // A section is a header 100 high followed by its body as a sibling, found by the header
    // through its path. The body holds one line of 180.
    const auto section = [&](char name) {
        const std::string header = Format(R"({{"class": "Image"}}, {{"class": "LayoutElement", "preferredHeight": 100}},
            {{"class": "AccordionElement", "content": "Content/Body{0}", "group": ""}})",
                                          std::string(1, name));
        const std::string line = Node("Line", {}, R"({"class": "LayoutElement", "preferredHeight": 180})");
        return Node(std::string(1, name), {}, header) + "," +
               Node(std::string("Body") + name, {}, Format(R"({0}, {{"class": "LayoutElement"}})", kStack), line);
    };
    ShowList(R"({"class": "ScrollRect", "content": "Content", "viewport": "", "horizontal": false},
                {"class": "ToggleGroup", "allowSwitchOff": true},
                {"class": "Accordion", "transitionType": "Tween", "transitionDuration": 0.3})",
             Column(0, Format(R"({0}, {{"class": "ContentSizeFitter", "verticalFit": "PreferredSize"}},)", kStack),
                    section('A') + "," + section('B')));
    const auto heightOf = [&](std::string_view path) { return Find(path).rectTransform->GetSize().y; };
    Advance(1s);
    // Both bodies are closed, so only the two headers of 100 count.
    EXPECT_EQ(heightOf("Content"), 200);
    // Scripts that ask a header for the engine's toggle find its accordion element.
    Run(R"(assert(view.transform:Find("Content/A"):GetComponent(Vellum.Toggle).isOn == false))");

    // Header B covers 100 to 200 from the bottom of the view, so this tap opens the second
    // section.
    input.Tap({150, 150});
    Play();
    Advance(150ms);
    // Half of the 0.3s tween has passed, so the body is near half of 180. The wide margin leaves
    // room for easing and step length.
    EXPECT_NEAR(heightOf("Content/BodyB"), 90, 30);
    Advance(2s);
    EXPECT_EQ(heightOf("Content/BodyB"), 180);
    // The content is now 100 + 100 + 180 = 380 high, and showing its end in a view of 300 takes a
    // scroll of 80.
    EXPECT_NEAR(GetScrollRect().GetContent()->GetAnchoredPosition().y, 80, 0.1f);

    // Scrolled by 80, header A shows only its lowest 20 units, from 280 to 300, so the tap has to
    // land there.
    input.Tap({150, 290});
    Advance(2s);
    EXPECT_FALSE(Find("Content/BodyB").IsActive());
    EXPECT_EQ(heightOf("Content/BodyA"), 180);
    EXPECT_NEAR(GetScrollRect().GetContent()->GetAnchoredPosition().y, 0, 0.1f);
}

TEST(ScrollingRecordsTest, IrregularRecordsKeepTheirStoredOrder) {
    // The content id 5 stands between the toggle's group id 4 and the toggle's lists, so the
    // toggle's fields are not stored in one piece.
    const auto section = ReadItem<AccordionElementItem>({1, 0, 3, 0, 4, 0, 5, 0, 1, 6, 0, 2, 7, 0, 8, 0});
    EXPECT_TRUE(section.toggle.groupLinkId == 4 && section.contentLinkID == 5);
    EXPECT_EQ(section.toggle.deactivesLinkIds, (std::vector<int16_t>{7, 8}));

    // The bytes 0, 0, 0, 0x3F are the float 0.5, low byte first. The count of 200 would turn
    // negative if read as a signed byte.
    const auto pager = ReadItem<ListViewPageScrollItem>({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x3F, 200, 1, 9, 0});
    EXPECT_TRUE(pager.duration == 0.5f && pager.pageCellNumber == 200 && pager.toggleLinkIds.at(0) == 9);

    // The cell's link id comes after the sensitivity flag, apart from the cell's other ids, and
    // four bytes of 0xFF make -1.
    const auto feeder = ReadItem<PageViewSimpleDelegateItem>({1, 0, 0, 0, 2, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_TRUE(feeder.cell.cellAssetNameStrId == 2 && feeder.highSensitivity && feeder.cell.cellLinkId == -1);
}

}  // namespace
}  // namespace Lightfoot
