/*
 * Opens the interface layer to scripts: canvases with their groups and renderers, conversions
 * between screen and rectangle, the data that interface events carry, and the event system that
 * sends them. BindCanvas runs the three local steps on one registry. Components are bound with
 * getters and setters that act on the live object, whereas event data is read-only because scripts
 * receive copies. The parts meet in the cameras: an event names the camera its object was hit
 * through, and the rectangle functions take that camera, with nil meaning an overlay canvas in
 * both.
 */
#include "engine/graphics/view/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/canvas/rect_transform_utility.h"
#include "engine/ui/events/event_handler.h"
#include "engine/ui/events/event_system.h"
#include "script/engine/bindings.h"
#include "script/engine/tween_bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

void BindCanvases(ScriptRegistry& registry) {
    registry.Enum<RenderMode>("Vellum.RenderMode")
        .Describe("How a root canvas is placed: over the screen, before a camera, or in the world.");
    // The renderMode getter turns the enum into its number, so scripts compare it with 0, 1 or 2.
    // On a nested canvas it reads the root's mode. The sortingOrder setter is wrapped so that it
    // takes exactly one integer. At a scaleFactor of 2, something 100 units wide covers 200
    // pixels. A script that changes a layout and needs the resulting sizes in the same frame calls
    // ForceUpdateCanvases in between.
    registry.Class<Canvas, Behaviour>("Vellum.Canvas")
        .Describe(
            "Draws the interface beneath it in sibling order; a root canvas in a screen mode sizes its own rect "
            "transform. A nested canvas answers with its root's mode, camera and scale.")
        .Static("ForceUpdateCanvases", &Canvas::ForceUpdateCanvases)
        .Describe("brings layouts and canvases up to date now rather than before the frame is drawn.")
        .Property("isRootCanvas", &Canvas::IsRootCanvas)
        .Describe("true when no canvas lies above this one.")
        .Property("rootCanvas", &Canvas::GetRootCanvas)
        .Describe("the topmost canvas above this one, or itself.")
        .Property(
            "renderMode", [](Canvas& canvas) { return ToUnderlying(canvas.GetRenderMode()); }, &Canvas::SetRenderMode)
        .Describe(
            "the mode as a number: 0 over the screen, 1 before a camera, 2 in the world; a camera canvas "
            "without a camera is drawn over the screen.")
        .Property("worldCamera", &Canvas::GetWorldCamera, &Canvas::SetWorldCamera)
        .Describe("the camera that a camera or world canvas is seen through, or nil.")
        .Property("planeDistance", &Canvas::GetPlaneDistance, &Canvas::SetPlaneDistance)
        .Describe("how far before its camera a camera canvas lies, in world units.")
        .Property("scaleFactor", &Canvas::GetScaleFactor, &Canvas::SetScaleFactor)
        .Describe("screen pixels to a canvas unit; a value that is not a positive number is ignored.")
        .Property("pixelPerfect", &Canvas::IsPixelPerfect, &Canvas::SetPixelPerfect)
        .Describe("whether a screen canvas moves its interface onto whole pixels.")
        .Property("referencePixelsPerUnit", &Canvas::GetReferencePixelsPerUnit, &Canvas::SetReferencePixelsPerUnit)
        .Describe("the pixels of a sprite that make one canvas unit.")
        .Property("overrideSorting", &Canvas::IsOverrideSorting, &Canvas::SetOverrideSorting)
        .Describe("whether a nested canvas is sorted by its own order rather than that of the canvas above.")
        .Property("sortingOrder", &Canvas::GetSortingOrder,
                  [](Canvas& canvas, int order) { canvas.SetSortingOrder(order); })
        .Describe("the order among canvases, lowest drawn first.");

    // Opacities multiply down the tree: a group at 0.5 inside another at 0.5 shows its contents at
    // 0.25, or at 0.5 once the inner one ignores its parent groups. interactable and
    // blocksRaycasts are separate switches, so a group can stop its controls from answering and
    // still catch the pointer. TweenFade is no member of CanvasGroup: it binds the function
    // TweenGroupAlpha, wrapped by Announced.
    registry.Class<CanvasGroup, Behaviour>("Vellum.CanvasGroup")
        .Describe("Fades its object and all beneath it, and decides whether they take input.")
        .Property("alpha", &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha)
        .Describe("the opacity that everything beneath is multiplied by, clamped to 0..1.")
        .Property("interactable", &CanvasGroup::IsInteractable, &CanvasGroup::SetInteractable)
        .Describe("whether the controls beneath answer input.")
        .Property("blocksRaycasts", &CanvasGroup::IsBlocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .Describe("whether the interface beneath can be hit by the pointer.")
        .Property("ignoreParentGroups", &CanvasGroup::IsIgnoreParentGroups, &CanvasGroup::SetIgnoreParentGroups)
        .Describe("whether the groups above this one count for nothing beneath it.")
        .Method("TweenFade", Announced(TweenGroupAlpha))
        .Describe("a tween of alpha to a value over a duration in seconds.");

    // The renderer's own alpha and the inherited one are kept apart, and what shows is their
    // product: 0.8 of its own under groups that amount to 0.5 gives 0.4. SetAlpha changes the
    // first factor and leaves the groups alone. absoluteDepth dates from the last canvas update,
    // so after siblings are reordered it can still give the old place until the next one.
    registry.Class<CanvasRenderer, Component>("Vellum.CanvasRenderer")
        .Describe("What one object shows on the canvas above it: a mesh drawn with one material.")
        .Property("cull", &CanvasRenderer::IsCulled, &CanvasRenderer::SetCull)
        .Describe("whether this renderer is hidden; those beneath it are not.")
        .Property("absoluteDepth", &CanvasRenderer::GetAbsoluteDepth)
        .Describe(
            "the renderer's place in drawing order among canvases of one sorting order, as of the last update; -1 "
            "before the first.")
        .Method("GetAlpha", &CanvasRenderer::GetAlpha)
        .Describe("the opacity of this renderer's own colour.")
        .Method("SetAlpha", &CanvasRenderer::SetAlpha)
        .Describe("sets the opacity of this renderer's own colour.")
        .Method("GetInheritedAlpha", &CanvasRenderer::GetInheritedAlpha)
        .Describe("what the canvas groups on and above the object multiply the alpha by.");

    // The two ScreenPointTo functions accept points outside the rectangle, since they work on its
    // whole plane; nil means that the plane was missed, and a script must test for it before using
    // the point. To learn whether the point is inside, ask RectangleContainsScreenPoint. As edges
    // count, two rectangles that touch both contain a point on their common edge.
    registry.StaticClass("Vellum.RectTransformUtility")
        .Describe("Between screen points and interface rectangles. Pass nil as the camera for a screen overlay canvas.")
        .Static("WorldToScreenPoint", &RectTransformUtility::WorldToScreenPoint)
        .Describe("the screen point of a world point as the camera sees it; without a camera the point itself.")
        .Static("ScreenPointToWorldPointInRectangle", &RectTransformUtility::ScreenPointToWorldPointInRectangle)
        .Describe(
            "the world point in the rectangle's plane under a screen point, inside the rectangle or not; nil when the "
            "plane is not ahead.")
        .Static("ScreenPointToLocalPointInRectangle", &RectTransformUtility::ScreenPointToLocalPointInRectangle)
        .Describe("the same point in the rectangle's own space; nil when the plane is not ahead.")
        .Static("RectangleContainsScreenPoint", &RectTransformUtility::RectangleContainsScreenPoint)
        .Describe("true when the screen point lies in the rectangle, edges included.");
}

/// Scripts get copies, which they may keep.
void BindEventData(ScriptRegistry& registry) {
    registry.Enum<EventTriggerType>("Vellum.EventTriggerType")
        .Describe("The kinds of interface event that a handler or trigger can answer.");
    registry.Enum<MoveDirection>("Vellum.MoveDirection").Describe("The arrow-key direction of a move event.");
    // The dotted name follows the nesting of the enum in PointerEventData, which is registered
    // further down.
    registry.Enum<PointerEventData::InputButton>("Vellum.PointerEventData.InputButton")
        .Describe("The mouse button of a pointer event: Left, Right or Middle.");

    // Stands before PointerEventData, two of whose fields hold such results: one for the present
    // position and one for the start of the press. gameObject can be nil, so a handler has to test
    // it before use.
    registry.Class<RaycastResult>("Vellum.RaycastResult")
        .Describe("What the pointer hit in the interface or the world; a copy.")
        .ReadOnlyField("gameObject", &RaycastResult::gameObject)
        .Describe("the object hit, or nil.")
        .ReadOnlyField("distance", &RaycastResult::distance)
        .Describe("the distance from the camera to the hit.")
        .ReadOnlyField("worldPosition", &RaycastResult::worldPosition)
        .Describe("the point hit, in the world.")
        .ReadOnlyField("screenPosition", &RaycastResult::screenPosition)
        .Describe("the screen point of the hit, in pixels.");

    // Must precede the axis and pointer events, which name it as their base and so share its used
    // flag. The flag is the one at the time of copying: a copy that a script keeps does not learn
    // that a later handler used the event up.
    registry.Class<BaseEventData>("Vellum.BaseEventData")
        .Describe("What every interface event carries. Handlers get copies, which they may keep.")
        .ReadOnlyField("used", &BaseEventData::used)
        .Describe("whether a handler has used the event up.");
    // moveDir is a computed property because it passes the direction on as a number, as renderMode
    // does on a canvas; a step upwards reads as 1.
    registry.Class<AxisEventData, BaseEventData>("Vellum.AxisEventData")
        .Describe("A step of the arrow keys.")
        .ReadOnlyField("moveVector", &AxisEventData::moveVector)
        .Describe("the step as a vector.")
        .Property("moveDir", [](const AxisEventData& move) { return ToUnderlying(move.moveDir); })
        .Describe("the step as a number: 0 Left, 1 Up, 2 Right, 3 Down, 4 None.");

    // Mouse buttons count down from the left one: -1 left, -2 right, -3 middle. delta covers one
    // frame, so the whole way of a drag is position minus pressPosition: a press at x 100 that is
    // now at 130 has moved 30, whatever delta says. The objects entered, pressed and dragged are
    // kept separately and may differ, for instance when a button inside a scrolling list takes the
    // press and the list takes the drag. For a point in the pressed object's space, pair
    // pressPosition with pressEventCamera.
    registry.Class<PointerEventData, BaseEventData>("Vellum.PointerEventData")
        .Describe("One finger or mouse button from frame to frame. Positions are screen pixels from the lower left.")
        .ReadOnlyField("pointerId", &PointerEventData::pointerId)
        .Describe("the finger's id, or -1 for the left mouse button (the right and middle count down from it).")
        .ReadOnlyField("button", &PointerEventData::button)
        .Describe("the mouse button, Left for a finger.")
        .ReadOnlyField("position", &PointerEventData::position)
        .Describe("where the pointer is now.")
        .ReadOnlyField("delta", &PointerEventData::delta)
        .Describe("how far the pointer moved since the last frame.")
        .ReadOnlyField("pressPosition", &PointerEventData::pressPosition)
        .Describe("where the press began.")
        .ReadOnlyField("scrollDelta", &PointerEventData::scrollDelta)
        .Describe("how far the wheel turned in this frame.")
        .ReadOnlyField("pointerCurrentRaycast", &PointerEventData::pointerCurrentRaycast)
        .Describe("what lies under the pointer now.")
        .ReadOnlyField("pointerPressRaycast", &PointerEventData::pointerPressRaycast)
        .Describe("what lay under the pointer when the press began.")
        .ReadOnlyField("pointerEnter", &PointerEventData::pointerEnter)
        .Describe("the object under the pointer, or nil.")
        .ReadOnlyField("pointerPress", &PointerEventData::pointerPress)
        .Describe("the object that handles the press, or nil.")
        .ReadOnlyField("pointerDrag", &PointerEventData::pointerDrag)
        .Describe("the object that handles the drag, or nil.")
        .ReadOnlyField("dragging", &PointerEventData::dragging)
        .Describe("whether the pointer has moved far enough to be a drag.")
        .ReadOnlyField("clickCount", &PointerEventData::clickCount)
        .Describe("the clicks in a quick row so far: 2 for a double click.")
        .Property("enterEventCamera", &PointerEventData::GetEnterEventCamera)
        .Describe("the camera through which the object under the pointer was hit, or nil for an overlay.")
        .Property("pressEventCamera", &PointerEventData::GetPressEventCamera)
        .Describe("the camera through which the pressed object was hit, or nil for an overlay.");
}

void BindEventSystem(ScriptRegistry& registry) {
    // current is read from the class and not from an instance, and is nil while no event system is
    // enabled, so scripts must test it. IsPointerOverGameObject falls back to the left mouse
    // button's id, -1; for a touch, the finger's own pointerId has to be passed. With the default
    // threshold of 10, a press that has moved 5 pixels is not yet a drag, and one that has moved
    // 15 is. On a change of selection, the old object hears of its loss before the new one hears
    // of its gain.
    registry.Class<EventSystem, Behaviour>("Vellum.EventSystem")
        .Describe("Holds the selection and turns input into interface events each frame.")
        .StaticProperty("current", &EventSystem::GetCurrent)
        .Describe("the event system in charge (the first enabled), or nil.")
        .Static("IsRaycastHitAny", &EventSystem::IsRaycastHitAny)
        .Describe("true when anything of the interface or the world lies under a screen point.")
        .Property("currentSelectedGameObject", &EventSystem::GetCurrentSelectedGameObject)
        .Describe("the selected object, or nil.")
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
        .Describe("how far a press moves before it is a drag, in pixels; 10 by default.")
        .Method("SetSelectedGameObject", &EventSystem::SetSelectedGameObject)
        .Describe("selects an object, or nothing with nil; sends deselect, then select.")
        .Method("IsPointerOverGameObject", &EventSystem::IsPointerOverGameObject, PointerEventData::kMouseLeftId)
        .Describe(
            "true when the pointer of the given id (default the left mouse button) is over an object that it can hit.");
}

}  // namespace

// The one function here outside the anonymous namespace, which BindEngine calls. It registers the
// event data ahead of the event system that works with it.
void BindCanvas(ScriptRegistry& registry) {
    BindCanvases(registry);
    BindEventData(registry);
    BindEventSystem(registry);
}

}  // namespace Lightfoot
