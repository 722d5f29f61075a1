/*
 * Sends pointer input through stacked layers and checks which of them hears it, and calls a
 * listener component directly with each kind of event. The stacked tests build their view from
 * Layer strings with ShowLayers, click at one point that all layers cover, and read what the
 * scripts counted. The last test has a parent and a child that both listen, to show that an event
 * taken by the child does not reach the parent.
 */
#include "client/korbelt/event_trigger_listener.h"
#include "engine/ui/events/execute_events.h"
#include "tests/support/widget_test.h"

namespace Lightfoot {
namespace {

/// An object of the screen's size, that the pointer hits.
std::string Layer(std::string_view name, std::string_view components = {}) {
    // The doubled braces come out of Format as single ones. Extra components are pasted right
    // behind the Image entry, so the text has to begin with its own comma.
    return Format(
        R"({{"name": "{0}", "components": [{{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}},
                      {{"class": "Image"}}{1}]}})",
        name, components);
}

class EventsTest : public WidgetTest {
protected:
    /// The layers are listed from the bottom up, and fill the view.
    void ShowLayers(const std::vector<std::string>& layers) {
        std::string children;
        for (const std::string& layer : layers) {
            children += (children.empty() ? "" : ", ") + layer;
        }
        Start({{"ui/layers.prefab", Format(R"({{"components": [{{"class": "RectTransform", "anchorMin": [0, 0],
                                                  "anchorMax": [1, 1]}}], "children": [{0}]}})",
                                           children)}});
        Open("layers.prefab");
        // One layer has to be called Button and carry a Button component, as the click counter is
        // attached to it here.
        Run("clicks = 0; view.transform:Find('Button'):GetComponent(Vellum.Button).onClick:AddListener(function() "
            "clicks = clicks + 1 end)");
        // The canvas places new graphics, for the raycasts, as it draws them.
        Step();
    }
};

TEST_F(EventsTest, AClickThroughAPassReachesTheButtonBelowAsASubmitAndAClick) {
    ShowLayers(
        {Layer("Button", R"(, {"class": "Button"})"), Layer("Glass", R"(, {"class": "PassPointerClickEvent"})")});
    input.Click({100, 100});
    Play();
    // The button runs onClick once for the submit and once for the click, so a single press counts
    // two.
    EXPECT_EQ(Eval<int>("clicks"), 2);
}

TEST_F(EventsTest, TheLowerOfTwoStackedPassesPicksItselfAndStops) {
    ShowLayers({Layer("Button", R"(, {"class": "Button"})"), Layer("Lower", R"(, {"class": "PassPointerClickEvent"})"),
                Layer("Upper", R"(, {"class": "PassPointerClickEvent"})")});
    input.Click({100, 100});
    Play();
    // Upper hands the click to Lower, which picks itself instead of the button. A pass that went
    // on down the stack would give a count above zero.
    EXPECT_EQ(Eval<int>("clicks"), 0);
}

TEST_F(EventsTest, PressAndReleasePassesHandOnTheirKinds) {
    ShowLayers({Layer("Button", R"(, {"class": "Button"}, {"class": "EventTriggerListener"})"),
                Layer("Glass", R"(, {"class": "PassPointerDownEvent"}, {"class": "PassPointerUpEvent"})")});
    // The glass has passes for the press and the release but none for the click, so the listener
    // must hear the first two, in that order, and never "click".
    Run(R"(
        seen = {}
        local listener = view.transform:Find("Button"):GetComponent(Korbelt.EventTriggerListener)
        listener.PointerDownEvent:AddListener(function() seen[#seen + 1] = "down" end)
        listener.PointerUpEvent:AddListener(function() seen[#seen + 1] = "up" end)
        listener.PointerClickEvent:AddListener(function() seen[#seen + 1] = "click" end)
    )");
    input.Click({100, 100});
    Play();
    Run("assert(table.concat(seen, ' ') == 'down up', table.concat(seen, ' '))");
}

TEST_F(EventsTest, ListenerCallbacksFromScriptsHearEveryKindAndNothingBubblesPastIt) {
    Start({{"ui/listener.prefab", R"({"components": [{"class": "RectTransform"}, {"class": "EventTriggerListener"}],
                                      "children": [{"name": "Child", "components": [{"class": "RectTransform"},
                                                    {"class": "EventTriggerListener"}]}]})"}});
    Open("listener.prefab");
    Run(R"(
        heard, parentHeard = {}, 0
        local listener = view.transform:Find("Child"):GetComponent(Korbelt.EventTriggerListener)
        for _, name in ipairs({"BeginDrag", "Cancel", "Drag", "Drop", "EndDrag", "PointerClick", "PointerDown",
                               "PointerEnter", "PointerExit", "PointerUp", "Select", "Deselect", "UpdateSelected",
                               "Move"}) do
            listener[name .. "Event"]:AddListener(function(data) heard[name] = (heard[name] or 0) + 1 end)
            view:GetComponent(Korbelt.EventTriggerListener)[name .. "Event"]:AddListener(function()
                parentHeard = parentHeard + 1
            end)
        end
        listener.DragEvent:AddListener(function(data) heard.dragTwice = data.position.x end)
    )");
    const Handle<GameObject> child = view->GetTransform()->Find("Child")->GetGameObject();
    PointerEventData pointer;
    // The script's second drag callback stores this x, which shows that the pointer data arrives
    // and that one event can hold two callbacks.
    pointer.position = {7, 0};
    AxisEventData axis;
    BaseEventData base;
    // Casting the counter to the type relies on the enum's values running from 0 without gaps.
    for (int kind = 0; kind < CountOf(EnumInfoOf<EventTriggerType>().GetMembers()); ++kind) {
        const auto type = static_cast<EventTriggerType>(kind);
        const bool needsAxis = type == EventTriggerType::Move;
        const bool needsBase = type == EventTriggerType::Cancel || type == EventTriggerType::Select ||
                               type == EventTriggerType::Deselect || type == EventTriggerType::UpdateSelected ||
                               type == EventTriggerType::Submit;
        // The kinds that take axis or base data go straight to the child. The pointer kinds start
        // at the child and may climb to its parents, so there the returned object tells who took
        // the event.
        const Handle<GameObject> reached = needsAxis   ? (ExecuteEvents::Execute(child, type, axis), child)
                                           : needsBase ? (ExecuteEvents::Execute(child, type, base), child)
                                                       : ExecuteEvents::ExecuteHierarchy(child, type, pointer);
        EXPECT_EQ(reached, child) << EnumName(type);
    }
    // The entry dragTwice holds a position and not a count, so the loop leaves it out of the 14
    // kinds.
    Run(R"(
        local count = 0
        for name, times in pairs(heard) do
            if name ~= "dragTwice" then
                assert(times == 1, name)
                count = count + 1
            end
        end
        assert(count == 14 and heard.dragTwice == 7 and parentHeard == 0, count)
    )");
}

}  // namespace
}  // namespace Lightfoot
