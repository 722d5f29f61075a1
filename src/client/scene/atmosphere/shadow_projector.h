#pragma once

#include "client/render/features/projection.h"

namespace Lightfoot {

/// A cheap shadow for one target. It keeps the projector on its own object looking at the target along the light.
class ShadowProjector final : public Behaviour {
    VELLUM_CLASS(ShadowProjector, Behaviour)
public:
    void SetTarget(const Handle<Transform>& value) { target = value; }

    /// Whether the casters are drawn with the caster material. It counts from the next enabling.
    void SetIsReplaceShadow(bool value) { isReplaceShadow = value; }

    /// Any direction but zero wins over the scene's light.
    void SetLightForward(Vector3 direction);

    /// Takes the direction from the scene's light, or else the default.
    void UpdateForward();

private:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

    void UpdateCullingMask();

    Handle<Transform> target;
    /// From the target to the projector, along the light.
    float offset = 0.0f;
    // In asset-bundle mode the ids name the two materials.
    Handle<Material> shadowCaster;
    Handle<Material> shadowReceive;
    int shadowCasterMaterialId = 0;
    int shadowReceiveMatrialId = 0;
    bool isUIProjector = false;
    RtDimensionSize rtDimensionSize = RtDimensionSize::Full;
    Vector3 overrideLightForward;
    Vector3 defaultLightForward{1.0f, -1.0f, 1.0f};
    bool isReplaceShadow = true;

    Vector3 lightForward;
    bool holdsSharedMaterials = false;
    QXShadowProject projection;
};

}  // namespace Lightfoot
