/*
 * Fits the shared follow core to an engine behaviour. The engine's callbacks go straight to the
 * core, which comes back through the overrides here for the camera, for the making and destroying
 * of the focal object, and for the step after following. Field of view tweens and the orbit
 * settings are left to the Orbit helpers.
 */
#include "client/actors/cameras/camera_follow.h"

#include "client/actors/cameras/orbit.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {

Handle<CameraFollow> CameraFollow::Bind(GameObject& object) {
    return object.GetOrAddComponent<CameraFollow>();
}

Handle<Camera> CameraFollow::GetFollowCamera() const {
    return GetOwner().GetComponentInChildren<Camera>();
}

// The focal point is an object of its own and is given no parent here, so OnDestroy has to remove
// it along with the rig.
Handle<Transform> CameraFollow::MakeFocalPoint() {
    return GameObject::Create("CamerafocalPoint")->GetTransform();
}

void CameraFollow::DestroyFocalObject(Transform& focal) {
    // The whole object goes, since the transform is only a part of it.
    Object::Destroy(Handle<Object>(&focal.GetOwner()));
}

void CameraFollow::OnFollowed() {
    // Target and listener may each be empty. The listener takes the target's position only and
    // keeps its own rotation.
    if (target && audioListener) {
        audioListener->GetTransform()->SetPosition(target->GetPosition());
    }
}

Tween CameraFollow::TweenFieldOfView(float endValue, float duration) {
    return Orbit::TweenFieldOfView(Handle<CameraFollow>(this), endValue, duration);
}

void CameraFollow::OnDestroy() {
    // The focal object may be gone before the rig, so the handle is tested before it is
    // dereferenced.
    if (focalPoint) {
        DestroyFocalObject(*focalPoint);
    }
}

void CameraFollow::Fields(FieldArchive& archive) {
    // The orbit settings shared with other rigs come first, then this rig's own. The strings are
    // the names the values go by in the archive, so a renamed member must keep its string.
    OrbitFields(archive, *this);
    archive.Value("audioListener", audioListener);
    archive.Value("lateCorrectTime", lateCorrectTime);
    archive.Value("AutoRotationAngle", AutoRotationAngle);
    archive.Value("autoRotationSpeedX", autoRotationSpeedX);
    archive.Value("autoRotation", autoRotation);
    archive.Value("autoSpeedRotation", autoSpeedRotation);
    archive.Value("changeSpeedRoBegin", changeSpeedRoBegin);
    archive.Value("changeSpeedRoEnd", changeSpeedRoEnd);
    archive.Value("changeSpeedRoStep", changeSpeedRoStep);
    archive.Value("changeSpeedRoNormal", changeSpeedRoNormal);
    archive.Value("allAutoSpeedRoAngle", allAutoSpeedRoAngle);
    archive.Value("curAutoSpeedRoAngle", curAutoSpeedRoAngle);
    archive.Value("autoSpeedRoDir", autoSpeedRoDir);
    archive.Value("isLimitRotationY", isLimitRotationY);
    archive.Value("limitRotationYMin", limitRotationYMin);
    archive.Value("limitRotationYMax", limitRotationYMax);
    archive.Value("NeedSwipeX", NeedSwipeX);
    archive.Value("NeedSwipeRotX", NeedSwipeRotX);
    archive.Value("SwipeSpeedX", SwipeSpeedX);
    archive.Value("NeedSwipeY", NeedSwipeY);
    archive.Value("NeedSwipeRotY", NeedSwipeRotY);
    archive.Value("SwipeSpeedY", SwipeSpeedY);
    archive.Value("NeedSwipeDis", NeedSwipeDis);
    archive.Value("NeedSwipeDisValue", NeedSwipeDisValue);
    archive.Value("SwipeSpeedDis", SwipeSpeedDis);
    archive.Value("isNeedAwlays", isNeedAwlays);
    archive.Value("stopCameraUpdate", stopCameraUpdate);
    archive.Value("freeCameraLocalPosition", freeCameraLocalPosition);
    archive.Value("distance", distance);
    archive.Value("IsChangeAngle", IsChangeAngle);
    archive.Value("autoRotationCD", autoRotationCD);
    archive.Value("autoRotationSpeedY", autoRotationSpeedY);
    archive.Value("bestRotationX", bestRotationX);
}

}  // namespace Lightfoot
