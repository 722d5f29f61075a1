/*
 * Ties the shared interface camera logic to an engine object. The rig is the object's own
 * transform, the look camera sits on the same object, and the behaviour's start and frame calls
 * are passed straight to the core. Taps come in through a static event, so Awake and OnDestroy
 * must stay paired. Clicks are resolved from the hit collider to the owner of its clickable part,
 * afresh on each call.
 */
#include "client/actors/cameras/ui_scene_camera_follow.h"

#include "client/actors/movement/click_manager.h"
#include "client/shell/webgl_bridge.h"
#include "engine/physics/colliders.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {
namespace {

// Null in two cases: the collider's object has no Clickable, or its Clickable has no owner.
Handle<ClickableObject> FindOwner(const RaycastHit& hit) {
    const Handle<Clickable> part = hit.collider->GetGameObject()->GetComponent<Clickable>();
    return part ? part->GetOwner() : nullptr;
}

}  // namespace

void UISceneCameraFollow::Awake() {
    lookCamera = GetGameObject()->GetComponent<Camera>();
    WebGLBridge::On_SimpleTap.Add(this, &UISceneCameraFollow::HandleOnTap);
}

void UISceneCameraFollow::OnDestroy() {
    // The event would otherwise keep calling into freed memory.
    WebGLBridge::On_SimpleTap.Remove(this, &UISceneCameraFollow::HandleOnTap);
}

bool UISceneCameraFollow::HasClickOwner(const RaycastHit& hit) const {
    return static_cast<bool>(FindOwner(hit));
}

// Call only for a hit that HasClickOwner accepts, as the owner is used here without a check.
void UISceneCameraFollow::TriggerClickOwner(const RaycastHit& hit) {
    FindOwner(hit)->TriggerClick();
}

// Only settings are stored; running swipes, turns and callbacks are left out.
void UISceneCameraFollow::Fields(FieldArchive& archive) {
    archive.Value("OriginAngle", OriginAngle);
    archive.Value("RotationSensitivity", RotationSensitivity);
    archive.Value("MinPitchAngle", MinPitchAngle);
    archive.Value("MaxPitchAngle", MaxPitchAngle);
    archive.Value("MinYawAngle", MinYawAngle);
    archive.Value("MaxYawAngle", MaxYawAngle);
    archive.Value("RotationSmoothing", RotationSmoothing);
    archive.Value("MaxDistance", MaxDistance);
    archive.Value("MinDistance", MinDistance);
    archive.Value("distance", distance);
    archive.Value("rectStartPoint", rectStartPoint);
    archive.Value("rectEndPoint", rectEndPoint);
    archive.Value("cameraStartPoint", cameraStartPoint);
    archive.Value("startPointAngle", startPointAngle);
    archive.Value("endPointAngle", endPointAngle);
    archive.Value("swipeRatio", swipeRatio);
    archive.Value("pinchRatio", pinchRatio);
    archive.Value("pinchRatioSmoothing", pinchRatioSmoothing);
    archive.Value("pinchStartDir", pinchStartDir);
    archive.Value("pinchEndDir", pinchEndDir);
    archive.Value("stopCameraUpdate", stopCameraUpdate);
}

}  // namespace Lightfoot
