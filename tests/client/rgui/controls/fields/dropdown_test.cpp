/*
 * Drives dropdowns built from templates with taps and script calls, and reads the outcome from
 * pixels, captions and noted events. `ShowPicker` lays out a picker, its hidden list and a button
 * behind them; the button's "back" note reveals whether a tap got past the open list. A last case
 * feeds stored records straight to the data pools, without a view.
 */
#include "client/rgui/controls/fields/rgui_dropdown.h"
#include "client/rgui/controls/fields/rgui_input_field.h"
#include "client/rgui/graphics/text/rgui_text.h"
#include "tests/client/rgui/controls/control_test.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

class DropdownTest : public ControlTest {
protected:
    /// A picker 10 high at that height, above a button that fills the screen. Its red items are 10 high too, and the
    /// chosen one has a green mark at its left.
    void ShowPicker(float bottom, std::string_view kind = R"("class": "DropDown")") {
        // This text is inserted as a value and keeps single braces, whereas the list and the
        // picker below pass through `Format` themselves and need theirs doubled.
        const std::string item = Node("Item", {0, 0, 40, 10}, R"({"class": "Image", "color": "#FF0000"},
            {"class": "Toggle", "graphic": "Pick/List/Content/Item/Mark"})",
                                      Node("Mark", {0, 0, 5, 10}, R"({"class": "Image", "color": "#00FF00"})") + ", " +
                                          Node("Label", {0, 0, 40, 10}, R"({"class": "Text"})"));
        // The list starts inactive and hangs by its top edge from the bottom of the picker.
        // `Content` is one item high.
        const std::string list = Format(R"({{"name": "List", "active": false, "components": [{{"class": "RectTransform",
            "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1], "sizeDelta": [0, 50]}}],
            "children": [{{"name": "Content", "children": [{0}], "components": [{{"class": "RectTransform",
            "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 10]}}]}}]}})",
                                        item);
        const std::string picker = Format(R"({{"class": "Image"}}, {{{0}, "template": "Pick/List",
            "captionText": "Pick/Caption", "options": ["a", "b", "c"]}})",
                                          kind);
        ShowNodes({Node("Back", {0, 0, 64, 64}, R"({"class": "Image", "color": "#000000"}, {"class": "Button"})"),
                   Node("Pick", {0, bottom, 40, 10}, picker,
                        Node("Caption", {0, 0, 40, 10}, R"({"class": "Text"})") + ", " + list),
                   Node("Arrow", {50, 0, 5, 5}, "")});
        Run(R"(picker = com("Pick", Vellum.Dropdown)
            picker.onValueChanged:AddListener(note("picked"))
            com("Back", Vellum.Button):AddClickListener(note("back")))");
    }

    // Returns the notes of the tap alone. The wait afterwards gives the list time to finish
    // opening or closing, so the pixels read next are steady.
    std::string TapAndSettle(Vector2 point) {
        const std::string notes = Tap(point);
        Advance(250ms);
        Render();
        return notes;
    }

    std::string GetCaption() { return Find<RGUIText>("Pick/Caption", ComType::Text).GetText(); }
};

TEST_F(DropdownTest, OpensBelowPicksAndClosesOnATapOutside) {
    ShowPicker(50);
    EXPECT_EQ(GetCaption(), "a");
    TapAndSettle({20, 55});
    // With the picker's bottom at 50, the three items fill 40 to 50, 30 to 40 and 20 to 30 from
    // the first to the last. The region starts at x 6 to stay clear of the mark.
    EXPECT_TRUE(RegionIs({6, 20, 34, 30}, Color::kRed));
    EXPECT_TRUE(PixelIs(2, 45, Color::kGreen));
    // One mark of 5 by 10 pixels, so a single item shows as chosen.
    EXPECT_EQ(CountPixels(Color::kGreen), 50);
    EXPECT_EQ(TapAndSettle({20, 25}), "picked=2");
    EXPECT_EQ(GetCaption(), "c");
    EXPECT_EQ(CountPixels(Color::kRed), 0);

    // The first point hits the item already chosen, the second lies outside the list. The missing
    // "back" shows that the second tap was caught before it reached the button.
    for (const Vector2 point : {Vector2{20, 25}, Vector2{60, 5}}) {
        TapAndSettle({20, 55});
        EXPECT_TRUE(PixelIs(2, 25, Color::kGreen));
        EXPECT_EQ(TapAndSettle(point), "") << "neither the chosen item nor the blocker changes anything";
        EXPECT_EQ(CountPixels(Color::kRed), 0);
    }
    // Once the list is closed, the same point reaches the button again.
    EXPECT_EQ(Tap({60, 5}), "back");

    // The value 7 lies beyond the two new options and ends at the last, index 1. The whole
    // sequence may raise just one event.
    Run(R"(picker:ClearOptions() picker.value = 1 picker:AddOptions({"x", "y"}) picker.value = 7)");
    EXPECT_EQ(TakeNotes(), "picked=1");
    EXPECT_EQ(GetCaption(), "y");
}

TEST_F(DropdownTest, NearTheBottomItOpensUpwardAndSwitchesItsNodesUntilItGoes) {
    ShowPicker(0, R"("class": "DropDownEx", "inactives": ["Arrow"])");
    TapAndSettle({20, 5});
    // Below a picker at height 0 there is no room, so the three items take 10 to 40 instead.
    EXPECT_TRUE(RegionIs({6, 10, 34, 30}, Color::kRed));
    EXPECT_FALSE(Find("Arrow").IsActive());
    // Hiding the picker while its list is open must undo everything: the arrow returns, and the
    // tap that follows reaches the button, so neither list nor blocker remains.
    Find("Pick").SetGoActive(false);
    EXPECT_TRUE(Find("Arrow").IsActive());
    EXPECT_EQ(Tap({20, 15}), "back");

    Find("Pick").SetGoActive(true);
    Step();
    // Opened once more, so that the view is destroyed while the blocker exists. The blocker hangs
    // on the canvas, not in the view, and would otherwise be left behind.
    TapAndSettle({20, 5});
    RGUIGameObjects::Destroy(view->GetGameObject());
    Step(3);
    EXPECT_EQ(canvas->transform->GetChildCount(), 0) << "the blocker goes with the view";
}

TEST_F(DropdownTest, AScriptMayGiveItAnotherEventAndSilenceTheFirst) {
    ShowPicker(50);
    Run(R"(first = picker.onValueChanged
        second = Vellum.DropdownEvent.New()
        second:AddListener(note("second"))
        picker.onValueChanged = second)");
    EXPECT_TRUE(Eval<bool>("picker.onValueChanged == second and first ~= second"));
    TapAndSettle({20, 55});
    // The first event still has its listener, yet "picked" is absent, because the dropdown now
    // raises the second alone.
    EXPECT_EQ(TapAndSettle({20, 35}), "second=1");

    Run(R"(picker.onValueChanged = first picker.value = 0)");
    EXPECT_EQ(TakeNotes(), "picked=0");
    // Assigning nil has to raise a script error, which `pcall` turns into false.
    EXPECT_FALSE(Eval<bool>("pcall(function() picker.onValueChanged = nil end)"));
    Run("picker.value = 2");
    EXPECT_EQ(TakeNotes(), "picked=2") << "a refused event leaves the dropdown as it was";
}

TEST_F(DropdownTest, ABadTemplateIsReportedAndOpensNothing) {
    // The toggle sits on the list itself, not on a child, so there is no item to copy.
    ShowNodes({Node("Pick", {0, 0, 64, 64}, R"({"class": "Image"}, {"class": "DropDown", "template": "Pick/List"})",
                    Node("List", {0, 0, 9, 9}, R"({"class": "Toggle"})"))});
    Tap({30, 30});
    EXPECT_THAT(logs.TakeErrors(), ElementsAre(HasSubstr("a child with a toggle")));
    // The one child is the template, so no copy of the list was made.
    EXPECT_EQ(Find("Pick").GetTransformChildCount(), 1);
    EXPECT_FALSE(Find("Pick/List").IsActive());
}

TEST(FieldRecordsTest, FollowTheStoredLayout) {
    const uint8_t field[] = {12, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0xFF, 0xFF, 3, 0, 7, 2};
    RGUIComDataPool<InputFieldItem> fields;
    fields.ReadBuffer({1, field}, {}, "Field");
    EXPECT_THAT(fields.datas, ElementsAre(testing::FieldsAre(1, 2, -1, 3, InputFieldLogic::ContentType::Password,
                                                             InputFieldLogic::LineType::MultiLineNewline)));

    const uint8_t dropdown[] = {31, 0, 0, 0, 1,    1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 0,
                                0,  0, 0, 0, 0x3F, 1, 0, 7, 0, 0, 0, 0, 0, 1, 0, 8, 0};
    RGUIComDataPool<RGUIDropDownExItem> dropdowns;
    dropdowns.ReadBuffer({1, dropdown}, {}, "Dropdown");
    // `FieldsAre` takes a record apart member by member, so the derived record is viewed as its
    // base here, and the member it adds is checked on its own below.
    EXPECT_THAT(static_cast<RGUIDropDownItem&>(dropdowns.datas.at(0)),
                testing::FieldsAre(true, 1, 2, 3, 4, 5, 6, 0.5f, ElementsAre(7)));
    EXPECT_THAT(dropdowns.datas.at(0).inactiveGameObjectLinkIDs, ElementsAre(8));
}

}  // namespace
}  // namespace Lightfoot
