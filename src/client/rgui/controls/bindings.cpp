/*
 * Gives scripts their view of RGUI's controls by tying script names to C++ members, or to small
 * wrappers where a member's own shape does not suit a script call. BindRGUIControls runs the
 * binding functions one after another; the helpers beside them supply the wrappers and build the
 * tweens. No state is kept here: a bound method works on the control that it is called on. Values
 * that follow a method's function are the defaults of its last parameters. A base class is
 * registered before the classes that name it, and tweens are added to classes that are already
 * registered.
 */
#include "client/rgui/controls/bindings.h"

#include "client/rgui/controls/fields/registration.h"
#include "client/rgui/controls/input/rgui_clickables.h"
#include "client/rgui/controls/input/rgui_event_trigger.h"
#include "client/rgui/controls/input/rgui_joystick.h"
#include "client/rgui/controls/layout/rgui_adapters.h"
#include "client/rgui/controls/layout/rgui_layout_element.h"
#include "client/rgui/controls/layout/rgui_layout_group.h"
#include "client/rgui/controls/scrolling/bindings.h"
#include "client/rgui/controls/selectables/rgui_button.h"
#include "client/rgui/controls/selectables/rgui_slider.h"
#include "client/rgui/controls/selectables/rgui_toggle.h"
#include "client/rgui/controls/tweens/rgui_tweens.h"
#include "client/rgui/graphics/images/rgui_raw_image.h"
#include "client/rgui/graphics/text/modifiers/rgui_shadow.h"
#include "client/rgui/graphics/text/rgui_text.h"
#include "script/engine/events_by_kind_bindings.h"
#include "script/engine/joystick_bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {

/// Scripts get the data as the class that it is.
template <>
struct ScriptConvert<RGUIEventTrigger::EventData> {
    // The variant has no script type of its own; by this constant it passes for BaseEventData.
    static constexpr ScriptType kType = ScriptConvert<BaseEventData>::kType;

    // The alternative that the variant then holds follows from the type that this read returns,
    // fixed at compile time, and not from the class of the object that the script passed.
    static RGUIEventTrigger::EventData Read(ScriptStack& stack, int index) { return stack.Read<BaseEventData>(index); }
    static void Push(ScriptStack& stack, const RGUIEventTrigger::EventData& data) {
        // The visitor is instantiated for each alternative, so a value is pushed by its own type
        // and a script sees the members of that class, not just those of the base.
        std::visit([&](const auto& value) { stack.Push(value); }, data);
    }
};

namespace {

using Completion = std::function<void()>;

/// A method with which a script lets go of a control before its node is released.
template <class Control, class... Args>
auto Releasing(Event<Args...> Control::* event) {
    // Only the pointer to the event member is captured, so one wrapper serves every instance.
    // Control is deduced from the class that declares the event: were the event inherited, Control
    // would be the base, and Release would be looked up there.
    return [event](Control& control) {
        // Release runs first, so the two steps after it have the last word on the flag and the
        // listeners.
        control.Release();
        // The flag is set whatever it was before: a control that a script had switched off comes
        // out of this switched on.
        control.interactable = true;
        (control.*event).Clear();
    };
}

/// A method with which scripts hand an event on to another trigger.
template <class Data>
auto Forwarding(void (RGUIEventTrigger::*handler)(Data&)) {
    // The handlers take a reference that is not const, which a temporary cannot bind to. Taking
    // the data by value gives the call a named object; if the handler assigns to its parameter,
    // only this copy changes. Data is deduced from the handler, so a script must pass the kind of
    // data that the handler expects.
    return [handler](RGUIEventTrigger& trigger, Data data) { (trigger.*handler)(data); };
}

void BindTriggers(ScriptRegistry& registry) {
    using Entry = RGUIEventTrigger::Entry;
    using Listener = RGUIEventTriggerListener;

    // Entries are no components, so scripts make them through New. The shared pointer keeps an
    // entry alive for as long as any owner holds it.
    registry.Class<Entry>("RGUIEventTrigger.Entry")
        .Describe("One entry of an event trigger: the kind of event and what it calls.")
        .Static("New", [] { return std::make_shared<Entry>(); })
        .Describe("a new entry for PointerEnter without listeners.")
        .Field("eventID", &Entry::eventID)
        .Describe("the kind of event that runs it.")
        .Event("callback", &Entry::callback)
        .Describe("raised with the event's data, of the class that its kind has.");
    registry.Class<RGUIEventTrigger, RGUICom>("RGUIEventTrigger")
        .Describe("Takes every kind of interface event on its node, and runs the entries of that kind.")
        .Field("triggers", &RGUIEventTrigger::triggers)
        .Describe("the entries; those that a callback adds wait for the next event.")
        .Method("OnBeginDrag", Forwarding(&RGUIEventTrigger::OnBeginDrag))
        .Describe("hands on the start of a drag, as if it had reached this node.")
        .Method("OnDrag", Forwarding(&RGUIEventTrigger::OnDrag))
        .Describe("hands on a move of a drag, as if it had reached this node.")
        .Method("OnEndDrag", Forwarding(&RGUIEventTrigger::OnEndDrag))
        .Describe("hands on the end of a drag, as if it had reached this node.")
        .Method("OnDrop", Forwarding(&RGUIEventTrigger::OnDrop))
        .Describe("hands on a drop, as if it had reached this node.")
        .Method("OnCancel", Forwarding(&RGUIEventTrigger::OnCancel))
        .Describe("hands on a cancel, as if it had reached this node.");
    // The helper receives the class as registered so far and adds the events by kind to it.
    // Because the listener names RGUIEventTrigger as its base, the entries and the forwarding
    // methods above belong to it as well. Its own Release is bound instead of the Releasing
    // wrapper, which clears a single event and needs an interactable flag.
    BindKindListeners(registry.Class<Listener, RGUIEventTrigger>("RGUIEventTriggerListener")
                          .Describe("The trigger that templates carry: an event for each kind but scroll, submit and "
                                    "potential drag, which still go through the entries.")
                          .Method("Release", &Listener::Release)
                          .Describe("drops every listener and entry."));
}

void BindWorldInput(ScriptRegistry& registry) {
    registry.Class<RGUIClickableObject, RGUICom>("RGUIClickableObject")
        .Describe("An object of the world that can be tapped, on any of the parts that name it as their owner.")
        .Method("SetClickListener", &RGUIClickableObject::SetClickListener)
        .Describe("makes a function the only one called when the object is tapped.")
        .Method("SetClickable", &RGUIClickableObject::SetClickable)
        .Describe("switches the colliders of all its parts on or off, also of those that come later.");
    // Instance can be nil, so a script has to test it before it listens. It must also keep what
    // ListenClickGround returns: the function that it passed in is not what UnlistenClickGround
    // takes.
    registry.Class<RGUIClickManager, RGUICom>("RGUIClickManager")
        .Describe(
            "Casts each simple tap from the camera on its node: at the clickable objects, and if none is hit, at the "
            "ground.")
        .StaticProperty("Instance", &RGUIClickManager::GetInstance)
        .Describe("the manager that awoke last, while it lives, or nil.")
        .Method("ListenClickGround", &RGUIClickManager::ListenClickGround)
        .Describe(
            "adds a function called with the ray's hit when a tap hits the ground, and returns what "
            "UnlistenClickGround takes.")
        .Method("UnlistenClickGround", &RGUIClickManager::UnlistenClickGround)
        .Describe("removes a function that ListenClickGround returned.");
    // The members come from the shared joystick helper, so a change there reaches every class that
    // is passed to it, not this stick alone.
    BindJoystickMembers(registry.Class<RGUIUIJoystick, RGUICom>("RGUIUIJoystick")
                            .Describe("The movement stick of RGUI, which follows one finger and reports the thumb's "
                                      "offset without a dead zone and unnormalised."));
}

void BindButtons(ScriptRegistry& registry) {
    // The base for the button, toggle, slider, input field and dropdown, which is why it is
    // registered before them. Its interactable is the same field that the Releasing wrapper sets
    // back to true.
    registry.Class<RGUISelectable, RGUICom>("RGUISelectable")
        .Describe(
            "The base of RGUI's interactive controls: pointer and selection events stop at its node, but it has no "
            "transitions and no navigation.")
        .Field("interactable", &RGUISelectable::interactable)
        .Describe("the control's own switch for input.")
        .Method("Select", &RGUISelectable::Select)
        .Describe("does nothing: RGUI controls have no selection.");
    // Two script names lead to one method. A script that calls AddClickListener with f and then
    // with g is left with g alone, unlike the toggle's AddValueChangedListener, which keeps both.
    registry.Class<RGUIButton, RGUISelectable>("RGUIButton")
        .Describe("A control that is clicked, or submitted while it is selected.")
        .Method("Release", Releasing(&RGUIButton::onClickEvent))
        .Describe(
            "lets go of the button before its node is released: removes its listeners and makes it interactable again.")
        .Method("AddClickListener", &RGUIButton::SetClickListener)
        .Describe("makes a function the button's only click listener, removing all others.")
        .Method("SetClickListener", &RGUIButton::SetClickListener)
        .Describe("the same as AddClickListener.");

    // The wrapper spells out both parameters, so that the default of true in the registration
    // below lands on sendCallback.
    const auto onToggleOn = [](RGUIToggleGroup& group, RGUIToggle* toggle, bool sendCallback) {
        group.OnToggleOn(toggle, sendCallback);
    };
    // In a group of A, B and C, OnToggleOn with B switches A and C off, and their listeners hear
    // of it; with false as the last argument they change silently. The allowSwitchOff rule is
    // bound for reading only, so scripts can ask for it but not change it.
    registry.Class<RGUIToggleGroup, RGUICom>("RGUIToggleGroup")
        .Describe(
            "Makes its toggles exclude each other; after each enabling it repairs their state once, before the next "
            "drawing.")
        .ReadOnlyField("isAllowSwitchOff", &RGUIToggleGroup::allowSwitchOff)
        .Describe("whether all its toggles may be off; otherwise one always stays on.")
        .Method("SetIsAutoSelect", &RGUIToggleGroup::SetIsAutoSelect)
        .Describe("whether the group repairs its toggles' state after each enabling; true by default.")
        .Method("OnPreWillRenderCanvases", &RGUIToggleGroup::OnPreWillRenderCanvases)
        .Describe(
            "repairs the toggles' state now, as the group otherwise does once before the next drawing after an "
            "enabling; nothing while auto-select is off.")
        .Method("OnToggleOn", onToggleOn, true)
        .Describe(
            "switches every toggle of the group but the one given off, telling their listeners unless the last "
            "argument is false.");
    // Release, onValueChanged and AddValueChangedListener all work on the one valueChangedEvent,
    // so a release also drops the listeners that were added through either of the other two. The
    // setter of isOn is wrapped to take the value alone, as a property assignment supplies nothing
    // else.
    registry.Class<RGUIToggle, RGUISelectable>("RGUIToggle")
        .Describe(
            "An on/off control that shows its state by a check mark, by nodes that it switches and by an animator's "
            "parameter.")
        .Method("Release", Releasing(&RGUIToggle::valueChangedEvent))
        .Describe(
            "lets go of the toggle before its node is released: removes its listeners and makes it interactable again.")
        .Property("isOn", &RGUIToggle::GetIsOn, [](RGUIToggle& toggle, bool value) { toggle.SetIsOn(value); })
        .Describe(
            "whether it is on; setting it raises onValueChanged when that changes it, and may switch the others of its "
            "group off.")
        .Property("group", &RGUIToggle::GetGroup, &RGUIToggle::SetToggleGroup)
        .Describe("the group whose toggles exclude each other, or nil.")
        .Event("onValueChanged", &RGUIToggle::valueChangedEvent)
        .Describe("raised with the new state whenever it changes.")
        .Method("AddValueChangedListener", AddingTo<RGUIToggle>(&RGUIToggle::valueChangedEvent))
        .Describe("adds a function called with the new state.")
        .Method("AddClickListener", &RGUIToggle::AddClickListener)
        .Describe(
            "replaces every listener with one that hears only of changes to on, and not of those that it causes "
            "itself.");
}

// The single way in for the value: the script property and both tweens use it, so a tween's steps
// are clamped and raise onValueChanged just as an assignment does. A listener therefore hears many
// changes during one tween, not only the last.
void SetSliderValue(RGUISlider& slider, float value) {
    slider.SetValue(value);
}

// The getter lets the tween take its start from the slider, so only the end is given. With
// snapping, an end of 7.4 arrives as 7.
Tween TweenValue(RGUISlider& slider, float end, float duration, bool snapping) {
    return RGUITweens::To(slider, &RGUISlider::GetValue, SetSliderValue, end, duration).SetSnapping(snapping);
}

// The ends are not checked against the bounds; the setter clamps each step instead. On a slider
// from 0 to 10, a run from 0 to 20 over 2 seconds reaches 10 after 1 second and stands there for
// the other, and the completion still waits for the full 2 seconds.
Tween DoValueLiner(RGUISlider& slider, float from, float to, float duration, Completion complete, bool fromNow) {
    // With fromNow the given start is ignored and the value is read at the time of this call. The
    // duration is not shortened to match: from 0 to 10 over 3 seconds, with the slider at 4,
    // covers the remaining 6 in the same 3 seconds, at 2 a second.
    const float start = fromNow ? slider.GetValue() : from;
    return RGUITweens::FromTo(slider, SetSliderValue, start, to, duration, std::move(complete)).SetEase(Ease::Linear);
}

void BindSlider(ScriptRegistry& registry) {
    // Since setting the value clamps it, the order of assignments matters. With bounds of 0 and 1,
    // a value of 80 is cut to 1, and raising maxValue to 100 afterwards does not bring the 80
    // back; set the bounds first.
    registry.Class<RGUISlider, RGUISelectable>("RGUISlider")
        .Describe(
            "A value between two bounds, changed by pressing and dragging; its fill and handle follow in the next "
            "update or layout pass.")
        .Method("Release", Releasing(&RGUISlider::valueChangedEvent))
        .Describe(
            "lets go of the slider before its node is released: removes its listeners and makes it interactable again.")
        .Property("value", &RGUISlider::GetValue, SetSliderValue)
        .Describe("the value; setting it clamps it to the bounds and raises onValueChanged if it changed.")
        .Property("minValue", &RGUISlider::GetMinValue, &RGUISlider::SetMinValue)
        .Describe("the lower bound.")
        .Property("maxValue", &RGUISlider::GetMaxValue, &RGUISlider::SetMaxValue)
        .Describe("the upper bound.")
        .Event("onValueChanged", &RGUISlider::valueChangedEvent)
        .Describe("raised with the new value whenever it changes.")
        .Method("TweenValue", TweenValue, false)
        .Describe(
            "a tween of the value to an end over a duration in seconds, rounded to whole numbers when snapping is "
            "true.")
        .Method("DoValueLiner", DoValueLiner, Completion(), false)
        .Describe(
            "a linear tween of the value from one number (or, when fromNow is true, from the present value) to another "
            "over a duration, then a function if given.");
}

// The accessors are template arguments, so each pair yields a plain function of its own with the
// same parameters for scripts. Both must belong to the same size, or the tween would start from
// one size and write another. Width and height move together: a side given as -1 ends up unset,
// not unchanged, so to leave a side alone a script passes its present value.
template <auto get, auto set>
Tween TweenSize(RGUILayoutElement& element, float width, float height, float duration, bool snapping) {
    return RGUITweens::To(element, get, set, Vector2{width, height}, duration).SetSnapping(snapping);
}

void BindLayoutComs(ScriptRegistry& registry) {
    using Element = RGUILayoutElement;

    registry.Class<Element, RGUICom>("RGUILayoutElement")
        .Describe(
            "Overrides the sizes that its node asks for, or excuses it from its parent's group; a negative size is not "
            "set.")
        .Property("minWidth", &Element::GetMinWidth, &Element::SetMinWidth)
        .Describe("the least width that the node asks of its group, in canvas units; -1 asks nothing.")
        .Property("minHeight", &Element::GetMinHeight, &Element::SetMinHeight)
        .Describe("the least height that the node asks of its group, in canvas units; -1 asks nothing.")
        .Property("preferredHeight", &Element::GetPreferredHeight, &Element::SetPreferredHeight)
        .Describe("the height that the node would like from its group, in canvas units; -1 asks nothing.")
        .Method("TweenMinSize", &TweenSize<&Element::GetMinSize, &Element::SetMinSize>, false)
        .Describe(
            "a tween of the minimum width and height to the given values over a duration in seconds, rounded to whole "
            "units when snapping is true.")
        .Method("TweenPreferredSize", &TweenSize<&Element::GetPreferredSize, &Element::SetPreferredSize>, false)
        .Describe(
            "a tween of the preferred width and height to the given values over a duration in seconds, rounded when "
            "snapping.")
        .Method("TweenFlexibleSize", &TweenSize<&Element::GetFlexibleSize, &Element::SetFlexibleSize>, false)
        .Describe(
            "a tween of the flexible width and height, shares of the spare room, to the given values over a duration "
            "in seconds.");
    // The two totals are kept by axis, 0 for width and 1 for height. Neither property has a
    // setter, as both are results of a layout pass, and they stay at the old result until the next
    // one.
    registry.Class<RGUILayoutGroup, RGUICom>("RGUILayoutGroup")
        .Describe(
            "The base of RGUI's layout groups, which work in the node tree's passes; a change to a setting shows when "
            "the node is next dirty.")
        .Property("preferredWidth", [](RGUILayoutGroup& group) { return group.totals[0].preferredSize; })
        .Describe("the width that the group asks for to hold its children, in canvas units, as of its last layout.")
        .Property("preferredHeight", [](RGUILayoutGroup& group) { return group.totals[1].preferredSize; })
        .Describe("the height that the group asks for to hold its children, in canvas units, as of its last layout.");
    // The settings are members of DirectionLayout and are bound as plain fields. Writing one runs
    // no setter, so nothing marks the node dirty, and a script sees no change until something else
    // does.
    registry.Class<RGUIDirectionLayoutGroup, RGUILayoutGroup>("RGUIDirectionLayoutGroup")
        .Describe("Lines its children up in a row or a column.")
        .Field("spacing", &DirectionLayout::spacing)
        .Describe("the gap between neighbouring children, in canvas units.")
        .Field("childControlWidth", &DirectionLayout::childControlWidth)
        .Describe("whether the group sets its children's widths to what they ask for, rather than leaving them.")
        .Field("childControlHeight", &DirectionLayout::childControlHeight)
        .Describe("whether the group sets its children's heights to what they ask for, rather than leaving them.")
        .Field("childForceExpandWidth", &DirectionLayout::childForceExpandWidth)
        .Describe("whether every child shares the spare width, whatever flexible width it asks for.")
        .Field("childForceExpandHeight", &DirectionLayout::childForceExpandHeight)
        .Describe("whether every child shares the spare height, whatever flexible height it asks for.");
    // The constraint itself is not bound here, so constraintCount matters only on a grid whose
    // constraint already fixes its columns or rows.
    registry.Class<RGUIGridLayoutGroup, RGUILayoutGroup>("RGUIGridLayoutGroup")
        .Describe("Puts its children into cells of one size.")
        .Field("cellSize", &GridLayout::cellSize)
        .Describe("the size of every cell, in canvas units.")
        .Field("spacing", &GridLayout::spacing)
        .Describe("the gaps between columns and between rows, in canvas units.")
        .Field("constraintCount", &GridLayout::constraintCount)
        .Describe("the number of columns or rows that the grid keeps to, when its constraint fixes one.");
    registry.Class<RGUISafeAreaAdpater, RGUICom>("RGUISafeAreaAdpater")
        .Describe("Keeps its node inside the screen's safe area, which it asks the host for each time it is enabled.")
        .Static("Bind", &RGUISafeAreaAdpater::Bind)
        .Describe("the object's adapter; it gets nodes, and the adapter, if it lacks them.");
}

// Written against the common base, so that images and raw images share it. It writes all four
// channels: together with a TweenFade on the same image, both set alpha, and whichever steps last
// in a frame wins.
Tween TweenColor(RGUIGraphic& graphic, Color end, float duration) {
    return RGUITweens::To(graphic, &RGUIGraphic::GetColor, &RGUIGraphic::SetColor, end, duration);
}

Tween TweenFade(RGUIImage& image, float end, float duration) {
    const auto get = [](const RGUIImage& target) { return target.GetColor().a; };
    // The colour is read afresh at each step and only its alpha replaced, so other changes to it
    // survive. If a red image is fading to 0.5 and a script turns it blue halfway, it ends blue
    // with an alpha of 0.5.
    const auto set = [](RGUIImage& target, float alpha) { target.SetColor(target.GetColor().WithAlpha(alpha)); };
    return RGUITweens::To(image, get, set, end, duration);
}

Tween TweenFillAmount(RGUIImage& image, float end, float duration) {
    // The end is clamped before the tween is made, so the whole duration is spent on the way to a
    // fill that can be shown. An end of 1.5 becomes 1, and -0.2 becomes 0.
    return RGUITweens::To(image, &RGUIImage::GetFillAmount, &RGUIImage::SetFillAmount, Clamp01(end), duration);
}

// The ends are 64-bit integers, so a count such as 16777217, which a float cannot represent, is
// passed on exactly. The text is replaced at each step by bare digits without separators: 1234567
// shows as 1234567.
Tween DoNumberTo(RGUIText& text, int64_t from, int64_t to, float duration, Completion complete) {
    const auto show = [](RGUIText& label, int64_t value) { label.SetText(std::to_string(value)); };
    return RGUITweens::FromTo(text, show, from, to, duration, std::move(complete));
}

// The text serves only as the tween's target; the values go to the update function, which does the
// showing. The completion comes before the update in the parameters, so the two are easily
// swapped.
Tween DoFloatNumberTo(RGUIText& text, float from, float to, float duration, Completion complete,
                      std::function<void(float)> update) {
    const auto report = [update = std::move(update)](RGUIText&, float value) {
        // Calling an empty std::function throws, so a tween made without an update function just
        // runs through its time.
        if (update) {
            update(value);
        }
    };
    return RGUITweens::FromTo(text, report, from, to, duration, std::move(complete));
}

// Both ends are given, so no getter is needed, and what the shadow has at the time of the call
// plays no part. The same holds for DoEffectColor.
Tween DoEffectDistance(RGUIShadow& shadow, Vector2 from, Vector2 to, float duration, Completion complete) {
    return RGUITweens::FromTo(shadow, &RGUIShadow::SetEffectDistance, from, to, duration, std::move(complete));
}

Tween DoEffectColor(RGUIShadow& shadow, Color from, Color to, float duration, Completion complete) {
    return RGUITweens::FromTo(shadow, &RGUIShadow::SetEffectColor, from, to, duration, std::move(complete));
}

// Extend reopens a class instead of registering it, so RGUICom, the images, the text and the
// shadow must be in the registry by now.
void BindTweens(ScriptRegistry& registry) {
    registry.Extend<RGUICom>()
        .Method("TweenKill", &RGUITweens::TweenKill, false)
        .Describe(
            "kills the tweens of its node's object, finishing them first with true, and the number killed; those whose "
            "target is a component itself are missed.")
        .Method("TweenPlayForward", &RGUITweens::TweenPlayForward)
        .Describe(
            "plays the tweens of its node's object forward, and the number of them; those whose target is a component "
            "itself are missed.")
        .Method("TweenPlayBackwards", &RGUITweens::TweenPlayBackwards)
        .Describe(
            "plays the tweens of its node's object backward, and the number of them; those whose target is a component "
            "itself are missed.");
    // The fade and the fill are written for RGUIImage, so the raw image below gets the colour
    // tween alone.
    registry.Extend<RGUIImage>()
        .Method("TweenColor", TweenColor)
        .Describe("a tween of the colour to a value over a duration in seconds.")
        .Method("TweenFade", TweenFade)
        .Describe("a tween of the colour's alpha alone to a value over a duration in seconds.")
        .Method("TweenFillAmount", TweenFillAmount)
        .Describe("a tween of the fill amount to a value from 0 to 1 over a duration in seconds.");
    registry.Extend<RGUIRawImage>()
        .Method("TweenColor", TweenColor)
        .Describe("a tween of the colour to a value over a duration in seconds.");
    // DoNumberTo may be called without a completion. DoFloatNumberTo has no defaults, so its
    // completion and its update function are both part of the call.
    registry.Extend<RGUIText>()
        .Method("DoNumberTo", DoNumberTo, Completion())
        .Describe(
            "a tween that counts the text up or down in whole numbers from one value to another over a duration in "
            "seconds, then a function if given.")
        .Method("DoFloatNumberTo", DoFloatNumberTo)
        .Describe(
            "a tween of a number from one value to another over a duration in seconds, which calls the last function "
            "with each value and the one before it at the end; the text itself is left as it is.");
    registry.Extend<RGUIShadow>()
        .Method("DoEffectDistance", DoEffectDistance, Completion())
        .Describe(
            "a tween of the distance from one value to another over a duration in seconds, then a function if given.")
        .Method("DoEffectColor", DoEffectColor, Completion())
        .Describe(
            "a tween of the colour from one value to another over a duration in seconds, then a function if given.");
}

}  // namespace

// The order carries a dependency: BindButtons registers RGUISelectable, the base of the classes in
// BindRGUIFields and BindSlider, and so has to precede them.
void BindRGUIControls(ScriptRegistry& registry) {
    BindTriggers(registry);
    BindWorldInput(registry);
    BindButtons(registry);
    BindRGUIFields(registry);
    BindSlider(registry);
    BindLayoutComs(registry);
    BindRGUIScrolling(registry);
    BindTweens(registry);
}

}  // namespace Lightfoot
