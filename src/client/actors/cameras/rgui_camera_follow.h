#pragma once

#include "client/actors/cameras/follow_camera_core.h"
#include "client/rgui/core/components/rgui_com.h"
#include "engine/tween/tween.h"

namespace Lightfoot {

class RGUIArchive;

/// The stored settings of an RGUI follow camera. It holds no distance, so every one starts at 12.
struct CameraFollowItem {
    bool isAllowRotation = false;
    bool isAllowXRotation = false;
    bool isAllowYRotation = false;
    bool isAutoSmoothing = false;
    bool isAllowZoom = false;
    float fieldOfView = 0.0f;
    float smoothOffsetSpeed = 0.0f;
    float minPitchAngle = 0.0f;
    float maxPitchAngle = 0.0f;
    float minYawAngle = 0.0f;
    float maxYawAngle = 0.0f;
    float rotationSmoothing = 0.0f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    float zoomSmoothing = 0.0f;
    float autoRotationAngle = 0.0f;
    float autoRotationCD = 0.0f;
    float autoRotationSpeedX = 0.0f;
    float autoRotationSpeedY = 0.0f;
    float bestRotationX = 0.0f;
    Vector2 originAngle;
    Vector2 rotationSensitivity;
    Vector3 targetOffset;
};

void Fields(RGUIArchive& archive, CameraFollowItem& item);

/// The follow camera of RGUI templates: the engine's rules, with the camera found once when awakened, a focal point
/// that is an RGUI node, settings that are zero until a record is read, and no audio listener. Main thread only.
class RGUICameraFollow final : public RGUICom, public FollowCameraCore {
public:
    RGUICameraFollow() { Clear(); }

    Tween TweenFieldOfView(float endValue, float duration);

    /// The settings as a record holds them, and the focal point.
    void GetInspectorInfo(CameraFollowItem& settings, Handle<Transform>& focal) const;

    void Release() override { Clear(); }
    void ReadInPool(int index) override;
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override;
    void OnUpdate() override { StepFrame(); }
    void OnLateUpdate() override { StepLate(); }

private:
    /// Everything back to its value of creation.
    void Clear();
    void Apply(const CameraFollowItem& item);

    Transform& GetRig() const override { return *GetTransform(); }
    Handle<Camera> GetFollowCamera() const override { return camera; }
    Handle<Transform> MakeFocalPoint() override;
    void DestroyFocalObject(Transform& focal) override;

    Handle<Camera> camera;
};

}  // namespace Lightfoot
