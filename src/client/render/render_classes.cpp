/*
 * Passes render classes to the class registry through a single public function. Three local
 * helpers take the features, the scenery and the GPU skinning; the entry point runs them and then
 * adds pipeline settings, profile types and volume components itself. Nothing is returned or
 * stored here, so the only effect is on the registry. A further class needs its header included
 * and its name in one of the lists.
 */
#include "client/render/render_classes.h"

#include "client/render/effects/srp_effect.h"
#include "client/render/features/character_light_feature.h"
#include "client/render/features/srp_mat_height_fog.h"
#include "client/render/features/ssao.h"
#include "client/render/features/tool_features.h"
#include "client/render/gpu_skin/attach_points.h"
#include "client/render/gpu_skin/gpu_skin_player.h"
#include "client/render/instancing/gpu_instances.h"
#include "client/render/passes/scriptable_render.h"
#include "client/render/post/volume_components.h"
#include "client/render/reflections/srp_scene_planar_reflections.h"
#include "client/render/reflections/ui_reflection.h"
#include "client/render/scenery/authoring_data.h"
#include "client/render/scenery/toon_clouds.h"
#include "client/render/settings/culling_settings.h"
#include "client/render/settings/lens_flare_asset.h"
#include "client/render/settings/modules_setting.h"
#include "client/render/settings/qev_render_pipeline_asset.h"
#include "client/render/settings/terrain_setting.h"

namespace Lightfoot {
namespace {

void RegisterFeatures() {
    // Settings stand beside the feature that reads them: SRPScenePlanarReflections looks up
    // SRPSceneReflectionSetting in the context's feature settings at run time.
    ClassRegistry::Register<SRPScenePlanarReflections, SRPSceneReflectionSetting, UIReflection, SSAO>();
    ClassRegistry::Register<SrpMatHeightFog, SrpMatHeightFogSetting, CharacterLightFeature, CharacterLightSetting>();
    ClassRegistry::Register<ToolParamsSetting, SrpToolParamsSetting, WaterToolFeature, WaterToolSetting>();
}

void RegisterScenery() {
    ClassRegistry::Register<SRPEffect, SRPScene, ToonCloudSetting, SceneLODsData>();
    ClassRegistry::Register<TerrainLayerObjectProxy, TerrainDebugDraw, TerrainDetailTileData>();
    ClassRegistry::Register<BillboardAutoBatch, BillboardDynamicBatchStop, ToonEdgeMeshNormalMount,
                            ToonEdgeToolMount>();
}

void RegisterGpuSkin() {
    using namespace GPUSkin;
    // The using directive above lets these lists name the GPUSkin types unqualified, and its
    // effect ends with the function.
    ClassRegistry::Register<GPUSkinPlayer, GPUSkinRenderers, GPUSkinAnimController, GPUSkinAnimGroupConfig>();
    ClassRegistry::Register<ActorAttachPointController, AnimAttachPointData>();
}

}  // namespace

void RegisterRenderClasses() {
    RegisterFeatures();
    RegisterScenery();
    RegisterGpuSkin();
    ClassRegistry::Register<QevRenderPipelineAsset, PipelineResources, PipelineOptimizeSetting, ModulesSetting>();
    ClassRegistry::Register<CullingSetting, ClusterSetting, LodSetting, TerrainSetting, LensFlareAsset>();
    // SrpFeaturesComponent is the base of SRPSceneReflectionSetting, which RegisterFeatures has
    // registered by now, so the lists do not go from base to derived.
    ClassRegistry::Register<SrpFeaturesProfile, SrpFeaturesComponent, ScriptableRenderFeature,
                            ScriptableRenderObjects>();
    ClassRegistry::Register<AmbientOcclusion, Bloom, ColorAdjustments, ColorLookup, DepthOfField, Distortion,
                            Tonemapping, WhiteBalance>();
}

}  // namespace Lightfoot
