/*
 * Publishes the streamed scenes, the engine scenes, the minimap and the quality levels to scripts
 * under fixed names. BindScenes runs three binders in turn, and each chains its registrations onto
 * the registry it is handed, with the help text of an entry straight after it. Most entries point
 * at a function of the client's own classes, so a script call goes directly there; lambdas stand
 * in where a call must be adapted or must do nothing. No state is held here: a switch lives in the
 * class that its entry forwards to. The quoted names and the parameters are the contract with
 * scripts, so changing either breaks the scripts that use them.
 */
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

// Many of these calls take isUIScene, which picks one of two scenes that can be loaded side by
// side: the current one or the one shown inside the interface. The two focus transforms have a
// function each instead of the flag.
void BindSceneEngine(ScriptRegistry& registry) {
    // A script has to wait for the completion before it asks RSceneEngine for nodes, probes or the
    // minimap of the new scene. Until then the current scene is still the one before, and a link
    // name would be looked up there.
    registry.StaticClass("RSceneLoads")
        .Describe("Downloads streamed scenes and makes them current.")
        .Static("LoadScene", &RSceneLoads::LoadScene)
        .Describe(
            "loads the streamed scene of that name; the completion hears true once it is the current one, and false "
            "when it could not be downloaded.");
    // The order of calls matters to scripts. LoadUIScene only loads; fog, sky, lightmaps and the
    // hero light change hands with SwitchSceneEnvironment(true) and come back only with
    // SwitchSceneEnvironment(false), so the two belong in pairs. Asking for scene A and then for B
    // before A is done gives false for A and the real result for B. Asking for B once more leaves
    // that second callback waiting for good, so a script must not hang its progress on it.
    registry.StaticClass("RSceneEngine")
        .Describe("Runs the streamed scenes: the current one, the next, and one shown inside the interface.")
        .Static("SetUnloadUnusedAssetsTime", &RSceneEngine::SetUnloadUnusedAssetsTime)
        .Describe("the least seconds between two sweeps of unused assets, which follow scene switches.")
        .Static("SetFocusTransform", &RSceneEngine::SetFocusTransform)
        .Describe(
            "the transform, as a rule the player's, from which the current scene measures culling and detail; nil for "
            "none.")
        .Static("SetUISceneFocusTransform", &RSceneEngine::SetUISceneFocusTransform)
        .Describe("as SetFocusTransform, for the scene shown inside the interface.")
        .Static("LoadUIScene", &RSceneEngine::LoadUIScene)
        .Describe(
            "loads a streamed scene to show inside the interface and calls back with whether it worked; asking again "
            "for the last name never completes, and a request that a newer one overtakes completes with false.")
        .Static("SwitchSceneEnvironment", &RSceneEngine::SwitchSceneEnvironment)
        .Describe(
            "with true gives fog, sky, lightmaps and the hero light to the interface scene and hides the others; with "
            "false gives them back.")
        .Static("GetLinkTransform", &RSceneEngine::GetLinkTransform)
        .Describe(
            "the node of the current scene, or with isUIScene of the interface scene, that carries that link name; nil "
            "when none does.")
        .Static("SetLinkTransformActive", &RSceneEngine::SetLinkTransformActive)
        .Describe(
            "switches the node of that link name on or off, in the current scene or with isUIScene in the interface "
            "scene; an unknown name changes nothing.")
        .Static("SetCullingDistanceFactor", &RSceneEngine::SetCullingDistanceFactor)
        .Describe(
            "a factor on the distances at which the renderers of the current scene, or with isUIScene of the interface "
            "scene, are culled; 1 as authored.")
        .Static("SetCullEnable", &RSceneEngine::SetCullEnable)
        .Describe(
            "switches distance culling of the current scene, or with isUIScene of the interface scene, on or off; off "
            "with immediately shows every culled renderer at once.")
        .Static("GetReflectionProbe", &RSceneEngine::GetReflectionProbe)
        .Describe(
            "the first reflection probe of the current scene, or with isUIScene of the interface scene; nil when it "
            "has none.")
        .Static("GetMinimapCamera", &RSceneEngine::GetMinimapCamera)
        .Describe(
            "the minimap camera of the current scene, or with isUIScene of the interface scene; nil when it has none.")
        .Static("TransformWorldToMinimapUV", &RSceneEngine::TransformWorldToMinimapUV)
        .Describe(
            "the point of the minimap of the current scene, or with isUIScene of the interface scene, for a world "
            "position: (0, 0) in the middle and about ±0.5 at the edges.")
        .Static("TransformMinimapUVToWorld", &RSceneEngine::TransformMinimapUVToWorld)
        .Describe(
            "the world position at height 0 for a point of the minimap of the current scene, or with isUIScene of the "
            "interface scene.");

    // Instance is the camera made last, whichever scene it came with, so while an interface scene
    // is loaded too a script that means a certain scene should use RSceneEngine.GetMinimapCamera
    // with the flag. The two conversions undo each other except for height: a position at height
    // 12 that goes to the minimap and back returns at height 0, and the caller has to find the
    // ground itself.
    registry.Class<MinimapCamera, Behaviour>("Korbelt.MinimapCamera")
        .Describe(
            "Sits on a scene's top-down camera, which it switches off, and converts between the world and the minimap.")
        .StaticProperty("Instance", &MinimapCamera::GetInstance)
        .Describe("the minimap camera made last, until it is destroyed; nil when there is none.")
        .Field("MapTexture", &MinimapCamera::mapTexture)
        .Describe("the picture of the ground that the minimap shows.")
        .Method("TransformWorldToUV", &MinimapCamera::TransformWorldToUV)
        .Describe(
            "the point of the minimap for a world position: (0, 0) in the middle and about ±0.5 at the edges; (0, 0) "
            "without a picture.")
        .Method("TransformUVToWorld", &MinimapCamera::TransformUVToWorld)
        .Describe("the world position at height 0 for a point of the minimap.");
}

// Binds what belongs to scenes that the engine loads itself, as opposed to the streamed ones.
// Culling can be switched and scaled here as well as through RSceneEngine, but the calls act on
// different scenes, and these take no isUIScene.
void BindEngineScenes(ScriptRegistry& registry) {
    // UnloadSceneAsync picks its scene by name, while the culling calls reach whichever engine
    // scene is loaded. StartLoadVellumMeshs still takes a callback and answers it, so a script
    // that waits for the meshes before it goes on is not left hanging. The names are registered as
    // scripts spell them.
    registry.StaticClass("SceneOptimizeMgr")
        .Describe("Reaches the optimiser of the engine scene that is loaded; without one each call does nothing.")
        .Static("SetCenterPoint", &SceneOptimizeMgr::SetCenterPoint)
        .Describe("the transform from which the scene's culling distances are measured.")
        .Static("SetCullDistanceFactor", &SceneOptimizeMgr::SetCullDistanceFactor)
        .Describe("a factor on the distances at which the scene's renderers are culled, 1 as authored.")
        .Static("SetCullEnable", &SceneOptimizeMgr::SetCullEnable)
        .Describe("switches distance culling on or off; off with immediately shows every culled renderer at once.")
        .Static("UnloadSceneAsync", &SceneOptimizeMgr::UnloadSceneAsync)
        .Describe("unloads the engine scene of that name; a name that is not loaded is logged as an error.")
        .Static("DestorySceneData", &SceneOptimizeMgr::DestorySceneData)
        .Describe("lets go of the scene's culled models, sky box and lightmaps.")
        .Static("StartLoadVellumMeshs", &SceneOptimizeMgr::StartLoadVellumMeshs)
        .Describe("loads nothing, since a loaded scene holds all its detail, and calls back with true.");

    // Passing nil to SetTarget ends the shadow while the component stays. The two entries of
    // BackgroundDome below are empty lambdas with full parameter lists: the first still accepts a
    // colour, two floats and a flag, so that calls written with those arguments keep matching.
    registry.Class<ShadowProjector, Behaviour>("ShadowProjector")
        .Describe(
            "A cheap shadow for one target: it keeps the projector on its own object looking at the target along the "
            "light.")
        .Method("SetTarget", &ShadowProjector::SetTarget)
        .Describe("the transform whose shadow is cast, or nil for none.");

    // Scripts call these, and they change nothing that is drawn.
    registry.Class<BackgroundDome, Behaviour>("BackgroundDome")
        .Describe(
            "The sky of an engine scene, which the pipeline draws in place of its sky box while the component is "
            "enabled.")
        .Method("ChangeSceneAtmosphere", [](BackgroundDome&, Color, float, float, bool) {})
        .Describe("does nothing; the dome draws as authored.")
        .Method("RecoverSceneAtmosphere", [](BackgroundDome&) {})
        .Describe("does nothing; the dome draws as authored.");
}

// Stands behind the static SetEnableShadow and finds the asset through the instance, whereas the
// method EnableShadow is handed the asset it should write to. Both set the same field, so the
// later call wins when they mean the same asset.
void SetEnableShadow(bool value) {
    // The instance is null before the quality asset has loaded. A wish made then is dropped and
    // not kept for later: after SetEnableShadow(false) at that time, the asset still arrives with
    // its own value.
    if (const Handle<QualityConfig> config = QualityConfig::GetInstance()) {
        config->useShadow = value;
    }
}

// Binds the levels, the asset that holds them, and switches that scripts reach under the asset's
// name though they belong to Cameras, Effects or UILods. Those switches go past the asset, so
// setting another instance does not undo them. The entries without effect share ignoreSwitch where
// they are static and take one bool; SetMainRTFactor takes a float and EnableScreenShadow is
// called on an object, so they need lambdas of their own.
void BindQuality(ScriptRegistry& registry) {
    // Scripts can read the name but not set it. Active applies the quality settings even when the
    // level names no pipeline for this host, so the settings of one level may run with the
    // pipeline of another.
    registry.Class<QualityLevel>("Korbelt.QualityLevel")
        .Describe("One quality level: a pipeline for each kind of host and the engine's quality settings.")
        .ReadOnlyField("Name", &QualityLevel::name)
        .Describe("the level's name.")
        .Method("Active", &QualityLevel::Active)
        .Describe(
            "puts the level's settings and pipeline to use; the pipeline stays when the level names none for this "
            "host.");
    // Offers scripts no member at all; the registration only keeps the type known under this name.
    registry.Class<Korbelt::QualityControlActive, Component>("Korbelt.QualityControlActive")
        .Describe("Kept for the scenes and templates that carry it; it switches nothing.");

    // Scripts call these, and they have no effect.
    const auto ignoreSwitch = [](bool) {};
    // GetLevel is registered twice, by index and by name, and the one help text between the two
    // covers both; the index form raises an error where the name form gives nil. OnGameStop only
    // chooses level 2, so the old settings stay in force until something applies a level, such as
    // ForceOnEnable. Of the two switches that work against their names, SetIsUseUILod(true) passes
    // false on to UILods, while SetIsDisableEffectLODTexture(true) passes true unchanged to a
    // function of the opposite meaning. Straightening out either one would reverse what existing
    // scripts get.
    registry.Class<QualityConfig, Object>("Korbelt.QualityConfig")
        .Describe(
            "The client's quality levels; the asset becomes the instance as it loads and applies the level that "
            "scripts chose.")
        .StaticProperty("Instance", &QualityConfig::GetInstance, &QualityConfig::SetInstance)
        .Describe("the quality asset in use, or nil before it has loaded; scripts may set another.")
        .StaticProperty("QualityLevel", &QualityConfig::GetQualityLevel, &QualityConfig::SetQualityLevel)
        .Describe(
            "the index of the chosen level, from 0 (best); a change is applied when there is such a level, and told to "
            "the listeners in any case.")
        .Static("ListenQualityChanged", &QualityConfig::ListenQualityChanged)
        .Describe("adds a function called whenever the level changes, and returns the number that removes it.")
        .Static("UnlistenQualtiy", &QualityConfig::UnlistenQualtiy)
        .Describe("removes the listener of that number.")
        .Static("OnGameStop", &QualityConfig::OnGameStop)
        .Describe("drops the listeners, and chooses level 2 without applying it.")
        .Static("ClearInstance", &QualityConfig::ClearInstance)
        .Describe("unloads the quality asset.")
        .Static("ForceOnEnable", &QualityConfig::ForceOnEnable)
        .Describe("applies the chosen level again.")
        .Method("GetLevel", [](QualityConfig& config, int index) { return config.GetLevel(index); })
        .Describe("the level at an index from 0, an error for one that names no level; or the level of a name, or nil.")
        .Method("GetLevel", &QualityConfig::FindLevel)
        .Static("SetEnableShadow", &SetEnableShadow)
        .Describe("stores on the quality asset in use, if there is one, whether shadows are wanted; nothing reads it.")
        .Method("EnableShadow", [](QualityConfig& config, bool value) { config.useShadow = value; })
        .Describe("stores on this asset whether shadows are wanted; nothing reads it.")
        .Static("SetIsUseHdr", &Cameras::SetMainCameraIsUseHdr)
        .Describe("whether the main camera renders in HDR, in place of the quality setting, for good.")
        .Static("SetMainCameraScale", &Cameras::SetMainCameraScale)
        .Describe(
            "the share of the screen's resolution at which the main camera renders, 1 for full, in place of the "
            "quality setting, for good.")
        .Static("SetIsDynamicSimulationSpeedOff", &Effects::SetIsDynamicSimulationSpeedOff)
        .Describe("true keeps effects at full speed even while there is no main camera.")
        // Scripts rely on these two meaning the opposite of their names.
        .Static("SetIsDisableEffectLODTexture", &Effects::SetIsUseLodTexture)
        .Describe(
            "despite the name, true makes effects use their reduced textures and stay hidden until those have come; "
            "false uses the full ones. A restart keeps the switch.")
        .Static("SetIsUseUILod", [](bool value) { UILods::SetIsUse(!value); })
        .Describe("despite the name, true stops the small stand-in textures for interfaces and false allows them.")
        .Static("SetEnableScreenShadow", ignoreSwitch)
        .Describe("does nothing.")
        .Method("EnableScreenShadow", [](QualityConfig&, bool) {})
        .Describe("does nothing.")
        .Static("SetIsUseRemakeEffect", ignoreSwitch)
        .Describe("does nothing.")
        .Static("SetMainRTFactor", [](float) {})
        .Describe("does nothing.")
        .Static("SetIsUseFullResolution", ignoreSwitch)
        .Describe("does nothing.")
        .Static("SetIsDisableAllEffect", ignoreSwitch)
        .Describe("does nothing.");
}

}  // namespace

// The binders above are local to this file, so a new one takes effect only once it is called here.
void BindScenes(ScriptRegistry& registry) {
    BindSceneEngine(registry);
    BindEngineScenes(registry);
    BindQuality(registry);
}

}  // namespace Lightfoot
