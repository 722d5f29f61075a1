#pragma once

#include "client/scene/data/rscene_data.h"
#include "client/scene/streaming/asset_batch.h"

// The three ways in which a scene sets the light and the air. Each borrows the scene's data until its Release.

namespace Lightfoot {

/// Writes a scene's ambient light and distance fog into the engine's settings.
class RSceneEnvironment {
public:
    void Initialize(const RSceneData& data);

    /// Only while it is active.
    void UpdateFog() const;
    void SetActive(bool value) { isActive = value; }
    void Release() { *this = {}; }

private:
    const RSceneData* sceneData = nullptr;
    bool isActive = true;
};

/// Switches the height fog on for the scene's kind of camera, and sends its values when they may have been replaced.
class RSceneHeightFog final : public IFeature {
public:
    void Initialize(const RSceneData& data);
    void SetDirty() { isDirty = true; }

    /// While it is inactive it sends no values.
    void SetActive(bool value) { isActive = value; }
    void Release();

    std::string_view GetFeatureTypeName() const override { return "RSceneHeightFog"; }
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::SingleInPassEvent; }
    void Execute(PassEvent, PipelineContext&) override {}
    void Execute(ProcessStep step, PipelineContext& context) override;

private:
    void SetProperties(PipelineContext& context) const;

    /// Set only when the scene has a height fog.
    const RSceneData* sceneData = nullptr;
    bool isDirty = true;
    bool isActive = true;
};

/// Gives the shaders of characters the scene's light for them.
class RSceneCharacterLightFeature final : public IFeature {
public:
    void Initialize(const RSceneData& data);
    void ChangeLightProbe(const Handle<Texture>& texture) { reflectionProbe = texture; }
    void Release();

    std::string_view GetFeatureTypeName() const override { return "RSceneCharacterLightFeature"; }
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::None; }
    using IFeature::Execute;
    void Execute(PassEvent passEvent, PipelineContext& context) override;

private:
    /// Set only when the scene has a character light.
    const RSceneData* sceneData = nullptr;
    Handle<Texture> reflectionProbe;
};

/// Loads the picture that characters reflect, for that feature.
class RSceneCharacterLight {
public:
    void Initialize(const RSceneData& data);

    /// Reports false when the picture fails to load.
    void LoadProbeAsset(LoadCompletion complete);
    void UpdateLoadAsset();
    void UpdateCharacterLight();
    void Release();

private:
    AssetBatch probe;
    bool isLoading = false;
    LoadCompletion loadCompleteCallback;
    RSceneCharacterLightFeature feature;
};

}  // namespace Lightfoot
