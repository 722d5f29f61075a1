#include "client/render/render_classes.h"

#include "client/render/passes/scriptable_render.h"
#include "client/render/post/volume_components.h"
#include "client/render/settings/culling_settings.h"
#include "client/render/settings/lens_flare_asset.h"
#include "client/render/settings/modules_setting.h"
#include "client/render/settings/qev_render_pipeline_asset.h"
#include "client/render/settings/terrain_setting.h"

namespace Lightfoot {

void RegisterRenderClasses() {
    ClassRegistry::Register<QevRenderPipelineAsset, PipelineResources, PipelineOptimizeSetting, ModulesSetting>();
    ClassRegistry::Register<CullingSetting, ClusterSetting, LodSetting, TerrainSetting, LensFlareAsset>();
    ClassRegistry::Register<SrpFeaturesProfile, SrpFeaturesComponent, ScriptableRenderFeature,
                            ScriptableRenderObjects>();
    ClassRegistry::Register<AmbientOcclusion, Bloom, ColorAdjustments, ColorLookup, DepthOfField, Distortion,
                            Tonemapping, WhiteBalance>();
}

}  // namespace Lightfoot
