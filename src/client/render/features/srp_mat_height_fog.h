#pragma once

#include "client/render/features/feature_behaviour.h"
#include "client/render/settings/features_profile.h"
#include "engine/math/color.h"

namespace Lightfoot {

/// A fog that lies low and far away, which materials add themselves while the main camera draws. It is whole below
/// `heightStart` and beyond `depthEnd`, and gone above `heightEnd` and before `depthStart`.
class SrpMatHeightFog final : public FeatureBehaviour {
    VELLUM_CLASS(SrpMatHeightFog, FeatureBehaviour)
public:
    /// A changed value shows only after this.
    void SetDirt() { isDirt = true; }
    void UpdateProperties(PipelineContext& context);

    using FeatureBehaviour::Execute;
    void Execute(ProcessStep step, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::SingleInPassEvent; }

    Color heightColor;
    float fogDensity = 1.0f;
    float fogRate = 0.5f;
    float heightStart = 212.5f;
    float heightEnd = 360.9f;
    float heightRate = 1.8f;
    float depthStart = 50.0f;
    float depthEnd = 473.13f;
    float depthRate = 2.36f;

private:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override;
    void OnDisable() override;

    bool isDirt = true;
};

/// Its switch in a feature profile.
class SrpMatHeightFogSetting final : public SrpFeaturesComponent {
    VELLUM_CLASS(SrpMatHeightFogSetting, SrpFeaturesComponent)
};

}  // namespace Lightfoot
