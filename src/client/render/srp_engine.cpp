/*
 * Starts, updates and stops the render engine, and keeps the assets that have to be unloaded at a
 * scene change or a restart. Loading the runtime puts a pipeline asset in place, starts the
 * subsystems and then finds or creates a host object that survives scene changes. Updates come
 * either from that host's Update or from ExecuteUpdate, and both end in UpdateEngine, which does
 * nothing while the engine is stopped. DisposeEngine lets go of the pipeline first and then takes
 * the subsystems down.
 */
#include "client/render/srp_engine.h"

#include "base/log.h"
#include "base/ordered_map.h"
#include "base/state_text.h"
#include "client/render/effects/effects.h"
#include "client/render/effects/webgl_bounds_cullings.h"
#include "client/render/frame/cameras.h"
#include "client/render/frame/executers.h"
#include "client/render/frame/features.h"
#include "client/render/settings/qev_render_pipeline_asset.h"
#include "client/render/targets/render_target.h"
#include "client/render/targets/render_textures.h"
#include "client/shell/timing/srp_scheduler.h"
#include "client/shell/timing/srp_time.h"
#include "client/shell/timing/webgl_jobs.h"
#include "engine/assets/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"

namespace Lightfoot {
namespace {

using AssetSet = OrderedSet<Handle<Object>>;

constexpr std::string_view kHostName = "SRPEngine";

// The host object and the pipeline that the first scene brought outlive a restart with the process.
Handle<SRPEngine> impl;
// Set by the first Awake that finds a pipeline asset, and put back in force at the end of
// DisposeEngine.
Handle<QevRenderPipelineAsset> defaultRenderPipleineAsset;
/// Which of the two drives the updates is the application's choice for the process, so a restart keeps it.
bool isAutoUpdateOn = true;

/// Disposing the engine stops it; the assets go at the restart's unload, just before.
struct State {
    bool isEngineRunning = false;
    AssetSet assetsNeedUnloadWhenGameRestart;
    AssetSet assetsNeedUnloadWhenSceneChange;
};

State state;

// At rest means stopped and with both asset sets empty, so it takes DisposeEngine as well as
// UnloadAllAssets to get there.
bool IsAtRest() {
    return !state.isEngineRunning && state.assetsNeedUnloadWhenGameRestart.empty() &&
           state.assetsNeedUnloadWhenSceneChange.empty();
}

// Refers to state and so stands below it: objects in one source file are initialized in the order
// of their definitions.
const Base::ServiceStates::Entry entry{"SRPEngine", state, IsAtRest};

void UpdateEngine() {
    if (!state.isEngineRunning) {
        return;
    }
    // Time is updated before the scheduler, so whatever the scheduler runs finds that update
    // already done.
    SRPTime::Update();
    SRPScheduler::Update();
    RenderTextures::Update();
}

void UnloadAll(AssetSet& assets) {
    // The exchange empties the set before the first unload. An AddAsset or RemoveAsset during the
    // loop then changes the live set and not the one being walked.
    for (const Handle<Object>& asset : std::exchange(assets, {})) {
        if (asset) {
            Resources::UnloadAsset(asset);
        }
    }
}

}  // namespace

// A read-only view of the variable above: it follows each SetIsAutoUpdate, and callers cannot
// write through it.
const bool& SRPEngine::isAutoUpdate = isAutoUpdateOn;

void SRPEngine::SetIsAutoUpdate(bool isOn) {
    isAutoUpdateOn = isOn;
}

void SRPEngine::OnRuntimeInitializeOnLoadMethod() {
    // An asset that is already in force is kept. This comes before CheckRuntimeInstance, which may
    // add the component whose Awake records the current asset.
    if (!GraphicsSettings::GetRenderPipelineAsset()) {
        GraphicsSettings::SetRenderPipelineAsset(Resources::Load<QevRenderPipelineAsset>(kDefaultPipelinePath));
    }
    StartUpEngine();
    CheckRuntimeInstance();
}

void SRPEngine::CheckRuntimeInstance() {
    if (impl) {
        return;
    }
    // A host that is already in the scene under this name is reused, so that there is no second
    // one to drive the updates.
    Handle<GameObject> host = GameObject::Find(kHostName);
    if (!host) {
        host = GameObject::Create(kHostName);
    }
    SceneManager::DontDestroyOnLoad(*host);
    impl = host->GetOrAddComponent<SRPEngine>();
    SRPScheduler::SetRoutineHost(impl);
}

void SRPEngine::StartUpEngine() {
    if (state.isEngineRunning) {
        return;
    }
    Log::Info("[SRPEngine] StartUp");
    // Set before the subsystems start, so a nested call to StartUpEngine returns at the check
    // above.
    state.isEngineRunning = true;
    RenderTextures::Initialize();
    Executers::Initialize();
    Features::Initialize();
    Effects::Initialize();
    SRPScheduler::Initialize();
    WebGLBoundsCullings::Initialize();
    WebGLJobs::Initialize();
}

void SRPEngine::DisposeEngine() {
    // Cleared first, so that UpdateEngine does nothing while the subsystems are being taken down.
    state.isEngineRunning = false;
    EnsureDisposePipeline();
    // The reverse of the start. Instance lists are not among them: they belong to the scenes that registered
    // them, which take them back as they go.
    WebGLJobs::Dispose();
    WebGLBoundsCullings::Dispose();
    SRPScheduler::Dispose();
    Effects::Dispose();
    Features::Dispose();
    Executers::Dispose();
    RenderTextures::Dispose();
    RenderTarget::OnEngineDispose();
    if (defaultRenderPipleineAsset) {
        GraphicsSettings::SetRenderPipelineAsset(defaultRenderPipleineAsset);
    }
}

// Acts when the asset in force is the engine's own kind and a pipeline exists. Clearing to black
// afterwards keeps the last frame from staying on the screen.
void SRPEngine::EnsureDisposePipeline() {
    if (GetPipelineAsset() && GraphicsSettings::GetCurrentPipeline()) {
        GraphicsSettings::SetRenderPipelineAsset(nullptr);
        ClearColor();
    }
}

Handle<QevRenderPipelineAsset> SRPEngine::GetPipelineAsset() {
    const Handle<RenderPipelineAsset> asset = GraphicsSettings::GetRenderPipelineAsset();
    return asset ? asset->As<QevRenderPipelineAsset>() : nullptr;
}

// Goes through a context of its own, because EnsureDisposePipeline calls it when the pipeline
// asset has already been removed.
void SRPEngine::ClearColor() {
    const CommandBufferPool::Loan cmd = CommandBufferPool::Get("ClearColor");
    cmd->SetRenderTarget(BuiltinRenderTextureType::CameraTarget);
    cmd->ClearRenderTarget(ClearFlag::All, Color::kBlack);
    RenderContext().ExecuteCommandBuffer(*cmd);
}

// The first recorded asset stays, so a host that wakes later cannot replace it with one set in the
// meantime.
void SRPEngine::Awake() {
    if (!defaultRenderPipleineAsset) {
        defaultRenderPipleineAsset = GetPipelineAsset();
    }
}

void SRPEngine::OnDestroy() {
    Cameras::Reset();
}

bool SRPEngine::IsEngineRunning() {
    return state.isEngineRunning;
}

// The manual counterpart of Update. It does nothing until CheckRuntimeInstance has found or made
// the host.
void SRPEngine::ExecuteUpdate() {
    if (!impl) {
        return;
    }
    if (isAutoUpdateOn) {
        Log::Error("[SRPEngine] ExecuteUpdateEngine, 必须关掉isAutoUpdate才能调用该方法!");
    }
    UpdateEngine();
}

void SRPEngine::Update() {
    if (isAutoUpdateOn) {
        UpdateEngine();
    }
}

// Adding an asset twice to the same set leaves one entry, so it is unloaded once.
void SRPEngine::AddAsset(const Handle<Object>& asset, bool unloadWhenSceneChange) {
    (unloadWhenSceneChange ? state.assetsNeedUnloadWhenSceneChange : state.assetsNeedUnloadWhenGameRestart).Add(asset);
}

// The caller does not say which set the asset went into, so both are tried.
void SRPEngine::RemoveAsset(const Handle<Object>& asset) {
    state.assetsNeedUnloadWhenGameRestart.Remove(asset);
    state.assetsNeedUnloadWhenSceneChange.Remove(asset);
}

// Assets kept for the restart stay loaded here; UnloadAllAssets takes them along with the rest.
void SRPEngine::OnPrepareChangeScene() {
    UnloadAll(state.assetsNeedUnloadWhenSceneChange);
}

void SRPEngine::UnloadAllAssets() {
    UnloadAll(state.assetsNeedUnloadWhenGameRestart);
    UnloadAll(state.assetsNeedUnloadWhenSceneChange);
}

}  // namespace Lightfoot
