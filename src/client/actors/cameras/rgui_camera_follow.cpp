/*
 * Hosts the follow camera on an RGUI node, feeding it settings from a pooled record and driving it
 * from the node's life cycle. The record has to be applied before the node awakes, because the
 * first placement of the rig reads the origin angle. Awaking finds the camera, makes the focal
 * object and places the rig; enabling and disabling join and leave the frame runners. The focal
 * object belongs to this component and goes when the node is destroyed.
 */
#include "client/actors/cameras/rgui_camera_follow.h"

#include "client/rgui/controls/tweens/rgui_tweens.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/records/rgui_archive.h"

namespace Lightfoot {
namespace {

/// Its late step follows those of priority 0, which place what it may follow.
constexpr int kLateUpdatePriority = 1;

}  // namespace

// A new field of the record has to be added here, in Apply and in GetInspectorInfo, or it is lost
// on one of the ways.
void Fields(RGUIArchive& archive, CameraFollowItem& item) {
    archive.Value("isAllowRotation", item.isAllowRotation);
    archive.Value("isAllowXRotation", item.isAllowXRotation);
    archive.Value("isAllowYRotation", item.isAllowYRotation);
    archive.Value("isAutoSmoothing", item.isAutoSmoothing);
    archive.Value("isAllowZoom", item.isAllowZoom);
    archive.Value("fieldOfView", item.fieldOfView);
    archive.Value("smoothOffsetSpeed", item.smoothOffsetSpeed);
    archive.Value("minPitchAngle", item.minPitchAngle);
    archive.Value("maxPitchAngle", item.maxPitchAngle);
    archive.Value("minYawAngle", item.minYawAngle);
    archive.Value("maxYawAngle", item.maxYawAngle);
    archive.Value("rotationSmoothing", item.rotationSmoothing);
    archive.Value("minDistance", item.minDistance);
    archive.Value("maxDistance", item.maxDistance);
    archive.Value("zoomSmoothing", item.zoomSmoothing);
    archive.Value("autoRotationAngle", item.autoRotationAngle);
    archive.Value("autoRotationCD", item.autoRotationCD);
    archive.Value("autoRotationSpeedX", item.autoRotationSpeedX);
    archive.Value("autoRotationSpeedY", item.autoRotationSpeedY);
    archive.Value("bestRotationX", item.bestRotationX);
    archive.Indexed("originAngle", item.originAngle);
    archive.Indexed("rotationSensitivity", item.rotationSensitivity);
    archive.Indexed("targetOffset", item.targetOffset);
}

// Assigning the base part resets settings, state, handles and the distance callback together. It
// only drops the focal handle, so the object itself must already have been destroyed. The record
// holds no distance, which therefore returns to its default of 12.
void RGUICameraFollow::Clear() {
    static_cast<FollowCameraData&>(*this) = FollowCameraData{};
    camera = {};
    // The settings come from the record alone.
    Apply(CameraFollowItem{});
}

// Replaces the settings alone: the target, the current angle and the distance stay as they are.
void RGUICameraFollow::ReadInPool(int index) {
    Apply(GetItem<CameraFollowItem>(index));
}

void RGUICameraFollow::Apply(const CameraFollowItem& item) {
    AllowRotation = item.isAllowRotation;
    AllowXRotation = item.isAllowXRotation;
    AllowYRotation = item.isAllowYRotation;
    AutoSmoothing = item.isAutoSmoothing;
    AllowZoom = item.isAllowZoom;
    // Written straight to the member, so the camera keeps its old field of view until
    // SyncFieldOfView runs.
    fieldOfView = item.fieldOfView;
    SmoothOffsetSpeed = item.smoothOffsetSpeed;
    MinPitchAngle = item.minPitchAngle;
    MaxPitchAngle = item.maxPitchAngle;
    MinYawAngle = item.minYawAngle;
    MaxYawAngle = item.maxYawAngle;
    RotationSmoothing = item.rotationSmoothing;
    MinDistance = item.minDistance;
    MaxDistance = item.maxDistance;
    ZoomSmoothing = item.zoomSmoothing;
    AutoRotationAngle = item.autoRotationAngle;
    autoRotationCD = item.autoRotationCD;
    autoRotationSpeedX = item.autoRotationSpeedX;
    autoRotationSpeedY = item.autoRotationSpeedY;
    bestRotationX = item.bestRotationX;
    OriginAngle = item.originAngle;
    RotationSensitivity = item.rotationSensitivity;
    TargetOffset = item.targetOffset;
}

// The reverse of Apply. Designated initializers have to follow the order in which the record
// declares its fields.
void RGUICameraFollow::GetInspectorInfo(CameraFollowItem& settings, Handle<Transform>& focal) const {
    settings = {.isAllowRotation = AllowRotation,
                .isAllowXRotation = AllowXRotation,
                .isAllowYRotation = AllowYRotation,
                .isAutoSmoothing = AutoSmoothing,
                .isAllowZoom = AllowZoom,
                .fieldOfView = fieldOfView,
                .smoothOffsetSpeed = SmoothOffsetSpeed,
                .minPitchAngle = MinPitchAngle,
                .maxPitchAngle = MaxPitchAngle,
                .minYawAngle = MinYawAngle,
                .maxYawAngle = MaxYawAngle,
                .rotationSmoothing = RotationSmoothing,
                .minDistance = MinDistance,
                .maxDistance = MaxDistance,
                .zoomSmoothing = ZoomSmoothing,
                .autoRotationAngle = AutoRotationAngle,
                .autoRotationCD = autoRotationCD,
                .autoRotationSpeedX = autoRotationSpeedX,
                .autoRotationSpeedY = autoRotationSpeedY,
                .bestRotationX = bestRotationX,
                .originAngle = OriginAngle,
                .rotationSensitivity = RotationSensitivity,
                .targetOffset = TargetOffset};
    focal = focalPoint;
}

void RGUICameraFollow::OnAwakeInNodeTree() {
    // The wrapper of the camera type may stand for another component, which then counts as none.
    const Handle<Component> found = GetNode()->GetComponentInChildren(ComType::Camera, false);
    // The cast gives null for any other component. The camera is then empty, and the follow code
    // skips the field of view and the final reset of the camera's position.
    camera = found ? Handle<Camera>(dynamic_cast<Camera*>(found.Get())) : Handle<Camera>{};
    // The focal point has to exist before BeginFollow, which otherwise leaves the rig unplaced.
    CreateFocalPoint({});
    BeginFollow();
}

// The runners receive this raw pointer, so each registration needs its removal in
// OnDisableInNodeTree.
void RGUICameraFollow::OnEnableInNodeTree() {
    RGUIRunners::AddUpdate(this);
    RGUIRunners::AddLateUpdate(this, kLateUpdatePriority);
}

// Enabling again does not run BeginFollow, so the smoothed rotation and distance carry on from
// where they stopped.
void RGUICameraFollow::OnDisableInNodeTree() {
    EndFollow();
    RGUIRunners::RemoveUpdate(this);
    RGUIRunners::RemoveLateUpdate(this);
}

// A focal object handed in through CreateFocalPoint is destroyed here as well, since the camera
// takes it over. After ClearFocalPoint there is nothing left to destroy.
void RGUICameraFollow::OnDestroyInNodeTree() {
    if (focalPoint) {
        DestroyFocalObject(*focalPoint);
    }
    focalPoint = {};
}

Handle<Transform> RGUICameraFollow::MakeFocalPoint() {
    return RGUIGameObjects::CreateTransformNode("CamerafocalPoint")->transform;
}

// Destroys the whole object that carries the transform, through the same helper class that made
// it.
void RGUICameraFollow::DestroyFocalObject(Transform& focal) {
    RGUIGameObjects::Destroy(Handle<GameObject>(&focal.GetOwner()));
}

// The shared orbit tween needs a handle to an engine behaviour, so this component goes through the
// RGUI tweens.
Tween RGUICameraFollow::TweenFieldOfView(float endValue, float duration) {
    return RGUITweens::TweenFieldOfView(*this, endValue, duration);
}

}  // namespace Lightfoot
