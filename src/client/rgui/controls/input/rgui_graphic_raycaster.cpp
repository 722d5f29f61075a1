/*
 * Finds the interface nodes under a pointer and reports them to the event system, the deepest
 * value first. Targets and boxes are parallel arrays, with placeOfTarget giving each node's index
 * in both. Each raycast tests the cached boxes, refreshing those whose placement stamp has
 * changed, then filters the few nodes hit by visibility, masks and canvas groups, and finally
 * works out distances. raycastResults is scratch space shared by these steps and holds raw
 * pointers only during a raycast.
 */
#include "client/rgui/controls/input/rgui_graphic_raycaster.h"

#include "client/rgui/core/nodes/rgui_node.h"
#include "engine/graphics/view/camera.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/canvas/rect_transform_utility.h"
#include "engine/ui/events/event_system.h"

namespace Lightfoot {
namespace {

/// How far in front of its camera the interface stands.
constexpr float kInterfaceDistance = 100.0f;

// Both branches give 0 to 1 across the view: without a camera, x = 960 on a screen 1920 wide
// becomes 0.5. The edges count as inside.
bool IsInViewport(Vector2 screenPoint, const Handle<Camera>& camera) {
    const Vector2 point =
        camera ? camera->ScreenToViewportPoint(ToVector3(screenPoint, 0.0f)).XY() : screenPoint / Screen::GetSize();
    return point.x >= 0.0f && point.x <= 1.0f && point.y >= 0.0f && point.y <= 1.0f;
}

// True when the rectangle's x and y axes each stay on their own world axis, so that two separate
// interval tests suffice. The comparison is exact; the slightest turn sends the target to the full
// rectangle test.
bool IsUnrotated(const Matrix4x4& toWorld) {
    return toWorld(1, 0) == 0.0f && toWorld(2, 0) == 0.0f && toWorld(0, 1) == 0.0f && toWorld(2, 1) == 0.0f;
}

/// Works the box out from the rectangle and its world matrix, and notes the stamp that it is good for.
template <class Box>
void RefreshBox(const RectTransform& rect, Box& box) {
    const Matrix4x4& toWorld = rect.GetLocalToWorldMatrix();
    box.isUnrotated = IsUnrotated(toWorld);
    for (int axis = 0; axis < 2; ++axis) {
        // A width of 200 at scale 0.5 gives length 100. With pivot 0.5 the pivot offset is 50, so
        // an origin of 400 covers 350 to 450. A negative scale gives a negative length.
        box.length[axis] = rect.GetSize()[axis] * toWorld(axis, axis);
        box.origin[axis] = toWorld(axis, 3);
        box.pivotOffset[axis] = rect.GetPivot()[axis] * box.length[axis];
    }
    // Taken after the matrix: reading it is what lets the next change raise the stamp.
    box.seenStamp = rect.GetPlacementStamp();
}

/// A box that no point lies in, for a target whose rect transform is gone.
template <class Box>
void EmptyBox(uint32_t stamp, Box& box) {
    // Counting as unrotated keeps it on the box test, and the noted stamp spares it a refresh
    // until its slot changes again.
    box = {.stampSlot = box.stampSlot, .seenStamp = stamp, .isUnrotated = true};
}

/// A rectangle that is scaled to nothing contains no point.
template <class Box>
bool BoxContains(const Box& box, Vector2 worldPoint) {
    const auto containsAlong = [&](int axis) {
        const float length = box.length[axis];
        const float offset = worldPoint[axis] - box.origin[axis] + box.pivotOffset[axis];
        // The product is negative exactly between the two ends, whatever the sign of length. With
        // length 100, offset 80 gives -1600 and is inside, while 110 gives 1100 and is outside. A
        // mirrored length of -100 accepts offset -30 likewise. Zero length needs its own test,
        // since offset 0 would pass.
        return offset * (offset - length) <= 0.0f && length != 0.0f;
    };
    return containsAlong(0) && containsAlong(1);
}

bool IsShown(const RGUINode& target) {
    return target.IsActive() && target.canvasRenderer && !target.canvasRenderer->IsCulled() &&
           !target.IsOutOfRectClip();
}

/// Nothing for a target that is seen from behind, or lies behind the camera. Without a camera all are at distance 0.
std::optional<float> FindDistance(const Transform& target, const Handle<Camera>& camera, const Ray& ray) {
    const Vector3 forward = target.GetForward();
    if (!camera) {
        return forward.z > 0.0f ? std::optional(0.0f) : std::nullopt;
    }
    const Transform& eye = *camera->GetTransform();
    const Vector3 nearPoint = eye.GetPosition() + eye.GetForward() * camera->nearClipPlane;
    // Compares the target's plane with a point on the near plane, measured along the target's
    // forward. A camera at the origin looking along z with near plane 0.3 gets 99.7 for a target
    // at z = 100 that faces the same way, and goes on.
    if (Vector3::Dot(target.GetPosition() - nearPoint, forward) < 0.0f) {
        return std::nullopt;
    }
    // Where the ray meets the target's plane. A ray parallel to it divides by zero, and the
    // isfinite test below discards the result.
    const float distance =
        Vector3::Dot(forward, target.GetPosition() - ray.origin) / Vector3::Dot(forward, ray.direction);
    return distance >= 0.0f && std::isfinite(distance) ? std::optional(distance) : std::nullopt;
}

}  // namespace

void RGUIGraphicRaycaster::AddRaycastNode(RGUINode* target) {
    // The size is read before the arrays grow, so it is the index of the new entry. Adding a known
    // target overwrites its entry in place and creates no duplicate.
    const auto [place, isNew] = placeOfTarget.try_emplace(target, targets.size());
    if (isNew) {
        targets.emplace_back();
        boxes.emplace_back();
    }
    targets[place->second] = {target->rectTransform, target, target};
    boxes[place->second] = {.stampSlot = target->rectTransform.GetSlot()};
}

void RGUIGraphicRaycaster::RemoveRaycastNoede(RGUINode* target) {
    const auto found = placeOfTarget.find(target);
    if (found == placeOfTarget.end()) {
        return;
    }
    // The last entry moves into the gap, and its index must be corrected while it is still at the
    // back. Removing A from A, B, C leaves C, B, with C at 0. List order may change freely,
    // because hits are sorted by depth. The map entry goes last, as found is read until then.
    placeOfTarget.at(targets.back().key) = found->second;
    std::swap(targets[found->second], targets.back());
    std::swap(boxes[found->second], boxes.back());
    targets.pop_back();
    boxes.pop_back();
    placeOfTarget.erase(found);
}

// Walks upward until a group settles the matter. A group that does not block raycasts refuses the
// target; one that blocks and ignores its parents accepts it. A blocking group that heeds its
// parents passes the question on, and inactive nodes have no say.
bool RGUIGraphicRaycaster::CheckCanvasGroupClickable(const RGUINode& target) {
    for (const RGUINode* above = &target; above && !above->IsInValid(); above = above->parent) {
        const RGUICom* wrapper = above->IsActive() ? above->GetCom(ComType::CanvasGroup) : nullptr;
        const Handle<CanvasGroup> group = wrapper ? wrapper->GetComponent().As<CanvasGroup>() : nullptr;
        if (group && (group->IsIgnoreParentGroups() || !group->IsBlocksRaycasts())) {
            return group->IsBlocksRaycasts();
        }
    }
    return true;
}

void RGUIGraphicRaycaster::Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) {
    const Handle<Camera> camera = GetEventCamera();
    if (!node->canvas || targets.empty() || !IsInViewport(pointer.position, camera)) {
        return;
    }
    FindTargetsAt(pointer.position, camera);
    const auto depthOf = [](const RGUINode* target) { return target->canvasRenderer->GetAbsoluteDepth(); };
    // Highest absolute depth first, so results are appended, and get their index, in that order.
    std::ranges::sort(raycastResults, std::greater(), depthOf);

    const Ray ray = camera ? camera->ScreenPointToRay(pointer.position) : Ray();
    for (const RGUINode* target : raycastResults) {
        if (const std::optional<float> distance = FindDistance(*target->transform, camera, ray)) {
            results.push_back({.gameObject = target->GetGameObject(),
                               .module = this,
                               .distance = *distance,
                               .index = CountOf(results),
                               .depth = depthOf(target),
                               .sortingLayer = node->canvas->GetSortingLayerID(),
                               .sortingOrder = node->canvas->GetSortingOrder(),
                               .worldPosition = ray.GetPoint(*distance),
                               .worldNormal = -target->transform->GetForward(),
                               .screenPosition = pointer.position});
        }
    }
    // The pointers are raw, and the nodes may be gone by the next raycast.
    raycastResults.clear();
}

void RGUIGraphicRaycaster::FindTargetsAt(Vector2 screenPoint, const Handle<Camera>& camera) {
    // One point serves all unrotated boxes. It is taken at kInterfaceDistance, the depth where
    // they are taken to stand, and only its x and y are compared.
    const Vector2 worldPoint =
        camera ? camera->ScreenToWorldPoint(ToVector3(screenPoint, kInterfaceDistance)).XY() : screenPoint;
    // Testing the targets makes no transform and registers none, so neither the table nor the count changes in the
    // loop.
    const std::span<const uint32_t> stamps = Transform::GetPlacementStamps();
    const size_t count = boxes.size();
    raycastResults.clear();
    for (size_t place = 0; place < count; ++place) {
        Box& box = boxes[place];
        // An equal stamp means that the rectangle has not moved since its box was worked out, so a
        // still interface costs one comparison and one box test per target.
        if (stamps[box.stampSlot] != box.seenStamp) [[unlikely]] {
            RefreshBoxAt(place);
        }
        const bool isInside =
            box.isUnrotated ? BoxContains(box, worldPoint) : TurnedTargetContains(place, screenPoint, camera);
        if (isInside) [[unlikely]] {
            AddIfAlive(place);
        }
    }

    // Clip rectangles lie in the space of the root canvas.
    const std::optional<Vector2> uiPoint = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *node->canvas->GetRootCanvas()->GetTransform(), screenPoint, camera);
    std::erase_if(raycastResults, [&](const RGUINode* target) {
        // IsShown comes first because it rejects nodes without a canvas renderer, which Raycast
        // later dereferences for the depth. The mask test is skipped when the point cannot be
        // mapped onto the root canvas.
        return !IsShown(*target) || !target->comBlock->IsRaycastLocationValid(screenPoint, camera) ||
               !CheckCanvasGroupClickable(*target) || (uiPoint && !target->RaycastInParentMask(*uiPoint));
    });
}

void RGUIGraphicRaycaster::RefreshBoxAt(size_t place) {
    Box& box = boxes[place];
    if (const RectTransform* rect = targets[place].rect.Get()) {
        RefreshBox(*rect, box);
    } else {
        EmptyBox(Transform::GetPlacementStamps()[box.stampSlot], box);
    }
}

bool RGUIGraphicRaycaster::TurnedTargetContains(size_t place, Vector2 screenPoint, const Handle<Camera>& camera) const {
    const RectTransform* rect = targets[place].rect.Get();
    return rect && RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera);
}

// A node can end while it is still listed, so both references are tested before the raw pointer is
// handed on.
void RGUIGraphicRaycaster::AddIfAlive(size_t place) {
    const Target& target = targets[place];
    if (target.rect && target.node) {
        raycastResults.push_back(target.node.Get());
    }
}

Handle<Camera> RGUIGraphicRaycaster::GetEventCamera() const {
    return node->canvas ? node->canvas->GetEventCamera() : nullptr;
}

// Only overlay canvases compete by sorting order here; all others share the lowest priority.
int RGUIGraphicRaycaster::GetSortOrderPriority() const {
    const bool isOverlay = node->canvas && node->canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay;
    return isOverlay ? node->canvas->GetSortingOrder() : kLowestPriority;
}

void RGUIGraphicRaycaster::Release() {
    RGUIRaycastRegistry::Release();
    EventSystem::RemoveRaycaster(*this);
    // The graphics that still name it hold a Ref, which the release ends, so none of them reaches the next occupant.
    boxes.clear();
    targets.clear();
    placeOfTarget.clear();
    raycastResults.clear();
}

void RGUIGraphicRaycaster::OnEnableInNodeTree() {
    EventSystem::AddRaycaster(*this);
}

// The targets stay listed while disabled, so enabling again needs only the registration.
void RGUIGraphicRaycaster::OnDisableInNodeTree() {
    EventSystem::RemoveRaycaster(*this);
}

}  // namespace Lightfoot
