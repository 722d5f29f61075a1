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
    registry.Enum<RenderMode>("Vellum.RenderMode");
    registry.Class<Canvas, Behaviour>("Vellum.Canvas")
        .Static("ForceUpdateCanvases", &Canvas::ForceUpdateCanvases)
        .Property("isRootCanvas", &Canvas::IsRootCanvas)
        .Property("rootCanvas", &Canvas::GetRootCanvas)
        .Property(
            "renderMode", [](Canvas& canvas) { return ToUnderlying(canvas.GetRenderMode()); }, &Canvas::SetRenderMode)
        .Property("worldCamera", &Canvas::GetWorldCamera, &Canvas::SetWorldCamera)
        .Property("planeDistance", &Canvas::GetPlaneDistance, &Canvas::SetPlaneDistance)
        .Property("scaleFactor", &Canvas::GetScaleFactor, &Canvas::SetScaleFactor)
        .Property("pixelPerfect", &Canvas::IsPixelPerfect, &Canvas::SetPixelPerfect)
        .Property("referencePixelsPerUnit", &Canvas::GetReferencePixelsPerUnit, &Canvas::SetReferencePixelsPerUnit)
        .Property("overrideSorting", &Canvas::IsOverrideSorting, &Canvas::SetOverrideSorting)
        .Property("sortingOrder", &Canvas::GetSortingOrder,
                  [](Canvas& canvas, int order) { canvas.SetSortingOrder(order); });

    registry.Class<CanvasGroup, Behaviour>("Vellum.CanvasGroup")
        .Property("alpha", &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha)
        .Property("interactable", &CanvasGroup::IsInteractable, &CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &CanvasGroup::IsBlocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .Property("ignoreParentGroups", &CanvasGroup::IsIgnoreParentGroups, &CanvasGroup::SetIgnoreParentGroups)
        .Method("TweenFade", Announced(TweenGroupAlpha));

    registry.Class<CanvasRenderer, Component>("Vellum.CanvasRenderer")
        .Property("cull", &CanvasRenderer::IsCulled, &CanvasRenderer::SetCull)
        .Property("absoluteDepth", &CanvasRenderer::GetAbsoluteDepth)
        .Method("GetAlpha", &CanvasRenderer::GetAlpha)
        .Method("SetAlpha", &CanvasRenderer::SetAlpha)
        .Method("GetInheritedAlpha", &CanvasRenderer::GetInheritedAlpha);

    registry.StaticClass("Vellum.RectTransformUtility")
        .Static("WorldToScreenPoint", &RectTransformUtility::WorldToScreenPoint)
        .Static("ScreenPointToWorldPointInRectangle", &RectTransformUtility::ScreenPointToWorldPointInRectangle)
        .Static("ScreenPointToLocalPointInRectangle", &RectTransformUtility::ScreenPointToLocalPointInRectangle)
        .Static("RectangleContainsScreenPoint", &RectTransformUtility::RectangleContainsScreenPoint);
}

/// Scripts get copies, which they may keep.
void BindEventData(ScriptRegistry& registry) {
    registry.Enum<EventTriggerType>("Vellum.EventTriggerType");
    registry.Enum<MoveDirection>("Vellum.MoveDirection");
    registry.Enum<PointerEventData::InputButton>("Vellum.PointerEventData.InputButton");

    registry.Class<RaycastResult>("Vellum.RaycastResult")
        .ReadOnlyField("gameObject", &RaycastResult::gameObject)
        .ReadOnlyField("distance", &RaycastResult::distance)
        .ReadOnlyField("worldPosition", &RaycastResult::worldPosition)
        .ReadOnlyField("screenPosition", &RaycastResult::screenPosition);

    registry.Class<BaseEventData>("Vellum.BaseEventData").ReadOnlyField("used", &BaseEventData::used);
    registry.Class<AxisEventData, BaseEventData>("Vellum.AxisEventData")
        .ReadOnlyField("moveVector", &AxisEventData::moveVector)
        .Property("moveDir", [](const AxisEventData& move) { return ToUnderlying(move.moveDir); });

    registry.Class<PointerEventData, BaseEventData>("Vellum.PointerEventData")
        .ReadOnlyField("pointerId", &PointerEventData::pointerId)
        .ReadOnlyField("button", &PointerEventData::button)
        .ReadOnlyField("position", &PointerEventData::position)
        .ReadOnlyField("delta", &PointerEventData::delta)
        .ReadOnlyField("pressPosition", &PointerEventData::pressPosition)
        .ReadOnlyField("scrollDelta", &PointerEventData::scrollDelta)
        .ReadOnlyField("pointerCurrentRaycast", &PointerEventData::pointerCurrentRaycast)
        .ReadOnlyField("pointerPressRaycast", &PointerEventData::pointerPressRaycast)
        .ReadOnlyField("pointerEnter", &PointerEventData::pointerEnter)
        .ReadOnlyField("pointerPress", &PointerEventData::pointerPress)
        .ReadOnlyField("pointerDrag", &PointerEventData::pointerDrag)
        .ReadOnlyField("dragging", &PointerEventData::dragging)
        .ReadOnlyField("clickCount", &PointerEventData::clickCount)
        .Property("enterEventCamera", &PointerEventData::GetEnterEventCamera)
        .Property("pressEventCamera", &PointerEventData::GetPressEventCamera);
}

void BindEventSystem(ScriptRegistry& registry) {
    registry.Class<EventSystem, Behaviour>("Vellum.EventSystem")
        .StaticProperty("current", &EventSystem::GetCurrent)
        .Static("IsRaycastHitAny", &EventSystem::IsRaycastHitAny)
        .Property("currentSelectedGameObject", &EventSystem::GetCurrentSelectedGameObject)
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
        .Method("SetSelectedGameObject", &EventSystem::SetSelectedGameObject)
        .Method("IsPointerOverGameObject", &EventSystem::IsPointerOverGameObject, PointerEventData::kMouseLeftId);
}

}  // namespace

void BindCanvas(ScriptRegistry& registry) {
    BindCanvases(registry);
    BindEventData(registry);
    BindEventSystem(registry);
}

}  // namespace Lightfoot
