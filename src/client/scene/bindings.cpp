#include "client/scene/bindings.h"

#include "client/assets/lods/ui_lods.h"
#include "client/korbelt/minimap_camera.h"
#include "client/render/effects/effects.h"
#include "client/render/frame/cameras.h"
#include "client/scene/atmosphere/background_dome.h"
#include "client/scene/atmosphere/shadow_projector.h"
#include "client/scene/quality/quality_config.h"
#include "client/scene/rscene_engine.h"
#include "client/scene/rscene_loads.h"
#include "client/scene/staged/scene_optimize.h"
#include "engine/graphics/view/light.h"
#include "engine/scene/game_object.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

using Korbelt::MinimapCamera;
using Korbelt::QualityConfig;
using Korbelt::QualityLevel;

void BindSceneEngine(ScriptRegistry& registry) {
    registry.StaticClass("RSceneLoads").Static("LoadScene", &RSceneLoads::LoadScene);
    registry.StaticClass("RSceneEngine")
        .Static("SetUnloadUnusedAssetsTime", &RSceneEngine::SetUnloadUnusedAssetsTime)
        .Static("SetFocusTransform", &RSceneEngine::SetFocusTransform)
        .Static("SetUISceneFocusTransform", &RSceneEngine::SetUISceneFocusTransform)
        .Static("LoadUIScene", &RSceneEngine::LoadUIScene)
        .Static("SwitchSceneEnvironment", &RSceneEngine::SwitchSceneEnvironment)
        .Static("GetLinkTransform", &RSceneEngine::GetLinkTransform)
        .Static("SetLinkTransformActive", &RSceneEngine::SetLinkTransformActive)
        .Static("SetCullingDistanceFactor", &RSceneEngine::SetCullingDistanceFactor)
        .Static("SetCullEnable", &RSceneEngine::SetCullEnable)
        .Static("GetReflectionProbe", &RSceneEngine::GetReflectionProbe)
        .Static("GetMinimapCamera", &RSceneEngine::GetMinimapCamera)
        .Static("TransformWorldToMinimapUV", &RSceneEngine::TransformWorldToMinimapUV)
        .Static("TransformMinimapUVToWorld", &RSceneEngine::TransformMinimapUVToWorld);

    registry.Class<MinimapCamera, Behaviour>("Korbelt.MinimapCamera")
        .StaticProperty("Instance", &MinimapCamera::GetInstance)
        .Field("MapTexture", &MinimapCamera::mapTexture)
        .Method("TransformWorldToUV", &MinimapCamera::TransformWorldToUV)
        .Method("TransformUVToWorld", &MinimapCamera::TransformUVToWorld);
}

void BindEngineScenes(ScriptRegistry& registry) {
    registry.StaticClass("SceneOptimizeMgr")
        .Static("SetCenterPoint", &SceneOptimizeMgr::SetCenterPoint)
        .Static("SetCullDistanceFactor", &SceneOptimizeMgr::SetCullDistanceFactor)
        .Static("SetCullEnable", &SceneOptimizeMgr::SetCullEnable)
        .Static("UnloadSceneAsync", &SceneOptimizeMgr::UnloadSceneAsync)
        .Static("DestorySceneData", &SceneOptimizeMgr::DestorySceneData)
        .Static("StartLoadVellumMeshs", &SceneOptimizeMgr::StartLoadVellumMeshs);

    registry.Class<ShadowProjector, Behaviour>("ShadowProjector").Method("SetTarget", &ShadowProjector::SetTarget);

    // Scripts call these, and they change nothing that is drawn.
    registry.Class<BackgroundDome, Behaviour>("BackgroundDome")
        .Method("ChangeSceneAtmosphere", [](BackgroundDome&, Color, float, float, bool) {})
        .Method("RecoverSceneAtmosphere", [](BackgroundDome&) {});
}

void SetEnableShadow(bool value) {
    if (const Handle<QualityConfig> config = QualityConfig::GetInstance()) {
        config->useShadow = value;
    }
}

void BindQuality(ScriptRegistry& registry) {
    registry.Class<QualityLevel>("Korbelt.QualityLevel")
        .ReadOnlyField("Name", &QualityLevel::name)
        .Method("Active", &QualityLevel::Active);
    registry.Class<Korbelt::QualityControlActive, Component>("Korbelt.QualityControlActive");

    // Scripts call these, and they have no effect.
    const auto ignoreSwitch = [](bool) {};
    registry.Class<QualityConfig, Object>("Korbelt.QualityConfig")
        .StaticProperty("Instance", &QualityConfig::GetInstance, &QualityConfig::SetInstance)
        .StaticProperty("QualityLevel", &QualityConfig::GetQualityLevel, &QualityConfig::SetQualityLevel)
        .Static("ListenQualityChanged", &QualityConfig::ListenQualityChanged)
        .Static("UnlistenQualtiy", &QualityConfig::UnlistenQualtiy)
        .Static("OnGameStop", &QualityConfig::OnGameStop)
        .Static("ClearInstance", &QualityConfig::ClearInstance)
        .Static("ForceOnEnable", &QualityConfig::ForceOnEnable)
        .Method("GetLevel", [](QualityConfig& config, int index) { return config.GetLevel(index); })
        .Method("GetLevel", &QualityConfig::FindLevel)
        .Static("SetEnableShadow", &SetEnableShadow)
        .Method("EnableShadow", [](QualityConfig& config, bool value) { config.useShadow = value; })
        .Static("SetIsUseHdr", &Cameras::SetMainCameraIsUseHdr)
        .Static("SetMainCameraScale", &Cameras::SetMainCameraScale)
        .Static("SetIsDynamicSimulationSpeedOff", &Effects::SetIsDynamicSimulationSpeedOff)
        // Scripts rely on these two meaning the opposite of their names.
        .Static("SetIsDisableEffectLODTexture", &Effects::SetIsUseLodTexture)
        .Static("SetIsUseUILod", [](bool value) { UILods::SetIsUse(!value); })
        .Static("SetEnableScreenShadow", ignoreSwitch)
        .Method("EnableScreenShadow", [](QualityConfig&, bool) {})
        .Static("SetIsUseRemakeEffect", ignoreSwitch)
        .Static("SetMainRTFactor", [](float) {})
        .Static("SetIsUseFullResolution", ignoreSwitch)
        .Static("SetIsDisableAllEffect", ignoreSwitch);
}

}  // namespace

void BindScenes(ScriptRegistry& registry) {
    BindSceneEngine(registry);
    BindEngineScenes(registry);
    BindQuality(registry);
}

}  // namespace Lightfoot
