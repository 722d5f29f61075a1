#pragma once

#include "client/actors/cameras/ui_scene_camera_core.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

class RGUIArchive;

/// The stored settings of an RGUI interface scene camera; all but the first angle and the distances have no effect.
struct UISceneCameraFollowItem {
    Vector2 OriginAngle{45.0f, 10.0f};
    Vector2 RotationSensitivity{5.0f, 5.0f};
    float MaxDistance = 13.0f;
    float MinDistance = 1.0f;
    float MinPitchAngle = 15.0f;
    float MaxPitchAngle = 55.0f;
    float MinYawAngle = -10.0f;
    float MaxYawAngle = 10.0f;
    float RotationSmoothing = 20.0f;
};

void Fields(RGUIArchive& archive, UISceneCameraFollowItem& item);

/// The interface scene camera of RGUI templates: the engine's rules, with the start angle taken again at every
/// enable, taps on RGUI clickables, no turn callback and no suspension. Taps are heard from awakening until the
/// component is destroyed or released. Main thread only.
class RGUIUISceneCameraFollow final : public RGUICom, public UISceneCameraCore {
public:
    void GetInspectorInfo(Vector2& originAngle, Vector2& rotationSensitivity, float& maxDistance, float& minDistance,
                          float& minPitchAngle, float& maxPitchAngle, float& minYawAngle, float& maxYawAngle,
                          float& rotationSmoothing) const {
        originAngle = OriginAngle;
        rotationSensitivity = RotationSensitivity;
        maxDistance = MaxDistance;
        minDistance = MinDistance;
        minPitchAngle = MinPitchAngle;
        maxPitchAngle = MaxPitchAngle;
        minYawAngle = MinYawAngle;
        maxYawAngle = MaxYawAngle;
        rotationSmoothing = RotationSmoothing;
    }

    void Release() override;
    void NoneReadInPool() override { Apply(UISceneCameraFollowItem{}); }
    void ReadInPool(int index) override { Apply(GetItem<UISceneCameraFollowItem>(index)); }
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override { StopHearingTaps(); }
    void OnUpdate() override { StepFrame(); }

private:
    void Apply(const UISceneCameraFollowItem& item);
    void StopHearingTaps();

    Transform& GetRig() const override { return *GetTransform(); }
    Handle<Camera> GetLookCamera() const override { return lookCamera; }
    bool HasClickOwner(const RaycastHit& hit) const override;
    void TriggerClickOwner(const RaycastHit& hit) override;

    Handle<Camera> lookCamera;
};

}  // namespace Lightfoot
