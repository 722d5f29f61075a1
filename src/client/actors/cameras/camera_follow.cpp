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

Handle<Transform> CameraFollow::MakeFocalPoint() {
    return GameObject::Create("CamerafocalPoint")->GetTransform();
}

void CameraFollow::DestroyFocalObject(Transform& focal) {
    Object::Destroy(Handle<Object>(&focal.GetOwner()));
}

void CameraFollow::OnFollowed() {
    if (target && audioListener) {
        audioListener->GetTransform()->SetPosition(target->GetPosition());
    }
}

Tween CameraFollow::TweenFieldOfView(float endValue, float duration) {
    return Orbit::TweenFieldOfView(Handle<CameraFollow>(this), endValue, duration);
}

void CameraFollow::OnDestroy() {
    if (focalPoint) {
        DestroyFocalObject(*focalPoint);
    }
}

void CameraFollow::Fields(FieldArchive& archive) {
    archive.Value("fieldOfView", fieldOfView);
    archive.Value("audioListener", audioListener);
    archive.Value("TargetOffset", TargetOffset);
    archive.Value("AllowRotation", AllowRotation);
    archive.Value("AllowXRotation", AllowXRotation);
    archive.Value("AllowYRotation", AllowYRotation);
    archive.Value("OriginAngle", OriginAngle);
    archive.Value("RotationSensitivity", RotationSensitivity);
    archive.Value("MinPitchAngle", MinPitchAngle);
    archive.Value("MaxPitchAngle", MaxPitchAngle);
    archive.Value("RotationSmoothing", RotationSmoothing);
    archive.Value("AllowZoom", AllowZoom);
    archive.Value("MaxDistance", MaxDistance);
    archive.Value("MinDistance", MinDistance);
    archive.Value("ZoomSmoothing", ZoomSmoothing);
    archive.Value("lateCorrectTime", lateCorrectTime);
    archive.Value("AutoRotationAngle", AutoRotationAngle);
    archive.Value("autoRotationSpeedX", autoRotationSpeedX);
    archive.Value("autoRotation", autoRotation);
    archive.Value("autoSpeedRotation", autoSpeedRotation);
    archive.Value("isNeedAwlays", isNeedAwlays);
    archive.Value("freeCameraLocalPosition", freeCameraLocalPosition);
    archive.Value("distance", distance);
    archive.Value("SmoothOffsetSpeed", SmoothOffsetSpeed);
    archive.Value("IsChangeAngle", IsChangeAngle);
    archive.Value("MinYawAngle", MinYawAngle);
    archive.Value("MaxYawAngle", MaxYawAngle);
    archive.Value("AutoSmoothing", AutoSmoothing);
    archive.Value("autoRotationCD", autoRotationCD);
    archive.Value("autoRotationSpeedY", autoRotationSpeedY);
    archive.Value("bestRotationX", bestRotationX);
}

}  // namespace Lightfoot
