#include "client/rgui/controls/input/rgui_graphic_raycaster.h"

#include <bit>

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

bool IsInViewport(Vector2 screenPoint, const Handle<Camera>& camera) {
    const Vector2 point =
        camera ? camera->ScreenToViewportPoint(ToVector3(screenPoint, 0.0f)).XY() : screenPoint / Screen::GetSize();
    return point.x >= 0.0f && point.x <= 1.0f && point.y >= 0.0f && point.y <= 1.0f;
}

bool IsUnrotated(const Matrix4x4& toWorld) {
    return toWorld(1, 0) == 0.0f && toWorld(2, 0) == 0.0f && toWorld(0, 1) == 0.0f && toWorld(2, 1) == 0.0f;
}

/// Whether the two hold the same bits. Any change counts, even by a rounding error or of the sign of a zero, and a
/// value that is not a number equals itself, since the box is worked out from the bits alone.
bool IsSame(Vector2 a, Vector2 b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

/// Works the box out again when the pose, pivot or size has changed since.
template <class Box>
void RefreshBox(const RectTransform& rect, Box& box) {
    const uint32_t poseVersion = rect.GetPoseVersion();
    if (poseVersion == box.poseVersion && IsSame(rect.GetPivot(), box.pivot) && IsSame(rect.GetSize(), box.size)) {
        return;
    }
    const Matrix4x4& toWorld = rect.GetLocalToWorldMatrix();
    box.poseVersion = poseVersion;
    box.isUnrotated = IsUnrotated(toWorld);
    box.pivot = rect.GetPivot();
    box.size = rect.GetSize();
    for (int axis = 0; axis < 2; ++axis) {
        box.length[axis] = box.size[axis] * toWorld(axis, axis);
        box.origin[axis] = toWorld(axis, 3);
        box.pivotOffset[axis] = box.pivot[axis] * box.length[axis];
    }
}

/// A rectangle that is scaled to nothing contains no point.
template <class Box>
bool BoxContains(const Box& box, Vector2 worldPoint) {
    const auto containsAlong = [&](int axis) {
        const float length = box.length[axis];
        const float offset = worldPoint[axis] - box.origin[axis] + box.pivotOffset[axis];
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
    if (Vector3::Dot(target.GetPosition() - nearPoint, forward) < 0.0f) {
        return std::nullopt;
    }
    const float distance =
        Vector3::Dot(forward, target.GetPosition() - ray.origin) / Vector3::Dot(forward, ray.direction);
    return distance >= 0.0f && std::isfinite(distance) ? std::optional(distance) : std::nullopt;
}

}  // namespace

void RGUIGraphicRaycaster::AddRaycastNode(RGUINode* target) {
    const auto [place, isNew] = placeOfTarget.try_emplace(target, targets.size());
    if (isNew) {
        targets.emplace_back();
    }
    targets[place->second] = {target->rectTransform, target, target};
}

void RGUIGraphicRaycaster::RemoveRaycastNoede(RGUINode* target) {
    const auto found = placeOfTarget.find(target);
    if (found == placeOfTarget.end()) {
        return;
    }
    placeOfTarget.at(targets.back().key) = found->second;
    std::swap(targets[found->second], targets.back());
    targets.pop_back();
    placeOfTarget.erase(found);
}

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
    raycastResults.clear();
}

void RGUIGraphicRaycaster::FindTargetsAt(Vector2 screenPoint, const Handle<Camera>& camera) {
    const Vector2 worldPoint =
        camera ? camera->ScreenToWorldPoint(ToVector3(screenPoint, kInterfaceDistance)).XY() : screenPoint;
    raycastResults.clear();
    for (Target& target : targets) {
        const RectTransform* rect = target.rect.Get();
        if (!rect) {
            continue;
        }
        RefreshBox(*rect, target.box);
        const bool isInside = target.box.isUnrotated
                                  ? BoxContains(target.box, worldPoint)
                                  : RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera);
        if (isInside && target.node) {
            raycastResults.push_back(target.node.Get());
        }
    }

    // Clip rectangles lie in the space of the root canvas.
    const std::optional<Vector2> uiPoint = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *node->canvas->GetRootCanvas()->GetTransform(), screenPoint, camera);
    std::erase_if(raycastResults, [&](const RGUINode* target) {
        return !IsShown(*target) || !target->comBlock->IsRaycastLocationValid(screenPoint, camera) ||
               !CheckCanvasGroupClickable(*target) || (uiPoint && !target->RaycastInParentMask(*uiPoint));
    });
}

Handle<Camera> RGUIGraphicRaycaster::GetEventCamera() const {
    return node->canvas ? node->canvas->GetEventCamera() : nullptr;
}

int RGUIGraphicRaycaster::GetSortOrderPriority() const {
    const bool isOverlay = node->canvas && node->canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay;
    return isOverlay ? node->canvas->GetSortingOrder() : kLowestPriority;
}

void RGUIGraphicRaycaster::Release() {
    EventSystem::RemoveRaycaster(*this);
}

void RGUIGraphicRaycaster::OnEnableInNodeTree() {
    EventSystem::AddRaycaster(*this);
}

void RGUIGraphicRaycaster::OnDisableInNodeTree() {
    EventSystem::RemoveRaycaster(*this);
}

}  // namespace Lightfoot
