/*
 * Turns a pointer position into hits on the graphics of one canvas. While enabled it is registered
 * with the event system. Raycast first collects the graphics whose rectangle holds the point, then
 * drops those that face away or whose filters refuse, and appends the rest to the caller's list.
 * The hits are not sorted here; each carries the depth, distance and sorting values to order it
 * by.
 */
#include "engine/ui/widgets/graphic_raycaster.h"

#include "engine/graphics/view/camera.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/canvas/rect_transform_utility.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/widgets/graphic.h"

namespace Vellum {
namespace {

// A single canvas in the chain that is inactive or disabled makes the test fail, even if the
// nearest one is on.
bool IsShown(const Canvas& canvas) {
    return std::ranges::all_of(canvas.GetGameObject()->GetComponentsInParent<Canvas>(true),
                               [](const Handle<Canvas>& above) { return above->IsActiveAndEnabled(); });
}

/// A snapshot, since raycast filters are callbacks.
std::vector<Handle<Graphic>> FindTargetsAt(Vector2 point, const Handle<Canvas>& canvas, const Handle<Camera>& camera) {
    std::vector<Handle<Graphic>> targets;
    for (Graphic* graphic : Graphic::GetEnabledGraphics()) {
        // The cheap tests come first, so that the point is projected just for graphics that could
        // be hit.
        if (graphic->raycastTarget && graphic->GetCanvas() == canvas && !graphic->GetCanvasRenderer()->IsCulled() &&
            RectTransformUtility::RectangleContainsScreenPoint(*graphic->GetRectTransform(), point, camera)) {
            targets.emplace_back(graphic);
        }
    }
    return targets;
}

}  // namespace

void GraphicRaycaster::Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) {
    const Handle<Canvas> canvas = GetCanvas();
    const Handle<Camera> camera = GetEventCamera();
    // With a camera, a pointer outside its part of the screen hits nothing; without one there is
    // no such limit.
    if (!canvas || !IsShown(*canvas) || (camera && !camera->GetPixelRect().Contains(pointer.position))) {
        return;
    }
    const Ray ray = RectTransformUtility::ScreenPointToRay(camera, pointer.position);
    for (const Handle<Graphic>& graphic : FindTargetsAt(pointer.position, canvas, camera)) {
        const Handle<Transform> transform = graphic->GetTransform();
        // A graphic is seen from the front when its forward axis runs along the ray. Forward (0,
        // 0, 1) and ray (0, 0, 1) give 1, a front; turned by half a circle it gives -1, a back.
        // Edge-on gives 0 and counts as a back.
        const bool isReversed = Vector3::Dot(transform->GetForward(), ray.direction) <= 0.0f;
        if ((isReversed && ignoreReversedGraphics) || !graphic->AcceptsRaycast(pointer.position, camera)) {
            continue;
        }
        const Vector3 point =
            *RectTransformUtility::ScreenPointToWorldPointInRectangle(*transform, pointer.position, camera);
        // The index is the list's length before this hit is added: with three results already
        // there, from whatever source, it is 3. The normal is the negated forward axis, pointing
        // back at a viewer in front.
        results.push_back({.gameObject = graphic->GetGameObject(),
                           .distance = camera ? Vector3::Distance(ray.origin, point) : 0.0f,
                           .index = CountOf(results),
                           .depth = graphic->GetCanvasRenderer()->GetAbsoluteDepth(),
                           .sortingLayer = canvas->GetSortingLayerID(),
                           .sortingOrder = canvas->GetSortingOrder(),
                           .worldPosition = point,
                           .worldNormal = -transform->GetForward(),
                           .screenPosition = pointer.position});
    }
}

Handle<Camera> GraphicRaycaster::GetEventCamera() const {
    const Handle<Canvas> canvas = GetCanvas();
    return canvas ? canvas->GetEventCamera() : nullptr;
}

// The sorting order counts just for a canvas without an event camera; order 5 then gives 5. With a
// camera, or with no canvas, the priority is the lowest.
int GraphicRaycaster::GetSortOrderPriority() const {
    const Handle<Canvas> canvas = GetCanvas();
    return canvas && !canvas->GetEventCamera() ? canvas->GetSortingOrder() : kLowestPriority;
}

// Looks on its own object alone and may return null, which each caller checks.
Handle<Canvas> GraphicRaycaster::GetCanvas() const {
    return GetGameObject()->GetComponent<Canvas>();
}

void GraphicRaycaster::OnEnable() {
    EventSystem::AddRaycaster(*this);
}

void GraphicRaycaster::OnDisable() {
    EventSystem::RemoveRaycaster(*this);
}

void GraphicRaycaster::Fields(FieldArchive& archive) {
    archive.Value("ignoreReversedGraphics", ignoreReversedGraphics);
}

}  // namespace Vellum
