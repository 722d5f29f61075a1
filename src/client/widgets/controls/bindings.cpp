#include "client/widgets/bindings.h"
#include "client/widgets/controls/data_holders.h"
#include "client/widgets/controls/drag_events.h"
#include "client/widgets/controls/dropdown_ex.h"
#include "client/widgets/controls/followers.h"
#include "client/widgets/controls/press_widgets.h"
#include "client/widgets/controls/screen_adapters.h"
#include "client/widgets/controls/tween_components.h"
#include "client/widgets/controls/ui_joystick.h"
#include "client/widgets/layout/circle_layout_group.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/game_object.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/widgets/toggle.h"
#include "script/engine/tween_bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

/// A method that adds a listener to one of the component's events.
template <class Component, class Owner, class... Args>
auto AddingTo(Event<Args...> Owner::* event) {
    return [event](Component& component, Delegate<void(Args...)> listener) {
        (component.*event).Add(std::move(listener));
    };
}

void BindJoystick(ScriptRegistry& registry) {
    using Stick = UIJoystick;
    registry.Enum<JoystickMode>("UIJoystick.JoystickMode");
    registry.Class<Stick, Behaviour>("UIJoystick")
        .Method("AddDragBeginListener", AddingTo<Stick>(&Stick::OnDragBegin))
        .Method("AddDragUpdateListener", AddingTo<Stick>(&Stick::OnDragUpdate))
        .Method("AddDragEndListener", AddingTo<Stick>(&Stick::OnDragEnd))
        .Method("AddIsTouchedListener", AddingTo<Stick>(&Stick::OnIsTouched))
        .Method("IsRaycastHitAny", &Stick::IsRaycastHitAny)
        .Method("SetDynamicRange", &Stick::SetDynamicRange)
        .Field("DontStopRaycast", &Stick::DontStopRaycast);
}

void BindScreenAdapters(ScriptRegistry& registry) {
    registry.Class<SafeAreaAdpater, Behaviour>("SafeAreaAdpater")
        .Static("Bind", [](GameObject& object) { return SafeAreaAdpater::Bind(object); })
        .Static("IsHasSafeArea", &SafeAreaAdpater::IsHasSafeArea);
}

void BindTweens(ScriptRegistry& registry) {
    registry.Class<FloatTween, Behaviour>("FloatTween")
        .StaticProperty("speed", &FloatTween::GetSpeed, &FloatTween::SetSpeed)
        .Static("SetSpeed", &FloatTween::SetSpeed)
        .Property("distance", &FloatTween::GetDistance, &FloatTween::SetDistance)
        .Property("is_hor", &FloatTween::GetIsHor, &FloatTween::SetIsHor);
    // Driven by its enabling alone; bound so that searches by its name find it.
    registry.Class<RotateFloatTween, Behaviour>("RotateFloatTween");
}

void BindFollowers(ScriptRegistry& registry) {
    registry.Class<UIFollowTarget, Behaviour>("UIFollowTarget")
        .Static("CalculateScreenPosition", &UIFollowTarget::CalculateScreenPosition)
        .Method("SetIsFixVisible", &UIFollowTarget::SetIsFixVisible)
        .Field("Target", &UIFollowTarget::target)
        .Field("Canvas", &UIFollowTarget::canvas)
        .Field("Camera", &UIFollowTarget::gameCamera);
    registry.Class<UIFollowDistance, Behaviour>("UIFollowDistance")
        .Property("MinDistance", &UIFollowDistance::GetMinDistance, &UIFollowDistance::SetMinDistance)
        .Property("MaxDistance", &UIFollowDistance::GetMaxDistance, &UIFollowDistance::SetMaxDistance)
        .Property("TargetTransform", &UIFollowDistance::GetTargetTransform, &UIFollowDistance::SetTargetTransform);
    registry.Class<UIAttachName, Behaviour>("UIAttachName")
        .Field("target", &UIAttachName::target)
        .Field("parent", &UIAttachName::parent);
}

void BindToggleListeners(ScriptRegistry& registry) {
    registry.Class<ToggleClickHandler, Behaviour>("ToggleClickHandler")
        .Method("AddClickListener", &ToggleClickHandler::AddClickListener)
        .Method("RemoveAllListeners", &ToggleClickHandler::RemoveAllListeners);
    registry.Class<ToggleExtensions>("ToggleExtensions")
        .Static("AddValueChangedListener", &ToggleExtensions::AddValueChangedListener)
        .Static("AddClickListener", &ToggleExtensions::AddClickListener);
}

/// The handlers take the event by value, so that scripts can drive a drag with data that they made.
template <class Component>
auto Forwarding(void (Component::*handler)(PointerEventData&)) {
    return [handler](Component& component, PointerEventData data) { (component.*handler)(data); };
}

/// A method that removes a listener from one of the component's events.
template <class Component, class Owner, class... Args>
auto RemovingFrom(Event<Args...> Owner::* event) {
    return [event](Component& component, Delegate<void(Args...)> listener) { (component.*event).Remove(listener); };
}

void BindDrag(ScriptRegistry& registry) {
    registry.Class<UIDrag, Behaviour>("UIDrag")
        .Method("SetIsCanDrag", &UIDrag::SetIsCanDrag)
        .Method("SetIsCanDrop", &UIDrag::SetIsCanDrop)
        .Method("SetIsResumePos", &UIDrag::SetIsResumePos)
        .Method("ListenBeginDragCallback", AddingTo<UIDrag>(&UIDrag::beginDragCallback))
        .Method("UnListenBeginDragCallback", RemovingFrom<UIDrag>(&UIDrag::beginDragCallback))
        .Method("ListenEndDragCallback", AddingTo<UIDrag>(&UIDrag::endDragCallback))
        .Method("UnListenEndDragCallback", RemovingFrom<UIDrag>(&UIDrag::endDragCallback))
        .Method("ListenDropCallback", AddingTo<UIDrag>(&UIDrag::dropCallback))
        .Method("UnListenDropCallback", RemovingFrom<UIDrag>(&UIDrag::dropCallback))
        .Method("OnBeginDrag", Forwarding(&UIDrag::OnBeginDrag))
        .Method("OnDrag", Forwarding(&UIDrag::OnDrag))
        .Method("OnEndDrag", Forwarding(&UIDrag::OnEndDrag))
        .Method("OnDrop", Forwarding(&UIDrag::OnDrop))
        .Method("Resume", &UIDrag::Resume);
    // Driven by the events alone; bound so that searches by their names find them.
    registry.Class<PassDragEvent, Behaviour>("PassDragEvent");
    registry.Class<PenetratEvent, Behaviour>("PenetratEvent");
}

void BindCircleLayout(ScriptRegistry& registry) {
    using Circle = CircleLayoutGroup;
    registry.Enum<Circle::LayoutMode>("CircleLayoutGroup.LayoutMode");
    registry.Class<Circle, Behaviour>("CircleLayoutGroup")
        .Method("GetGameObject", [](Circle& circle) { return circle.GetGameObject(); })
        .Method("IsEnabled", [](Circle& circle) { return circle.IsEnabled(); })
        .Method("GetMode", &Circle::GetMode)
        .Method("GetRadius", &Circle::GetRadius)
        .Method("GetInitAngle", &Circle::GetInitAngle)
        .Method("GetKeepRadLen", &Circle::GetKeepRadLen)
        .Method("GetKeepRadLenVal", &Circle::GetKeepRadLenVal)
        .Method("GetSectorAngle", &Circle::GetSectorAngle)
        .Method("GetSectorAlignCenter", &Circle::GetSectorAlignCenter)
        .Method("GetSectorClockwise", &Circle::GetSectorClockwise)
        .Method("SetInitAngle", &Circle::SetInitAngle);
}

void BindDropdownEx(ScriptRegistry& registry) {
    registry.Class<DropdownEx, Dropdown>("DropdownEx")
        .Method("AddListChangeListener", &DropdownEx::AddListChangeListener)
        .Method("RemoveListChangeListener", &DropdownEx::RemoveListChangeListener)
        .Property("ListShowStatus", &DropdownEx::GetListShowStatus, &DropdownEx::SetListShowStatus);
}

Handle<Component> GetOrAddComponent(GameObject& object, const ObjectClass& wanted) {
    // A destroyed component counts as none.
    const Handle<Component> found = object.GetComponent(wanted);
    return found ? found : object.AddComponent(wanted);
}

void SetLayerRecursively(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (const Handle<Transform>& child : object.GetTransform()->GetChildren()) {
        SetLayerRecursively(*child->GetGameObject(), layer);
    }
}

/// What every interface needs of the engine's own objects.
void BindObjectExtensions(ScriptRegistry& registry) {
    registry.Extend<GameObject>()
        .Method("GetOrAddComponent", GetOrAddComponent)
        .Method("SetLayerRecursively", SetLayerRecursively);
    registry.Extend<Component>().Method("GetOrAddComponent", [](Component& component, const ObjectClass& wanted) {
        return GetOrAddComponent(*component.GetGameObject(), wanted);
    });
    registry.Extend<CanvasGroup>().Method("DoAlpha", [](CanvasGroup& group, float initial, float to, float duration) {
        group.SetAlpha(initial);
        return ScriptTweens::Announce(TweenGroupAlpha(group, to, duration), group);
    });
}

void BindPlatform(ScriptRegistry& registry) {
    registry.Class<PCPlatform>("PCPlatform")
        .Static("QuorvanStartGameReport", &PCPlatform::QuorvanStartGameReport)
        .Static("QuorvanEventReport", &PCPlatform::QuorvanEventReport)
        .Static("GetDesktopPath", &PCPlatform::GetDesktopPath);
}

}  // namespace

void BindWidgetControls(ScriptRegistry& registry) {
    BindJoystick(registry);
    BindScreenAdapters(registry);
    BindTweens(registry);
    BindFollowers(registry);
    BindToggleListeners(registry);
    BindDropdownEx(registry);
    BindDrag(registry);
    BindCircleLayout(registry);
    BindObjectExtensions(registry);
    BindPlatform(registry);
}

}  // namespace Lightfoot
