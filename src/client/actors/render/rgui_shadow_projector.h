#pragma once

#include "client/render/features/projection.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

struct ShadowProjectorItem {
    float offset = 0.0f;
    int16_t shadowCasterMaterialId = 0;
    int16_t shadowReceiveMaterialId = 0;
    bool isUIProjector = false;
    RtDimensionSize rtDimensionSize = RtDimensionSize::Full;
};

void Fields(RGUIArchive& archive, ShadowProjectorItem& item);

/// The shadow of one target, drawn by its node's projector and the pipeline's projector-shadow feature, in the scene
/// or in the interface. In the scene it follows the target from the hero light's side.
class RGUIShadowProjector final : public RGUICom {
public:
    void SetTarget(const Handle<Transform>& value) { target = value; }

    /// Takes the scene light's direction again.
    void UpdateForward();

    void GetInspectorInfo(ShadowProjectorItem& item, Handle<Material>& caster, Handle<Material>& receiver) const;

    void ReadInPool(int index) override;
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override;
    void OnLateUpdate() override;

private:
    Handle<Transform> target;
    float offset = 0.0f;
    Handle<Material> shadowCaster;
    Handle<Material> shadowReceive;
    int shadowCasterMaterialId = 0;
    int shadowReceiveMatrialId = 0;
    bool isUIProjector = false;
    RtDimensionSize rtDimensionSize = RtDimensionSize::Full;
    Vector3 lightForward;
    std::optional<QXShadowProject> projection;
};

}  // namespace Lightfoot
