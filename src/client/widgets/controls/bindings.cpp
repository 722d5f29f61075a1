/*
 * Declares to the script registry the widgets that react to touch, drags, the screen and scene
 * objects, and adds helper methods to the engine's own objects. BindWidgetControls passes one
 * registry to a function for each family. Components are declared with Class and options with
 * Enum, while Extend adds methods to GameObject, Component and CanvasGroup. Two small templates
 * turn C++ handlers and events into functions that scripts can call. Each Describe belongs to the
 * entry just before it in its chain, so a new member goes after its neighbour's Describe and not
 * between the two.
 */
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
#include "script/engine/joystick_bindings.h"
#include "script/engine/tween_bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

// Registers the stick's mode ahead of the stick, so that the enum is known by the time the members
// are added.
void BindJoystick(ScriptRegistry& registry) {
    // The enum is a type of its own in C++, and the dotted name is what places it under UIJoystick
    // for scripts. The two spellings are independent, so moving the C++ type does not affect
    // scripts.
    registry.Enum<JoystickMode>("UIJoystick.JoystickMode")
        .Describe(
            "Where a touch may start the stick: Fixed on it, Dynamic anywhere, LocalDynamic anywhere within the "
            "dynamic zone and else on it.");
    // The class, its text and its own field are chained first, and BindJoystickMembers then adds
    // the members to that same entry. Since the offset is neither normalised nor cut by a dead
    // zone, a script that needs a pure direction or wants to ignore small movements has to work
    // that out itself.
    BindJoystickMembers(registry.Class<UIJoystick, Behaviour>("UIJoystick")
                            .Describe("The movement stick of the engine's interface, which follows one finger and "
                                      "reports the thumb's offset without a dead zone and unnormalised.")
                            .Field("DontStopRaycast", &UIJoystick::DontStopRaycast)
                            .Describe("kept for scripts; the stick itself does not read it."));
}

// Registers the adapter that keeps panels clear of the screen's unsafe edges.
void BindScreenAdapters(ScriptRegistry& registry) {
    // Bind can be called again on the same object: the second call finds the adapter that the
    // first one added and returns it. The area is read on enabling, so a panel that stays enabled
    // keeps the area it has. IsHasSafeArea is static and answers for the client as a whole, not
    // for one panel.
    registry.Class<SafeAreaAdpater, Behaviour>("SafeAreaAdpater")
        .Describe(
            "Keeps a panel that is stretched over its parent inside the screen's safe area, which it asks the host for "
            "each time it is enabled.")
        .Static("Bind", [](GameObject& object) { return SafeAreaAdpater::Bind(object); })
        .Describe("the object's adapter, added when it has none.")
        .Static("IsHasSafeArea", &SafeAreaAdpater::IsHasSafeArea)
        .Describe("whether an area other than the whole screen has been applied.");
}

// Registers two tweens that run by themselves once their object is enabled.
void BindTweens(ScriptRegistry& registry) {
    // The speed is static, so it is one value for all sliding texts, and it can be set both as a
    // property and by SetSpeed; both ways end in the same setter. What a script can change about
    // the slide is its distance and its direction, which belong to each text.
    registry.Class<FloatTween, Behaviour>("FloatTween")
        .Describe(
            "Slides a text back and forth without end, in the languages that it names or while it is too long for its "
            "box.")
        .StaticProperty("speed", &FloatTween::GetSpeed, &FloatTween::SetSpeed)
        .Describe("kept for scripts; the slide does not read it.")
        .Static("SetSpeed", &FloatTween::SetSpeed)
        .Describe("sets the speed that is kept for scripts; the slide does not read it.")
        .Property("distance", &FloatTween::GetDistance, &FloatTween::SetDistance)
        .Describe("how far the text slides, in canvas units.")
        .Property("is_hor", &FloatTween::GetIsHor, &FloatTween::SetIsHor)
        .Describe("whether the text slides across, with true, or up and down.");
    // Driven by its enabling alone; bound so that searches by its name find it.
    registry.Class<RotateFloatTween, Behaviour>("RotateFloatTween")
        .Describe("Shakes its object about z from a table of angles, in bursts, all of them in step.");
}

// Registers three components that tie an interface element to something else: by position, by
// distance, or as a name tag.
void BindFollowers(ScriptRegistry& registry) {
    // CalculateScreenPosition is static and needs no follower. It reports failure as (0, 0, 0),
    // which can also be a real position, so a script should make sure that its arguments exist
    // before it relies on the result. The fields' script names differ from the C++ ones: Target
    // stands for target, Canvas for canvas and Camera for gameCamera.
    registry.Class<UIFollowTarget, Behaviour>("UIFollowTarget")
        .Describe(
            "Keeps an interface element over a scene object, through the main camera or a camera of its own, after "
            "everything else has moved.")
        .Static("CalculateScreenPosition", &UIFollowTarget::CalculateScreenPosition)
        .Describe(
            "the world position at which an element shows over a world position seen through a camera, on the plane of "
            "its rectangle; (0, 0, 0) when any of the three is missing or the conversion fails.")
        .Method("SetIsFixVisible", &UIFollowTarget::SetIsFixVisible)
        .Describe("counts the target as visible, with true, whatever the camera sees.")
        .Field("Target", &UIFollowTarget::target)
        .Describe("the scene object's transform to follow.")
        .Field("Canvas", &UIFollowTarget::canvas)
        .Describe("the canvas that the element is on.")
        .Field("Camera", &UIFollowTarget::gameCamera)
        .Describe("the camera that the target is seen through, or nil for the main camera.");
    // With MinDistance 10 and MaxDistance 30, an element has its full size up to 10 units from the
    // main camera, shrinks between 10 and 30, and is hidden beyond that. The distance is measured
    // to TargetTransform, so the element's own place on the canvas has no part in it.
    registry.Class<UIFollowDistance, Behaviour>("UIFollowDistance")
        .Describe(
            "Shrinks an interface element from 1 to 0 as its scene object moves away from the main camera, and draws "
            "the nearer ones above the farther.")
        .Property("MinDistance", &UIFollowDistance::GetMinDistance, &UIFollowDistance::SetMinDistance)
        .Describe("where, in world units from the main camera, the span begins over which the element shrinks.")
        .Property("MaxDistance", &UIFollowDistance::GetMaxDistance, &UIFollowDistance::SetMaxDistance)
        .Describe("where, in world units from the main camera, the span ends; beyond it the element is hidden.")
        .Property("TargetTransform", &UIFollowDistance::GetTargetTransform, &UIFollowDistance::SetTargetTransform)
        .Describe("the scene object whose distance counts.");
    // The script names are in lower case here, unlike the Target of UIFollowTarget. Both
    // transforms are needed: target gives the place, and parent gives the space in which it is
    // expressed and the scale.
    registry.Class<UIAttachName, Behaviour>("UIAttachName")
        .Describe(
            "Keeps the text on its object at a target, in its parent's space, and shows it only while the target is "
            "active.")
        .Field("target", &UIAttachName::target)
        .Describe("the transform that the text stays at.")
        .Field("parent", &UIAttachName::parent)
        .Describe("the transform whose local scale the text takes.");
}

// Registers two kinds of listeners with an AddClickListener each, which behave differently: the
// handler's adds to what is there, while the toggle's replaces it.
void BindToggleListeners(ScriptRegistry& registry) {
    // Hears clicks on the object whether or not they change a toggle, and listeners add up until
    // RemoveAllListeners drops them together. There is no way here to remove just one.
    registry.Class<ToggleClickHandler, Behaviour>("ToggleClickHandler")
        .Describe("Tells its listeners of each click on its object.")
        .Method("AddClickListener", &ToggleClickHandler::AddClickListener)
        .Describe("adds a function called with the pointer data of each click.")
        .Method("RemoveAllListeners", &ToggleClickHandler::RemoveAllListeners)
        .Describe("removes every listener.");
    // The order of the two calls matters. AddClickListener throws out every listener of the
    // toggle, those from AddValueChangedListener included, so it has to be called first when a
    // script wants both. Its function hears a toggle turning on and gets true; turning off does
    // not reach it, while a value listener hears both.
    registry.Class<ToggleExtensions>("ToggleExtensions")
        .Describe("The toggle listeners that scripts add.")
        .Static("AddValueChangedListener", &ToggleExtensions::AddValueChangedListener)
        .Describe("adds a function called with the toggle's new value whenever it changes.")
        .Static("AddClickListener", &ToggleExtensions::AddClickListener)
        .Describe(
            "replaces every listener of the toggle with one that calls back with true each time it turns on; a change "
            "that the call itself makes does not call it again.");
}

/// The handlers take the event by value, so that scripts can drive a drag with data that they made.
template <class Component>
auto Forwarding(void (Component::*handler)(PointerEventData&)) {
    // The handler is called on this call's own parameter, which gives it the reference it asks for
    // even when the script's data is a temporary.
    return [handler](Component& component, PointerEventData data) { (component.*handler)(data); };
}

/// A method that removes a listener from one of the component's events.
template <class Component, class Owner, class... Args>
auto RemovingFrom(Event<Args...> Owner::* event) {
    // Component appears in the lambda alone and cannot be deduced, so callers name it, as in
    // RemovingFrom<UIDrag>. Owner is separate because a pointer to an event inherited from a base
    // class has the base's type. Args follow from the event, so the listener has to match its
    // signature. Remove looks for the listener it is given, so scripts must pass the function that
    // they added.
    return [event](Component& component, Delegate<void(Args...)> listener) { (component.*event).Remove(listener); };
}

// Registers the draggable element and two components that pass pointer events through to what lies
// below them.
void BindDrag(ScriptRegistry& registry) {
    // Each Listen method is paired with an UnListen on the same event; a pair that named two
    // different events would leave listeners behind. A script that drives a drag itself calls
    // OnBeginDrag, then OnDrag as often as needed, then OnEndDrag, because the beginning sets the
    // position that Resume returns to. A drag that began at exactly (0, 0, 0) in the world is the
    // exception: Resume leaves the element where it is.
    registry.Class<UIDrag, Behaviour>("UIDrag")
        .Describe(
            "Lets the pointer drag an interface element, drawn above the rest while it moves and put back afterwards "
            "if so set; one that accepts drops hears of each element dropped onto it.")
        .Method("SetIsCanDrag", &UIDrag::SetIsCanDrag)
        .Describe("whether the element can be dragged.")
        .Method("SetIsCanDrop", &UIDrag::SetIsCanDrop)
        .Describe("whether the element accepts drops.")
        .Method("SetIsResumePos", &UIDrag::SetIsResumePos)
        .Describe("whether the element goes back where the drag began when it ends.")
        .Method("ListenBeginDragCallback", AddingTo<UIDrag>(&UIDrag::beginDragCallback))
        .Describe("adds a function called when a drag begins.")
        .Method("UnListenBeginDragCallback", RemovingFrom<UIDrag>(&UIDrag::beginDragCallback))
        .Describe("removes a function added by ListenBeginDragCallback.")
        .Method("ListenEndDragCallback", AddingTo<UIDrag>(&UIDrag::endDragCallback))
        .Describe("adds a function called when a drag ends.")
        .Method("UnListenEndDragCallback", RemovingFrom<UIDrag>(&UIDrag::endDragCallback))
        .Describe("removes a function added by ListenEndDragCallback.")
        .Method("ListenDropCallback", AddingTo<UIDrag>(&UIDrag::dropCallback))
        .Describe(
            "adds a function called with the dropped element's data and object when one is dropped onto this one.")
        .Method("UnListenDropCallback", RemovingFrom<UIDrag>(&UIDrag::dropCallback))
        .Describe("removes a function added by ListenDropCallback.")
        .Method("OnBeginDrag", Forwarding(&UIDrag::OnBeginDrag))
        .Describe("hands on the start of a drag that a script made or caught.")
        .Method("OnDrag", Forwarding(&UIDrag::OnDrag))
        .Describe("hands on a move of a drag that a script made or caught.")
        .Method("OnEndDrag", Forwarding(&UIDrag::OnEndDrag))
        .Describe("hands on the end of a drag that a script made or caught.")
        .Method("OnDrop", Forwarding(&UIDrag::OnDrop))
        .Describe("hands on a drop that a script made or caught.")
        .Method("Resume", &UIDrag::Resume)
        .Describe(
            "puts the element back where the drag began, unless it began at the world's origin, and lets go of the "
            "canvas that lifted it.");
    // Driven by the events alone; bound so that searches by their names find them.
    registry.Class<PassDragEvent, Behaviour>("PassDragEvent")
        .Describe("Hands the drags that reach it on to the element below it.");
    // One click reaches the element below as two events, so an element that acts on both submit
    // and click acts twice.
    registry.Class<PenetratEvent, Behaviour>("PenetratEvent")
        .Describe("An overlay that lets a click through to the element below it, as a submit and then a click.");
}

// Registers the layout's mode and then the layout, which scripts can mostly read: the first angle
// is the one setting they can change here.
void BindCircleLayout(ScriptRegistry& registry) {
    using Circle = CircleLayoutGroup;
    // Here the enum is nested in the class in C++ too, so the dotted script name mirrors the type.
    registry.Enum<Circle::LayoutMode>("CircleLayoutGroup.LayoutMode")
        .Describe(
            "How a circle layout spreads its children: Hypodispersion evenly over a whole circle, or along a Sector.");
    // GetGameObject and IsEnabled go through lambdas that take a Circle, which makes them methods
    // of this class whichever base declares them; a pointer to an inherited member has the base's
    // type. The flags come back as numbers, so scripts should compare them with 1. The kept
    // distance is measured along the arc: 50 units at a radius of 100 put neighbours 0.5 radians
    // apart, about 28.6 degrees. With the clockwise flag at 1, a step of 30 degrees leads from 90
    // to 120, otherwise from 90 to 60.
    registry.Class<Circle, Behaviour>("CircleLayoutGroup")
        .Describe("Spreads its children over a circle or along a sector around its pivot.")
        .Method("GetGameObject", [](Circle& circle) { return circle.GetGameObject(); })
        .Describe("its object.")
        .Method("IsEnabled", [](Circle& circle) { return circle.IsEnabled(); })
        .Describe("whether it is enabled.")
        .Method("GetMode", &Circle::GetMode)
        .Describe("how it spreads its children.")
        .Method("GetRadius", &Circle::GetRadius)
        .Describe("the circle's radius, in canvas units.")
        .Method("GetInitAngle", &Circle::GetInitAngle)
        .Describe("the angle at which the first child stands, in degrees.")
        .Method("GetKeepRadLen", &Circle::GetKeepRadLen)
        .Describe("1 when the neighbours in a sector keep a fixed distance apart along the arc, else 0.")
        .Method("GetKeepRadLenVal", &Circle::GetKeepRadLenVal)
        .Describe("that distance along the arc, in canvas units.")
        .Method("GetSectorAngle", &Circle::GetSectorAngle)
        .Describe("the sector's angle, in degrees.")
        .Method("GetSectorAlignCenter", &Circle::GetSectorAlignCenter)
        .Describe("1 when the children are centred within the sector, else 0, when they run from its start to its end.")
        .Method("GetSectorClockwise", &Circle::GetSectorClockwise)
        .Describe("1 when the angle grows from child to child, else 0.")
        .Method("SetInitAngle", &Circle::SetInitAngle)
        .Describe("lays the children out again at once from a new first angle, in degrees.");
}

// Registers the dropdown that reports the opening and closing of its list.
void BindDropdownEx(ScriptRegistry& registry) {
    // Assigning ListShowStatus is more than storing a value: the setter tells the listeners and
    // switches the objects. A listener that assigns it should take care not to set off another
    // round. RemoveListChangeListener needs the same function that was added.
    registry.Class<DropdownEx, Dropdown>("DropdownEx")
        .Describe(
            "A dropdown that tells whether its list is open, and shows some objects while it is and others while it is "
            "not.")
        .Method("AddListChangeListener", &DropdownEx::AddListChangeListener)
        .Describe("adds a function called with true when the list opens and false when it closes.")
        .Method("RemoveListChangeListener", &DropdownEx::RemoveListChangeListener)
        .Describe("removes a function that was added.")
        .Property("ListShowStatus", &DropdownEx::GetListShowStatus, &DropdownEx::SetListShowStatus)
        .Describe(
            "whether the list counts as open; setting it tells the listeners and shows and hides the objects that go "
            "with either state.");
}

// Works for any component class, which is given as a value at run time, and therefore returns the
// general Component handle. Calling it twice with the same class gives the same component, as long
// as that one has not been destroyed in between.
Handle<Component> GetOrAddComponent(GameObject& object, const ObjectClass& wanted) {
    // A destroyed component counts as none.
    const Handle<Component> found = object.GetComponent(wanted);
    // The handle tests false both when the object has no such component and when the one found is
    // destroyed; in either case a new one is added.
    return found ? found : object.AddComponent(wanted);
}

// Walks the whole tree below the object, parent before children. The layers that were there before
// are overwritten and not kept, so a caller that wants them back has to save them first. The
// recursion goes as deep as the tree does.
void SetLayerRecursively(GameObject& object, int layer) {
    object.SetLayer(layer);
    // An object without children makes this loop empty, which ends the recursion.
    for (const Handle<Transform>& child : object.GetTransform()->GetChildren()) {
        SetLayerRecursively(*child->GetGameObject(), layer);
    }
}

/// What every interface needs of the engine's own objects.
void BindObjectExtensions(ScriptRegistry& registry) {
    // The free functions take the object as their first parameter, which becomes the receiver of
    // the script method: object:GetOrAddComponent(class) passes the object and then the class.
    registry.Extend<GameObject>()
        .Method("GetOrAddComponent", GetOrAddComponent)
        .Describe("the component of a class on the object, added when it has none; a destroyed one counts as none.")
        .Method("SetLayerRecursively", SetLayerRecursively)
        .Describe("sets the layer of the object and of everything below it.");
    registry.Extend<Component>()
        .Method("GetOrAddComponent",
                [](Component& component, const ObjectClass& wanted) {
                    // Goes to the component's object and uses the same function as the GameObject
                    // method, so both agree on what counts as missing. Inside the lambda the name
                    // means the free function above.
                    return GetOrAddComponent(*component.GetGameObject(), wanted);
                })
        .Describe("the component of a class on this one's object, added when it has none.");
    // DoAlpha(0, 1, 0.5) makes the group invisible at once and fades it in over half a second.
    registry.Extend<CanvasGroup>()
        .Method("DoAlpha",
                [](CanvasGroup& group, float initial, float to, float duration) {
                    // The tween is given an end and a duration but no start, so it runs from the
                    // alpha that the group has. This line therefore has to come first: without it,
                    // a group at 0.4 would fade from 0.4 and not from the first value.
                    group.SetAlpha(initial);
                    // Announce gets the group along with the tween, and its result is what the
                    // script receives, so the script can go on working with the running tween.
                    return ScriptTweens::Announce(TweenGroupAlpha(group, to, duration), group);
                })
        .Describe(
            "sets the group's alpha to the first value, then a tween of it to the second over a duration in seconds.");
}

// Registers the desktop host's functions under the names that scripts use, so that calls to them
// work on this client too.
void BindPlatform(ScriptRegistry& registry) {
    // Has no base class and nothing but static methods, so scripts call them on the class and need
    // no object. The two reports can be called at any time without effect.
    registry.Class<PCPlatform>("PCPlatform")
        .Describe(
            "What a desktop host reports and where it keeps files; this client reports nothing and keeps nothing.")
        .Static("QuorvanStartGameReport", &PCPlatform::QuorvanStartGameReport)
        .Describe("does nothing here.")
        .Static("QuorvanEventReport", &PCPlatform::QuorvanEventReport)
        .Describe("does nothing here.")
        .Static("GetDesktopPath", &PCPlatform::GetDesktopPath)
        .Describe("the empty text here.");
}

}  // namespace

// Runs from BindClientWidgets, ahead of the other widgets. None of these functions supplies a base
// class to another one, while inside each of them an enum comes before the class that uses it.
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
