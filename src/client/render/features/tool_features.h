#pragma once

#include "client/render/features/feature_behaviour.h"
#include "client/render/settings/features_profile.h"
#include "engine/graphics/resources/render_texture.h"

// The features that scenes carry for the artists' tools.

namespace Lightfoot {

/// Keeps a small copy of the main camera's image while it is enabled.
class ToolParamsSetting final : public FeatureBehaviour {
    VELLUM_CLASS(ToolParamsSetting, FeatureBehaviour)
public:
    using FeatureBehaviour::Execute;
    void Execute(PassEvent event, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::Intermediate; }

    /// Good until the next copy.
    const Handle<RenderTexture>& GetFrameTexture() const { return frameTexture; }
    void ReleaseRT();

    PassEvent passEvent = PassEvent::AfterRenderingTransparents;
    Vector2Int frameSize{128, 128};

    // Only stored.
    bool SetTime = false;
    Vector4 time;

private:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override { Features::AddFeature(this, CameraTagFlag::MainCamera, passEvent, true); }
    void OnDisable() override;

    Handle<RenderTexture> frameTexture;
};

/// Its switch in a feature profile.
class SrpToolParamsSetting final : public SrpFeaturesComponent {
    VELLUM_CLASS(SrpToolParamsSetting, SrpFeaturesComponent)
};

/// Gets a depth map for the cameras that its owner registers it for.
class WaterToolFeature final : public FeatureBehaviour {
    VELLUM_CLASS(WaterToolFeature, FeatureBehaviour)
public:
    AttributeFlag GetAttributeFlag(PipelineContext&) override {
        return AttributeFlag::DepthMap | AttributeFlag::SingleInPassEvent;
    }
};

/// Its switch in a feature profile.
class WaterToolSetting final : public SrpFeaturesComponent {
    VELLUM_CLASS(WaterToolSetting, SrpFeaturesComponent)
};

}  // namespace Lightfoot
