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
#include "script/script_registry.h"

namespace Lightfoot {

/// Scripts get the data as the class that it is.
template <>
struct ScriptConvert<RGUIEventTrigger::EventData> {
    static constexpr ScriptType kType = ScriptConvert<BaseEventData>::kType;

    static RGUIEventTrigger::EventData Read(ScriptStack& stack, int index) { return stack.Read<BaseEventData>(index); }
    static void Push(ScriptStack& stack, const RGUIEventTrigger::EventData& data) {
        std::visit([&](const auto& value) { stack.Push(value); }, data);
    }
};

namespace {

using Completion = std::function<void()>;

/// A method that adds a listener to one of the component's events.
template <class Com, class Owner, class... Args>
auto AddingTo(Event<Args...> Owner::* event) {
    return [event](Com& com, Delegate<void(Args...)> listener) { (com.*event).Add(std::move(listener)); };
}

/// A method with which a script lets go of a control before its node is released.
template <class Control, class... Args>
auto Releasing(Event<Args...> Control::* event) {
    return [event](Control& control) {
        control.Release();
        control.interactable = true;
        (control.*event).Clear();
    };
}

/// A method with which scripts hand an event on to another trigger.
template <class Data>
auto Forwarding(void (RGUIEventTrigger::*handler)(Data&)) {
    return [handler](RGUIEventTrigger& trigger, Data data) { (trigger.*handler)(data); };
}

void BindTriggers(ScriptRegistry& registry) {
    using Entry = RGUIEventTrigger::Entry;
    using Listener = RGUIEventTriggerListener;

    registry.Class<Entry>("RGUIEventTrigger.Entry")
        .Static("New", [] { return std::make_shared<Entry>(); })
        .Field("eventID", &Entry::eventID)
        .Event("callback", &Entry::callback);
    registry.Class<RGUIEventTrigger, RGUICom>("RGUIEventTrigger")
        .Field("triggers", &RGUIEventTrigger::triggers)
        .Method("OnBeginDrag", Forwarding(&RGUIEventTrigger::OnBeginDrag))
        .Method("OnDrag", Forwarding(&RGUIEventTrigger::OnDrag))
        .Method("OnEndDrag", Forwarding(&RGUIEventTrigger::OnEndDrag))
        .Method("OnDrop", Forwarding(&RGUIEventTrigger::OnDrop))
        .Method("OnCancel", Forwarding(&RGUIEventTrigger::OnCancel));
    registry.Class<Listener, RGUIEventTrigger>("RGUIEventTriggerListener")
        .Method("Release", &Listener::Release)
        .Method("AddBeginDragListener", AddingTo<Listener>(&Listener::BeginDragEvent))
        .Method("AddDragListener", AddingTo<Listener>(&Listener::DragEvent))
        .Method("AddDropListener", AddingTo<Listener>(&Listener::DropEvent))
        .Method("AddEndDragListener", AddingTo<Listener>(&Listener::EndDragEvent))
        .Method("AddMoveListener", AddingTo<Listener>(&Listener::MoveEvent))
        .Method("AddPointerClickListener", AddingTo<Listener>(&Listener::PointerClickEvent))
        .Method("AddPointerDownListener", AddingTo<Listener>(&Listener::PointerDownEvent))
        .Method("AddPointerEnterListener", AddingTo<Listener>(&Listener::PointerEnterEvent))
        .Method("AddPointerExitListener", AddingTo<Listener>(&Listener::PointerExitEvent))
        .Method("AddPointerUpListener", AddingTo<Listener>(&Listener::PointerUpEvent));
}

void BindWorldInput(ScriptRegistry& registry) {
    using Stick = RGUIUIJoystick;

    registry.Class<RGUIClickableObject, RGUICom>("RGUIClickableObject")
        .Method("SetClickListener", &RGUIClickableObject::SetClickListener)
        .Method("SetClickable", &RGUIClickableObject::SetClickable);
    registry.Class<RGUIClickManager, RGUICom>("RGUIClickManager")
        .StaticProperty("Instance", &RGUIClickManager::GetInstance)
        .Method("ListenClickGround", &RGUIClickManager::ListenClickGround)
        .Method("UnlistenClickGround", &RGUIClickManager::UnlistenClickGround);
    registry.Class<Stick, RGUICom>("RGUIUIJoystick")
        .Method("AddDragBeginListener", AddingTo<Stick>(&Stick::OnDragBegin))
        .Method("AddDragUpdateListener", AddingTo<Stick>(&Stick::OnDragUpdate))
        .Method("AddDragEndListener", AddingTo<Stick>(&Stick::OnDragEnd))
        .Method("AddIsTouchedListener", AddingTo<Stick>(&Stick::OnIsTouched))
        .Method("IsRaycastHitAny", &Stick::IsRaycastHitAny)
        .Method("SetDynamicRange", &Stick::SetDynamicRange);
}

void BindButtons(ScriptRegistry& registry) {
    registry.Class<RGUISelectable, RGUICom>("RGUISelectable")
        .Field("interactable", &RGUISelectable::interactable)
        .Method("Select", &RGUISelectable::Select);
    registry.Class<RGUIButton, RGUISelectable>("RGUIButton")
        .Method("Release", Releasing(&RGUIButton::onClickEvent))
        .Method("AddClickListener", &RGUIButton::SetClickListener)
        .Method("SetClickListener", &RGUIButton::SetClickListener);

    const auto onToggleOn = [](RGUIToggleGroup& group, RGUIToggle* toggle, bool sendCallback) {
        group.OnToggleOn(toggle, sendCallback);
    };
    registry.Class<RGUIToggleGroup, RGUICom>("RGUIToggleGroup")
        .ReadOnlyField("isAllowSwitchOff", &RGUIToggleGroup::allowSwitchOff)
        .Method("SetIsAutoSelect", &RGUIToggleGroup::SetIsAutoSelect)
        .Method("OnPreWillRenderCanvases", &RGUIToggleGroup::OnPreWillRenderCanvases)
        .Method("OnToggleOn", onToggleOn, true);
    registry.Class<RGUIToggle, RGUISelectable>("RGUIToggle")
        .Method("Release", Releasing(&RGUIToggle::valueChangedEvent))
        .Property("isOn", &RGUIToggle::GetIsOn, [](RGUIToggle& toggle, bool value) { toggle.SetIsOn(value); })
        .Property("group", &RGUIToggle::GetGroup, &RGUIToggle::SetToggleGroup)
        .Event("onValueChanged", &RGUIToggle::valueChangedEvent)
        .Method("AddValueChangedListener", AddingTo<RGUIToggle>(&RGUIToggle::valueChangedEvent))
        .Method("AddClickListener", &RGUIToggle::AddClickListener);
}

void SetSliderValue(RGUISlider& slider, float value) {
    slider.SetValue(value);
}

Tween TweenValue(RGUISlider& slider, float end, float duration, bool snapping) {
    return RGUITweens::To(slider, &RGUISlider::GetValue, SetSliderValue, end, duration).SetSnapping(snapping);
}

Tween DoValueLiner(RGUISlider& slider, float from, float to, float duration, Completion complete, bool fromNow) {
    const float start = fromNow ? slider.GetValue() : from;
    return RGUITweens::FromTo(slider, SetSliderValue, start, to, duration, std::move(complete)).SetEase(Ease::Linear);
}

void BindSlider(ScriptRegistry& registry) {
    registry.Class<RGUISlider, RGUISelectable>("RGUISlider")
        .Method("Release", Releasing(&RGUISlider::valueChangedEvent))
        .Property("value", &RGUISlider::GetValue, SetSliderValue)
        .Property("minValue", &RGUISlider::GetMinValue, &RGUISlider::SetMinValue)
        .Property("maxValue", &RGUISlider::GetMaxValue, &RGUISlider::SetMaxValue)
        .Event("onValueChanged", &RGUISlider::valueChangedEvent)
        .Method("TweenValue", TweenValue, false)
        .Method("DoValueLiner", DoValueLiner, Completion(), false);
}

template <auto get, auto set>
Tween TweenSize(RGUILayoutElement& element, float width, float height, float duration, bool snapping) {
    return RGUITweens::To(element, get, set, Vector2{width, height}, duration).SetSnapping(snapping);
}

void BindLayoutComs(ScriptRegistry& registry) {
    using Element = RGUILayoutElement;

    registry.Class<Element, RGUICom>("RGUILayoutElement")
        .Property("minWidth", &Element::GetMinWidth, &Element::SetMinWidth)
        .Property("minHeight", &Element::GetMinHeight, &Element::SetMinHeight)
        .Property("preferredHeight", &Element::GetPreferredHeight, &Element::SetPreferredHeight)
        .Method("TweenMinSize", &TweenSize<&Element::GetMinSize, &Element::SetMinSize>, false)
        .Method("TweenPreferredSize", &TweenSize<&Element::GetPreferredSize, &Element::SetPreferredSize>, false)
        .Method("TweenFlexibleSize", &TweenSize<&Element::GetFlexibleSize, &Element::SetFlexibleSize>, false);
    registry.Class<RGUILayoutGroup, RGUICom>("RGUILayoutGroup")
        .Property("preferredWidth", [](RGUILayoutGroup& group) { return group.totals[0].preferredSize; })
        .Property("preferredHeight", [](RGUILayoutGroup& group) { return group.totals[1].preferredSize; });
    registry.Class<RGUIDirectionLayoutGroup, RGUILayoutGroup>("RGUIDirectionLayoutGroup")
        .Field("spacing", &DirectionLayout::spacing)
        .Field("childControlWidth", &DirectionLayout::childControlWidth)
        .Field("childControlHeight", &DirectionLayout::childControlHeight)
        .Field("childForceExpandWidth", &DirectionLayout::childForceExpandWidth)
        .Field("childForceExpandHeight", &DirectionLayout::childForceExpandHeight);
    registry.Class<RGUIGridLayoutGroup, RGUILayoutGroup>("RGUIGridLayoutGroup")
        .Field("cellSize", &GridLayout::cellSize)
        .Field("spacing", &GridLayout::spacing)
        .Field("constraintCount", &GridLayout::constraintCount);
    registry.Class<RGUISafeAreaAdpater, RGUICom>("RGUISafeAreaAdpater").Static("Bind", &RGUISafeAreaAdpater::Bind);
}

Tween TweenColor(RGUIGraphic& graphic, Color end, float duration) {
    return RGUITweens::To(graphic, &RGUIGraphic::GetColor, &RGUIGraphic::SetColor, end, duration);
}

Tween TweenFade(RGUIImage& image, float end, float duration) {
    const auto get = [](const RGUIImage& target) { return target.GetColor().a; };
    const auto set = [](RGUIImage& target, float alpha) { target.SetColor(target.GetColor().WithAlpha(alpha)); };
    return RGUITweens::To(image, get, set, end, duration);
}

Tween TweenFillAmount(RGUIImage& image, float end, float duration) {
    return RGUITweens::To(image, &RGUIImage::GetFillAmount, &RGUIImage::SetFillAmount, Clamp01(end), duration);
}

Tween DoNumberTo(RGUIText& text, int64_t from, int64_t to, float duration, Completion complete) {
    const auto show = [](RGUIText& label, int64_t value) { label.SetText(std::to_string(value)); };
    return RGUITweens::FromTo(text, show, from, to, duration, std::move(complete));
}

Tween DoFloatNumberTo(RGUIText& text, float from, float to, float duration, Completion complete,
                      std::function<void(float)> update) {
    const auto report = [update = std::move(update)](RGUIText&, float value) {
        if (update) {
            update(value);
        }
    };
    return RGUITweens::FromTo(text, report, from, to, duration, std::move(complete));
}

Tween DoEffectDistance(RGUIShadow& shadow, Vector2 from, Vector2 to, float duration, Completion complete) {
    return RGUITweens::FromTo(shadow, &RGUIShadow::SetEffectDistance, from, to, duration, std::move(complete));
}

Tween DoEffectColor(RGUIShadow& shadow, Color from, Color to, float duration, Completion complete) {
    return RGUITweens::FromTo(shadow, &RGUIShadow::SetEffectColor, from, to, duration, std::move(complete));
}

void BindTweens(ScriptRegistry& registry) {
    registry.Extend<RGUICom>()
        .Method("TweenKill", &RGUITweens::TweenKill, false)
        .Method("TweenPlayForward", &RGUITweens::TweenPlayForward)
        .Method("TweenPlayBackwards", &RGUITweens::TweenPlayBackwards);
    registry.Extend<RGUIImage>()
        .Method("TweenColor", TweenColor)
        .Method("TweenFade", TweenFade)
        .Method("TweenFillAmount", TweenFillAmount);
    registry.Extend<RGUIRawImage>().Method("TweenColor", TweenColor);
    registry.Extend<RGUIText>()
        .Method("DoNumberTo", DoNumberTo, Completion())
        .Method("DoFloatNumberTo", DoFloatNumberTo);
    registry.Extend<RGUIShadow>()
        .Method("DoEffectDistance", DoEffectDistance, Completion())
        .Method("DoEffectColor", DoEffectColor, Completion());
}

}  // namespace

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
