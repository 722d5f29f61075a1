/*
 * Drives drag, drop and click pass-through on small views built from JSON, with simulated touches
 * or direct handler calls. Show builds the view and defines the Lua helpers, so it has to run
 * before a script calls note or before anything is looked up. Lua listeners append words to one
 * shared list, and take returns that list and empties it, which lets a test compare both which
 * callbacks ran and their order. Positions, canvases and log counts cover what the listeners can't
 * report.
 */
#include "client/widgets/controls/drag_events.h"
#include "engine/ui/canvas/canvas.h"
#include "tests/support/widget_test.h"

namespace Lightfoot {
namespace {

/// An element of the view, which fills the screen; places are from the screen's middle, (160, 120).
std::string Element(std::string_view name, Vector2 place, Vector2 size, std::string_view components = {}) {
    // Doubled braces come out of Format as single ones. The components text is pasted straight
    // after the Image entry, so it must begin with its own comma; the empty default adds nothing
    // and leaves the array valid.
    return Format(R"({{"name": "{0}", "components": [{{"class": "RectTransform", "anchoredPosition": [{1}, {2}],
                        "sizeDelta": [{3}, {4}]}}, {{"class": "Image"}}{5}]}})",
                  name, place.x, place.y, size.x, size.y, components);
}

class DragTest : public WidgetTest {
protected:
    /// The elements are listed from the bottom up.
    void Show(const std::vector<std::string>& elements) {
        // The order of the list becomes the order of the children, so a later element lies over an
        // earlier one where they overlap.
        std::string children;
        for (const std::string& element : elements) {
            children += (children.empty() ? "" : ", ") + element;
        }
        Start({{"ui/board.prefab", Format(R"({{"components": [{{"class": "RectTransform", "anchorMin": [0, 0],
                                                "anchorMax": [1, 1]}}], "children": [{0}]}})",
                                          children)}});
        Open("board.prefab");
        // The function made by note looks up the global notes when it is called, not when it is
        // made. Listeners registered once therefore keep working after take swaps in a new table,
        // and a second take returns only what came after the first.
        Run(R"(
            notes = {}
            function note(name) return function(...) table.insert(notes, name) end end
            function take() local taken = table.concat(notes, " ") notes = {} return taken end
        )");
        Step();
    }

    // Gives screen places, not the offsets passed to Element: an element at offset (100, 0) is at
    // (260, 120, 0). The path must exist, as the handle is used unchecked.
    Vector3 PlaceOf(std::string_view path) const { return Find<Transform>(path)->GetPosition(); }
};

TEST_F(DragTest, APieceLiftsFollowsThePointerDropsOntoATargetAndGoesBack) {
    Show({Element("Target", {-100, 0}, {60, 60}, R"(, {"class": "UIDrag", "isCanDrop": true})"),
          Element("Piece", {100, 0}, {40, 40}, R"(, {"class": "UIDrag"})")});
    // The silent listener is kept in a local because removal needs the same function value that
    // was added; each call to note makes a new one. If removal failed, "never" would show up in
    // the notes.
    Run(R"(
        local piece = view.transform:Find("Piece"):GetComponent(UIDrag)
        piece:SetIsCanDrag(true)
        piece:ListenBeginDragCallback(note("begin"))
        piece:ListenEndDragCallback(note("end"))
        local silent = note("never")
        piece:ListenEndDragCallback(silent)
        piece:UnListenEndDragCallback(silent)
        view.transform:Find("Target"):GetComponent(UIDrag):ListenDropCallback(function(data, dragged)
            table.insert(notes, "drop " .. dragged.name .. " " .. tostring(data))
        end)
    )");

    // The touch starts at the middle of Piece, 160 + 100 = 260, and ends inside Target, which
    // spans x 30 to 90 and y 90 to 150.
    input.Add(TouchInput{0, TouchPhase::Began, {260, 120}}).NextFrame();
    for (const float x : {230.0f, 160.0f, 70.0f}) {
        input.Add(TouchInput{0, TouchPhase::Moved, {x, 125}}).NextFrame();
    }
    Play();
    // Checked while the finger is still down, since the canvas is there only during the drag.
    const Handle<Canvas> lifting = Find<Canvas>("Piece");
    ASSERT_TRUE(lifting);
    EXPECT_TRUE(lifting->IsOverrideSorting());
    EXPECT_EQ(lifting->GetSortingOrder(), 32767);
    EXPECT_EQ(PlaceOf("Piece"), (Vector3{70, 125, 0}));

    input.Add(TouchInput{0, TouchPhase::Ended, {70, 125}}).NextFrame();
    Play();
    // The drop is heard before the end of the drag, and its data is nil because the script sets
    // none.
    EXPECT_EQ(Eval<std::string>("take()"), "begin drop Piece nil end");
    EXPECT_EQ(PlaceOf("Piece"), (Vector3{260, 120, 0}));
    EXPECT_FALSE(Find<Canvas>("Piece"));
    EXPECT_EQ(logs.Count("OnBeginDrag"), 1);
    EXPECT_EQ(logs.Count("OnDrop"), 1);
    EXPECT_EQ(logs.Count("OnEndDrag"), 1);
}

TEST_F(DragTest, WhatAPieceDoesAtTheEndOfADragFollowsItsFlags) {
    Show({Element("Piece", {0, 0}, {40, 40}, R"(, {"class": "UIDrag"})")});
    const Handle<UIDrag> piece = Find<UIDrag>("Piece");
    const Handle<Transform> place = Find<Transform>("Piece");
    struct Case {
        const char* name;
        bool isCanDrag;
        bool isResumePos;
        Vector3 start;
        Vector3 end;
    };
    // With resuming on, a piece begun at (160, 120) returns there, but one begun at exactly (0, 0,
    // 0) stays at the drop point (30, 40).
    const Case cases[] = {
        {"put back", true, true, {160, 120, 0}, {160, 120, 0}},
        {"left where dropped", true, false, {160, 120, 0}, {30, 40, 0}},
        {"begun at the origin", true, true, {0, 0, 0}, {30, 40, 0}},
        {"not draggable", false, true, {160, 120, 0}, {160, 120, 0}},
    };
    for (const Case& test : cases) {
        // One piece serves all the cases, so both flags and the position are set anew each time,
        // before OnBeginDrag.
        piece->SetIsCanDrag(test.isCanDrag);
        piece->SetIsResumePos(test.isResumePos);
        place->SetPosition(test.start);
        PointerEventData pointer;
        pointer.position = {30, 40};
        piece->OnBeginDrag(pointer);
        // A canvas appears at the start only if dragging is allowed; after the end there is none
        // in either case.
        EXPECT_EQ(static_cast<bool>(Find<Canvas>("Piece")), test.isCanDrag) << test.name;
        piece->OnDrag(pointer);
        piece->OnEndDrag(pointer);
        Step();
        EXPECT_EQ(place->GetPosition(), test.end) << test.name;
        EXPECT_FALSE(Find<Canvas>("Piece")) << test.name;
    }
}

TEST_F(DragTest, ADropFromAnElementThatCannotBeDraggedIsNotHeard) {
    Show({Element("Target", {0, 0}, {60, 60}, R"(, {"class": "UIDrag", "isCanDrop": true})"),
          Element("Plain", {0, 0}, {10, 10})});
    Run(R"(view.transform:Find("Target"):GetComponent(UIDrag):ListenDropCallback(note("drop")))");
    PointerEventData pointer;
    // Plain has an Image but no UIDrag. Calling OnDrop directly tests the target's own check,
    // without a drag that Plain could not begin.
    pointer.pointerDrag = Find<Transform>("Plain")->GetGameObject();
    Find<UIDrag>("Target")->OnDrop(pointer);
    EXPECT_EQ(Eval<std::string>("take()"), "");
    EXPECT_EQ(logs.Count("OnDrop"), 0);
}

TEST_F(DragTest, APassDragHandsTheWholeDragToTheListenerBelow) {
    // Glass comes last and covers Pad exactly, so the pointer meets Glass first and Pad hears only
    // what is handed down.
    Show({Element("Pad", {0, 0}, {200, 200}, R"(, {"class": "EventTriggerListener"})"),
          Element("Glass", {0, 0}, {200, 200}, R"(, {"class": "PassDragEvent"})")});
    Run(R"(
        local pad = view.transform:Find("Pad"):GetComponent(Korbelt.EventTriggerListener)
        pad:AddBeginDragListener(note("begin"))
        pad:AddDragListener(function(data) table.insert(notes, "drag" .. math.floor(data.position.x)) end)
        pad:AddEndDragListener(note("end"))
        pad:AddPointerDownListener(note("down"))
    )");
    // Two steps over 120 pixels give moves at x 160 and 220. The press is not passed on, so "down"
    // is missing from the notes.
    input.Drag({100, 120}, {220, 120}, 2);
    Play();
    EXPECT_EQ(Eval<std::string>("take()"), "begin drag160 drag220 end");
}

/// A button below overlays that let a click through.
class PenetrateTest : public DragTest {
protected:
    void ShowOverlays(int count) {
        // The button goes first to lie beneath every overlay; each overlay, at 300 by 200, covers
        // it whole.
        std::vector<std::string> elements{Element("Button", {0, 0}, {100, 100}, R"(, {"class": "Button"})")};
        for (int overlay = 0; overlay < count; ++overlay) {
            elements.push_back(
                Element(Format("Overlay{0}", overlay), {0, 0}, {300, 200}, R"(, {"class": "PenetratEvent"})"));
        }
        Show(elements);
        Run(R"(view.transform:Find("Button"):GetComponent(Vellum.Button).onClick:AddListener(note("click")))");
    }
};

TEST_F(PenetrateTest, AClickOnAnOverlayReachesTheButtonBelowAsASubmitAndAClick) {
    ShowOverlays(1);
    input.Click({160, 120});
    Play();
    // A single click gives two notes, as the submit and the click each fire onClick.
    EXPECT_EQ(Eval<std::string>("take()"), "click click");

    // Beside the button the overlay has nothing below it.
    input.Click({20, 20});
    Play();
    EXPECT_EQ(Eval<std::string>("take()"), "");
}

TEST_F(PenetrateTest, TheLowerOfTwoStackedOverlaysPicksItselfAndStopsWithoutRecursion) {
    ShowOverlays(2);
    input.Click({160, 120});
    Play();
    // One more overlay than in the test above turns two notes into none: the button gets neither
    // the submit nor the click.
    EXPECT_EQ(Eval<std::string>("take()"), "");
}

}  // namespace
}  // namespace Lightfoot
