/*
 * Holds all scene state in one object that exists between Initialize and OnGameStop, and routes
 * calls to the ring's current scene or to the interface scene. A switch builds the next scene
 * beside the current one, loads its base assets, and then AdvanceRing releases the old scene and
 * flips the index. InitializeScene needs the root object, which TryCreateEmptyCrateVellumScene
 * finds after loading the empty engine scene. Interface scenes take their own path through
 * LoadUIScene and BuildUIScene, with request numbers to tell the newest from those overtaken.
 */
#include "client/scene/rscene_engine.h"

#include "base/log.h"
#include "base/state_text.h"
#include "client/scene/atmosphere/shadow_projector.h"
#include "client/scene/atmosphere/sky.h"
#include "client/scene/atmosphere/vertical_fog.h"
#include "client/scene/data/rscene_datas.h"
#include "client/scene/quality/quality_config.h"
#include "client/scene/quality/qx_pipeline_resources.h"
#include "client/scene/rscene_downloader.h"
#include "client/scene/rscene_loads.h"
#include "client/scene/runtime/rscene.h"
#include "client/scene/staged/particle_test_ui.h"
#include "client/scene/staged/scene_optimize.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/system_infos.h"
#include "client/shell/timing/srp_scheduler.h"
#include "client/shell/timing/srp_time.h"
#include "engine/assets/resources.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/scene_manager.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kEmptySceneName = "empty";
constexpr std::string_view kRootName = "Main";

// Leaves None on the first request and does not return to it until a new State is made.
enum class CreateEmptySceneState { None, Creating, CreateEnd };

/// Marks the root of the scene objects.
class RsceneEngineInspector final : public Component {
    VELLUM_CLASS(RsceneEngineInspector, Component)
};

/// Kept for the content that carries it.
class RsceneUtiltiy final : public Component {
    VELLUM_CLASS(RsceneUtiltiy, Component)
};

/// All that lasts from Initialize to the stop.
struct State {
    RScene& GetCurrent() { return scenes[curActiveSceneIndex]; }
    // With two scenes, 1 - index is always the other one: 0 gives 1, and 1 gives 0.
    RScene& GetNext() { return scenes[1 - curActiveSceneIndex]; }

    CreateEmptySceneState emptySceneCreateState = CreateEmptySceneState::None;
    Handle<Transform> root;
    std::array<RScene, 2> scenes;
    int curActiveSceneIndex = 0;
    // Kept here as well as in the scene, so that a scene which becomes current later can be given
    // it.
    Handle<Transform> focusTransform;
    // One downloader per scene name, so that a finished download is remembered. They end with the
    // State, and their pending callbacks end with them.
    StringMap<std::shared_ptr<RSceneDownloader>> sceneDownloaderDic;
    RSceneEngine::GetSceneNameDelegate getSceneNameAction;
    int nextUnloadUnusedAssetsTime = 0;
    int unloadUnusedAssetsTime = 0;
    // The name asked for last, even while it is still downloading. Empty after a failure.
    std::string uiSceneAssetName;
    // Raised by each LoadUIScene. A completion that carries a lower number has been overtaken.
    int newestUiRequest = 0;
    RScene uiScene;
    Handle<Transform> uiSceneFocusTransform;
    bool isInUiScene = false;
};

/// Null while stopped.
std::unique_ptr<State> state;
const Base::ServiceStates::Entry entry{"RSceneEngine", state, [] { return !state; }};

// Members that need a running engine make their first access through this, and then use state
// directly.
State& GetState() {
    Require(state != nullptr, "The scene engine is not running");
    return *state;
}

RScene& GetScene(bool isUIScene) {
    return isUIScene ? GetState().uiScene : GetState().GetCurrent();
}

// Starting from 0, the first switch sweeps as soon as the clock is past zero. With an interval of
// 60, a sweep at 100.7 sets the next time to 160. The sum is made in 64 bits and capped, so a huge
// interval cannot overflow the int.
void TryUnloadUnusedAssets() {
    const float now = SRPTime::GetFrameTime();
    if (now > static_cast<float>(state->nextUnloadUnusedAssetsTime)) {
        Resources::UnloadUnusedAssets();
        const int64_t next = static_cast<int64_t>(now) + state->unloadUnusedAssetsTime;
        state->nextUnloadUnusedAssetsTime = static_cast<int>(std::min<int64_t>(next, INT_MAX));
    }
}

// Runs once the next scene's base assets have ended, well or not. The old scene must be released
// before the index flips, since GetCurrent means the other scene afterwards.
void AdvanceRing(bool hasBaseAssets, int startFrame) {
    state->GetCurrent().Release();
    // A release leaves a scene active, and the next one must not take the surroundings of a shown interface scene.
    state->GetCurrent().SetActive(!state->isInUiScene);
    state->curActiveSceneIndex = 1 - state->curActiveSceneIndex;
    // InitializeScene has already passed a focus, but one set during loading went only to the
    // scene that was current then.
    state->GetCurrent().SetFocusTransform(state->focusTransform);

    const std::string& name = state->GetCurrent().GetSceneName();
    if (!hasBaseAssets) {
        WebGLLogs::LogError(WebGLLogType::Error_One,
                            Log::Line("[RSceneEngine] InitializeScene，基础资源加载失败，将导致渲染问题: {0}", name));
    }
    // The whole switch is meant to fit into one frame. A later frame is only logged, and the new
    // scene stays in place.
    if (SRPTime::GetFrameCount() != startFrame) {
        WebGLLogs::LogError(
            WebGLLogType::Error_One,
            Log::Line("[RSceneEngine] InitializeScene，BigBug!!! 未能在一帧内完成切场景可能导致问题，请检查: {0}",
                      name));
    }
    // Comes after the release, when the old scene's assets may have fallen out of use.
    TryUnloadUnusedAssets();
}

// Called when the download has ended. The request number is checked first, because an overtaken
// request must not touch the name or the scene, which belong to the newer one.
void BuildUIScene(int request, bool isDownloaded, LoadCompletion complete) {
    if (request != state->newestUiRequest) {
        Complete(complete, false);
        return;
    }
    const SceneDataPtr sceneData = RSceneDatas::TryGetSceneData(state->uiSceneAssetName);
    if (!isDownloaded || !sceneData || !state->root) {
        // Clearing the name lets the same scene be asked for again; LoadUIScene returns early
        // while the name matches.
        state->uiSceneAssetName.clear();
        Complete(complete, false);
        return;
    }
    state->uiScene.Initialize(state->root, sceneData, state->uiSceneAssetName);
    // The interface may have been shown or hidden during the download, so the present flag is
    // applied.
    state->uiScene.SetActive(state->isInUiScene);
    state->uiScene.SetFocusTransform(state->uiSceneFocusTransform);
    // The caller hears of success before the base assets start to load, so it must not count on
    // them yet.
    GuardedCall([&] { Complete(complete, true); });
    // The completion may have asked for another scene.
    if (state && request == state->newestUiRequest) {
        state->uiScene.StartLoadBaseAssets([](bool) { state->uiScene.Update(); });
    }
}

}  // namespace

void RSceneEngine::RegisterClasses() {
    ClassRegistry::Register<RsceneEngineInspector, RsceneUtiltiy, Korbelt::MinimapCamera>();
    ClassRegistry::Register<Korbelt::QualityConfig, Korbelt::QualityControlActive, QXPipelineResources>();
    ClassRegistry::Register<SceneOptimize, SceneBatchRenderer, SceneStaticBatchRenderer, ShadowCollidersMesh>();
    ClassRegistry::Register<BackgroundDome, Sky, ShadowProjector, Korbelt::VerticalFog, Korbelt::AreaAtmosphere>();
    ClassRegistry::Register<ParticleTestUI>();
}

void RSceneEngine::AddEmptyScene() {
    // The root gets the name that TryCreateEmptyCrateVellumScene looks up after the load.
    SceneManager::AddBuiltInScene(kEmptySceneName, [] { return SceneRoots{GameObject::CreateTemplate(kRootName)}; });
}

void RSceneEngine::Initialize() {
    state = std::make_unique<State>();
    // Matches isInUiScene, which starts as false.
    state->uiScene.SetActive(false);
}

void RSceneEngine::Update() {
    if (!state) {
        return;
    }
    if (state->isInUiScene) {
        state->uiScene.Update();
    }
    // Both scenes of the ring are updated, so the next one also gets its updates while it loads.
    for (RScene& scene : state->scenes) {
        scene.Update();
    }
}

void RSceneEngine::OnGameStop() {
    // The state is moved out first, so that code reached by the releases finds the engine stopped:
    // Update returns and GetFocusTransform gives null. The downloaders die at the end of this
    // block, before the load queue is cleared below.
    if (const std::unique_ptr<State> stopped = std::move(state)) {
        stopped->uiScene.Release();
        std::ranges::for_each(stopped->scenes, &RScene::Release);
    }
    SceneOptimizeMgr::OnGameStop();
    RSceneDatas::OnGameStop();
    RSceneLoads::OnGameStop();
    RSceneNodeTree::OnGameStop();
}

void RSceneEngine::TryCreateEmptyCrateVellumScene(std::function<void()> complete) {
    if (GetState().emptySceneCreateState != CreateEmptySceneState::None) {
        complete();
        return;
    }
    state->emptySceneCreateState = CreateEmptySceneState::Creating;
    SceneManager::LoadScene(kEmptySceneName);
    // The engine may stop, or stop and start again, before the delayed call runs. The state is
    // then null or no longer Creating, and the call ends without completing.
    SRPScheduler::Delay([complete] {
        if (!state || state->emptySceneCreateState != CreateEmptySceneState::Creating) {
            return;
        }
        state->emptySceneCreateState = CreateEmptySceneState::CreateEnd;
        // If the root is not found, the completion still runs, and InitializeScene then reports
        // false. The lookup has to come before InitializeScene renames the root; later uses go
        // through the stored handle.
        if (const Handle<GameObject> root = GameObject::Find(Format("/{0}", kRootName))) {
            root->GetOrAddComponent<RsceneEngineInspector>();
            state->root = root->GetTransform();
        }
        complete();
    });
}

bool RSceneEngine::IsEmptySceneCreated() {
    return state && state->emptySceneCreateState == CreateEmptySceneState::CreateEnd;
}

// Every path that ends here before loading completes within the call. Missing data or a missing
// root gives false, while the name of the scene already current gives true and builds nothing.
void RSceneEngine::InitializeScene(std::string_view sceneName, SceneDataPtr sceneData, Completion complete) {
    if (!sceneData) {
        Log::Error("[RSceneEngine] InitializeScene失败，场景数据不存在: {0}", sceneName);
        complete(false);
        return;
    }
    if (!GetState().root) {
        Log::Error("[RSceneEngine] The scene {0} cannot be built, since the root of the scenes is gone", sceneName);
        complete(false);
        return;
    }
    RScene& current = state->GetCurrent();
    if (current.GetSceneName() == sceneName) {
        complete(true);
        return;
    }
    state->root->GetGameObject()->SetName(Format("Main({0})", sceneName));
    // The old renderers go before the next scene is initialized, but the rest of the old scene
    // stays until AdvanceRing.
    current.ReleaseRenderers();
    RScene& next = state->GetNext();
    next.Initialize(state->root, std::move(sceneData), sceneName);
    next.SetActive(!state->isInUiScene);
    current.SetFocusTransform(nullptr);
    next.SetFocusTransform(state->focusTransform);
    // The ring advances before the completion runs, so the caller already finds the new scene as
    // the current one.
    next.StartLoadBaseAssets([complete, startFrame = SRPTime::GetFrameCount()](bool hasBaseAssets) {
        AdvanceRing(hasBaseAssets, startFrame);
        complete(true);
    });
}

std::shared_ptr<RSceneDownloader> RSceneEngine::GetOrCreateSceneDownloader(std::string_view name) {
    // The lookup inserts a null pointer for a new name, which is filled in below through the
    // reference.
    std::shared_ptr<RSceneDownloader>& downloader = GetState().sceneDownloaderDic[std::string(name)];
    if (!downloader) {
        downloader = std::make_shared<RSceneDownloader>(name);
    }
    return downloader;
}

void RSceneEngine::LoadUIScene(std::string_view sceneName, Completion complete) {
    if (GetState().uiSceneAssetName == sceneName) {
        return;
    }
    // A release leaves a scene active, and this one must not take the shown scene's fog, sky and lightmaps.
    state->uiScene.Release();
    state->uiScene.SetActive(state->isInUiScene);
    state->uiSceneAssetName = sceneName;
    // The number is raised before DownloadScene runs, which matters because a scene already
    // downloaded completes within that call and must find its own number the newest.
    GetOrCreateSceneDownloader(sceneName)->DownloadScene(
        [request = ++state->newestUiRequest, complete](bool isSuccess) { BuildUIScene(request, isSuccess, complete); });
}

void RSceneEngine::SwitchSceneEnvironment(bool isUIScene) {
    GetState().isInUiScene = isUIScene;
    state->uiScene.SetActive(isUIScene);
    for (RScene& scene : state->scenes) {
        scene.SetActive(!isUIScene);
    }
    // Comes last, when each scene has its new active flag, and only for the scene that is now
    // shown.
    GetScene(isUIScene).UpdateEnvironment();
}

void RSceneEngine::SetUnloadUnusedAssetsTime(int time) {
    GetState().unloadUnusedAssetsTime = time;
}

// Reaches the current scene of the ring at once; AdvanceRing hands the stored value to later ones.
// The interface scene has its own focus.
void RSceneEngine::SetFocusTransform(const Handle<Transform>& transform) {
    GetState().focusTransform = transform;
    state->GetCurrent().SetFocusTransform(transform);
}

void RSceneEngine::SetUISceneFocusTransform(const Handle<Transform>& transform) {
    GetState().uiSceneFocusTransform = transform;
    state->uiScene.SetFocusTransform(transform);
}

// Null while the engine is stopped, which callers such as the actors' distance test have to allow
// for.
Handle<Transform> RSceneEngine::GetFocusTransform() {
    return state ? state->focusTransform : nullptr;
}

Handle<Transform> RSceneEngine::GetLinkTransform(std::string_view name, bool isUIScene) {
    return GetScene(isUIScene).GetLinkTransform(name);
}

void RSceneEngine::SetLinkTransformActive(std::string_view name, bool isActive, bool isUIScene) {
    GetScene(isUIScene).SetLinkTransformActive(name, isActive);
}

void RSceneEngine::SetCullingDistanceFactor(float factor, bool isUIScene) {
    GetScene(isUIScene).SetCullingDistanceFactor(factor);
}

void RSceneEngine::SetCullEnable(bool enable, bool immediately, bool isUIScene) {
    GetScene(isUIScene).SetCullEnable(enable, immediately);
}

Handle<ReflectionProbe> RSceneEngine::GetReflectionProbe(bool isUIScene) {
    return GetScene(isUIScene).GetReflectionProbe();
}

Handle<Korbelt::MinimapCamera> RSceneEngine::GetMinimapCamera(bool isUIScene) {
    return GetScene(isUIScene).GetNodeTree().GetMinimapCamera();
}

Vector2 RSceneEngine::TransformWorldToMinimapUV(Vector3 pos, bool isUIScene) {
    return GetScene(isUIScene).GetNodeTree().GetMinimapView().WorldToUV(pos);
}

Vector3 RSceneEngine::TransformMinimapUVToWorld(Vector2 uv, bool isUIScene) {
    return GetScene(isUIScene).GetNodeTree().GetMinimapView().UVToWorld(uv);
}

// This one and the next may be called while stopped and then give an empty result, unlike the
// getters above, which require a running engine.
Handle<Light> RSceneEngine::GetHeroLight(bool isUIScene) {
    return state ? GetScene(isUIScene).GetNodeTree().GetHeroLight() : nullptr;
}

Vector3 RSceneEngine::GetShadowLightRotation(bool isUIScene) {
    return state ? GetScene(isUIScene).GetShadowLightRotation() : Vector3();
}

// While stopped, or when not running from asset bundles, the centre is zero and the last component
// carries the factor for culling switched off.
Vector4 RSceneEngine::GetShaderCullingParam() {
    if (!state || !SystemInfos::GetIsAssetBundle()) {
        return {0.0f, 0.0f, 0.0f, RSceneCulling::kCullingOffFactor};
    }
    return state->GetCurrent().GetShaderCullingParam();
}

void RSceneEngine::SetGetSceneNameAction(GetSceneNameDelegate action) {
    GetState().getSceneNameAction = std::move(action);
}

// Messages are left to flow until the empty scene has been requested and a name delegate is set.
bool RSceneEngine::TryStopMsgForLoadScene(int sceneId, std::function<void(bool)> setStopActoin) {
    if (!state || state->emptySceneCreateState == CreateEmptySceneState::None || !state->getSceneNameAction) {
        return false;
    }
    std::string sceneName;
    // The name stays empty if the delegate does not return one, and the id then counts as unknown.
    GuardedCall([&] { sceneName = state->getSceneNameAction(sceneId); });
    if (sceneName.empty()) {
        return false;
    }
    const std::shared_ptr<RSceneDownloader> downloader = GetOrCreateSceneDownloader(sceneName);
    // A failed download counts as ended here, so it does not stop the messages again.
    if (downloader->IsDownloaded()) {
        return false;
    }
    // Must come before DownloadScene, which may call back at once; in the other order the false
    // would be followed by this true and the messages would stay stopped.
    setStopActoin(true);
    downloader->DownloadScene([setStopActoin](bool) { setStopActoin(false); });
    return true;
}

}  // namespace Lightfoot
