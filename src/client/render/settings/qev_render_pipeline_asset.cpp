/*
 * Gathers the settings of the render pipeline and hands them to each frame through a
 * PipelineContext. GetSetting fills in absent settings assets, orders the shadow splits, copies
 * everything over and then restarts the configured features if something is dirty. MarkDirty
 * raises the flag that GetSetting lowers again, so an edit takes effect at the next GetSetting.
 * Default materials and shaders are looked up in the user resources first and in the built-in ones
 * second.
 */
#include "client/render/settings/qev_render_pipeline_asset.h"

#include "client/render/frame/pipeline_context.h"
#include "client/render/frame/qev_render_pipeline.h"
#include "client/render/passes/scriptable_render.h"
#include "client/render/settings/culling_settings.h"
#include "client/render/settings/modules_setting.h"
#include "client/render/settings/terrain_setting.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {
namespace {

// The fold visits the handles one by one: a set handle keeps its asset, and an empty one gets a
// new instance of its own type.
template <class... Settings>
void CreateIfMissing(Handle<Settings>&... settings) {
    ((settings = settings ? settings : SettingsAsset::CreateInstance<Settings>()), ...);
}

}  // namespace

// Marking everything dirty first makes the new pipeline's first GetSetting start the features
// afresh.
std::unique_ptr<RenderPipeline> QevRenderPipelineAsset::CreatePipeline() {
    MarkDirty();
    return std::make_unique<QevRenderPipeline>(this);
}

void QevRenderPipelineAsset::CreateMissingSettings() {
    CreateIfMissing(builtinResources, terrainSetting, clusterSetting, cullingSetting, modulesSetting, lodSetting,
                    optimizeSetting);
}

void QevRenderPipelineAsset::MarkDirty() {
    isDirty = true;
    // Has to come before the calls below, which use the four handles without checking them.
    CreateMissingSettings();
    terrainSetting->MarkDirty();
    clusterSetting->MarkDirty();
    lodSetting->MarkDirty();
    modulesSetting->MarkDirty();
}

void QevRenderPipelineAsset::GetSetting(PipelineContext& context) {
    // The bundle of any of them may have been unloaded since the last frame.
    CreateMissingSettings();
    // Runs before the copy into the context, so that the frame gets splits that are already in
    // order.
    shadow.Update();

    context.resources = builtinResources;
    context.srpFeaturesSettings = srpFeaturesSetting;
    context.terrainSetting = terrainSetting;
    context.clusterSetting = clusterSetting;
    context.cullingSetting = cullingSetting;
    context.modulesSetting = modulesSetting;
    context.lodSetting = lodSetting;
    context.optimize = optimizeSetting;
    context.quality = quality;
    context.postProcessing = postProcessing;
    context.shadowSetting = shadow;
    context.analyzeSetting = analyzeSetting;
    context.depthMapOption = depthmap;
    context.gpuDrivenFlag = gpuDrivenFlag;

    // Reads isDirty, so the flag may be cleared only after this call.
    TryAddConfigureFeatures();
    isDirty = false;
}

// One dirty feature among those running restarts them all. The check looks at the features that
// were started, so an edit to the renderFeatures list alone goes unnoticed until MarkDirty is
// called.
void QevRenderPipelineAsset::TryAddConfigureFeatures() {
    const auto isFeatureDirty = [](const Handle<BaseScriptableRender>& feature) { return feature && feature->isDirty; };
    if (!isDirty && std::ranges::none_of(lastRenderFeautes, isFeatureDirty)) {
        return;
    }
    StopConfigureFeatures();
    for (const Handle<BaseScriptableRender>& feature : renderFeatures) {
        if (feature) {
            feature->Startup();
            // Remembers what was really started, so that StopConfigureFeatures reaches a feature
            // even after it has been taken out of renderFeatures.
            lastRenderFeautes.push_back(feature);
        }
    }
}

void QevRenderPipelineAsset::StopConfigureFeatures() {
    for (const Handle<BaseScriptableRender>& feature : lastRenderFeautes) {
        if (feature) {
            feature->Stop();
        }
    }
    // Without this, the next stop would call Stop again on features that are already stopped.
    lastRenderFeautes.clear();
}

// The member pointer names a virtual getter of the base class, and calling through it still
// reaches the override of the derived resources.
template <class T>
Handle<T> QevRenderPipelineAsset::GetResource(Handle<T> (BasePipelineResources::*get)() const) const {
    // User resources that do not override a getter return an empty handle from it, and the lookup
    // then falls through to the built-in ones.
    if (Handle<T> own = userResources ? ((*userResources).*get)() : Handle<T>()) {
        return own;
    }
    return builtinResources ? ((*builtinResources).*get)() : Handle<T>();
}

Handle<Material> QevRenderPipelineAsset::GetDefaultMaterial() const {
    return GetResource(&BasePipelineResources::GetDefaultMaterial);
}

Handle<Material> QevRenderPipelineAsset::GetDefaultParticleMaterial() const {
    return GetResource(&BasePipelineResources::GetDefaultParticleMaterial);
}

Handle<Material> QevRenderPipelineAsset::GetDefaultTerrainMaterial() const {
    return GetResource(&BasePipelineResources::GetDefaultTerrainMaterial);
}

Handle<Material> QevRenderPipelineAsset::GetDefaultUIMaterial() const {
    return GetResource(&BasePipelineResources::GetDefaultUIMaterial);
}

Handle<Shader> QevRenderPipelineAsset::GetDefaultShader() const {
    return GetResource(&BasePipelineResources::GetDefaultShader);
}

Handle<Shader> QevRenderPipelineAsset::GetTerrainDetailGrassShader() const {
    return GetResource(&BasePipelineResources::GetTerrainDetailGrassShader);
}

// Here the order is the reverse of GetResource: the built-in names are written first and the
// user's on top. If both name layer 3, the user's name stays; a layer that neither names is left
// as an empty string.
BasePipelineResources::LayerNames QevRenderPipelineAsset::GetRenderingLayerMaskNames() const {
    BasePipelineResources::LayerNames names;
    if (builtinResources) {
        builtinResources->GetRenderingLayerMaskNames(names);
    }
    if (userResources) {
        userResources->GetRenderingLayerMaskNames(names);
    }
    return names;
}

// The isDirty flag and the list of started features are left out, as they describe the running
// process and not the settings.
void QevRenderPipelineAsset::Fields(FieldArchive& archive) {
    archive.Value("builtinResources", builtinResources);
    archive.Value("userResources", userResources);
    archive.Value("srpFeaturesSetting", srpFeaturesSetting);
    archive.Value("featuresSetting", featuresSetting);
    archive.Value("terrainSetting", terrainSetting);
    archive.Value("clusterSetting", clusterSetting);
    archive.Value("cullingSetting", cullingSetting);
    archive.Value("modulesSetting", modulesSetting);
    archive.Value("lodSetting", lodSetting);
    archive.Value("optimizeSetting", optimizeSetting);
    archive.Value("gpuDrivenFlag", gpuDrivenFlag);
    archive.Value("useSRPBatch", useSRPBatch);
    archive.Value("depthmap", depthmap);
    archive.Value("shadow", shadow);
    archive.Value("postProcessing", postProcessing);
    archive.Value("quality", quality);
    archive.Value("analyzeSetting", analyzeSetting);
    archive.Value("renderFeatures", renderFeatures);
    archive.Value("enableLimitFrameRate", enableLimitFrameRate);
    archive.Value("resetFrameTime", resetFrameTime);
}

}  // namespace Lightfoot
