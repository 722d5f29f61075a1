#pragma once

#include "client/render/features/feature_behaviour.h"
#include "client/render/settings/features_profile.h"
#include "engine/graphics/resources/texture.h"

namespace Lightfoot {

/// Hands a scene's extra light for characters to their materials.
class CharacterLightFeature final : public FeatureBehaviour {
    VELLUM_CLASS(CharacterLightFeature, FeatureBehaviour)
public:
    using FeatureBehaviour::Execute;
    void Execute(PassEvent event, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::None; }

    float intensity = 1.0f;
    Color amibentColor{0.1273585f, 0.6497624f, 1.0f, 1.0f};
    Color reflectColor{0.0f, 0.1613208f, 0.254717f, 1.0f};

    /// Without one, materials keep the last that they were given.
    Handle<Texture> reflectionProbe;

    // Read as the component is enabled.
    PassEvent passEvent = PassEvent::BeforeEarlyDrawPass;
    CameraTagFlag cameraTag = CameraTagFlag::MainCamera;

private:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override { Features::AddFeature(this, cameraTag, passEvent, true); }
};

/// Its switch in a feature profile.
class CharacterLightSetting final : public SrpFeaturesComponent {
    VELLUM_CLASS(CharacterLightSetting, SrpFeaturesComponent)
};

}  // namespace Lightfoot
