#pragma once

#include "client/render/settings/features_profile.h"
#include "client/render/settings/pipeline_resources.h"
#include "client/render/settings/pipeline_settings.h"
#include "engine/graphics/pipeline/render_pipeline.h"

namespace Lightfoot {

class BaseScriptableRender;
class ClusterSetting;
class CullingSetting;
class LodSetting;
class ModulesSetting;
class TerrainSetting;

/// All the settings of the render pipeline; each quality level has one. Changes show from the next frame on.
/// A settings asset that it does not name is made with its defaults, except the user resources and the profile.
class QevRenderPipelineAsset : public RenderPipelineAsset {
    VELLUM_CLASS(QevRenderPipelineAsset, RenderPipelineAsset)
public:
    using DepthMapOption = Lightfoot::DepthMapOption;

    std::unique_ptr<RenderPipeline> CreatePipeline() override;

    /// To be called after an edit: restarts the configured features, and tells the modules.
    void MarkDirty();

    /// Copies the settings into the context of a frame.
    void GetSetting(PipelineContext& context);

    // Each is that of the user resources, or else the built-in one.
    Handle<Material> GetDefaultMaterial() const;
    Handle<Material> GetDefaultParticleMaterial() const;
    Handle<Material> GetDefaultTerrainMaterial() const;
    Handle<Material> GetDefaultUIMaterial() const;
    Handle<Shader> GetDefaultShader() const;
    Handle<Shader> GetTerrainDetailGrassShader() const;
    BasePipelineResources::LayerNames GetRenderingLayerMaskNames() const;

    Handle<PipelineResources> builtinResources;
    Handle<BasePipelineResources> userResources;

    /// Without one, only the features that ignore the quality check run.
    Handle<SrpFeaturesProfile> srpFeaturesSetting;
    FeaturesSettings featuresSetting;
    Handle<TerrainSetting> terrainSetting;
    Handle<ClusterSetting> clusterSetting;
    Handle<CullingSetting> cullingSetting;
    Handle<ModulesSetting> modulesSetting;
    Handle<LodSetting> lodSetting;
    Handle<PipelineOptimizeSetting> optimizeSetting;
    GPUDrivenFlag gpuDrivenFlag{};
    bool useSRPBatch = true;
    DepthMapOption depthmap = DepthMapOption::Auto;
    PipelineShadowSetting shadow;
    PipelinePostProcessingSetting postProcessing;
    PipelineQualitySetting quality;
    PipelineAnalyzeSetting analyzeSetting;
    std::vector<Handle<BaseScriptableRender>> renderFeatures;

    /// Lets the main camera's bloom run at its own rate, whose clock starts from resetFrameTime.
    bool enableLimitFrameRate = true;
    float resetFrameTime = 0.1f;

protected:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override { CreateMissingSettings(); }

private:
    friend class ForwardRender;

    void CreateMissingSettings();
    void TryAddConfigureFeatures();
    void StopConfigureFeatures();

    template <class T>
    Handle<T> GetResource(Handle<T> (BasePipelineResources::*get)() const) const;

    std::vector<Handle<BaseScriptableRender>> lastRenderFeautes;
    bool isDirty = true;
};

}  // namespace Lightfoot
