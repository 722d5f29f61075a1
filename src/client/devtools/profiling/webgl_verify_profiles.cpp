/*
 * Checks game content in two runs, each started and stopped by its own button: one downloads
 * prefab bundles and makes and destroys instances from them, the other loads scenes one after
 * another. A run is a state machine that Update advances; queues carry an item from step to step,
 * and the callbacks of asynchronous loads set the state that lets the next step go on. The panel's
 * profileState lets only one run be active at a time. Marker lines in the error log bracket a run,
 * and the log is reported when the run ends.
 */
#include "client/devtools/profiling/webgl_verify_profiles.h"

#include "base/format.h"
#include "base/log.h"
#include "client/assets/scenes/scene_loads.h"
#include "client/devtools/profiling/profile_controls.h"
#include "client/devtools/profiling/webgl_error_log_profile.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/render/effects/srp_effect.h"
#include "client/scene/quality/webgl_actors.h"
#include "client/scene/staged/scene_optimize.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_scheduler.h"
#include "client/shell/timing/srp_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/widgets/selectable.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kPrefabStartLine = "======================开始Prefab检测======================";
constexpr std::string_view kPrefabCompleteLine = "======================完成Prefab检测======================";
constexpr std::string_view kPrefabStopLine = "======================结束Prefab检测======================";
constexpr std::string_view kSceneStartLine = "======================开始Scene检测======================";
constexpr std::string_view kSceneEndLine = "======================结束Scene检测======================";
constexpr std::string_view kSceneOptimizePath = "Main/Models";
constexpr std::string_view kSkippedScene = "f20_yw_guizhen_main";

// Gives an empty handle when no object is found at the path.
Handle<Transform> FindLayerRoot(std::string_view path) {
    const Handle<GameObject> root = GameObject::Find(path);
    return root ? root->GetTransform() : Handle<Transform>();
}

/// The optimiser on "Main/Models" or one of its parents; null without either. Not for keeping.
ISceneOptimize* FindSceneOptimize() {
    const Handle<GameObject> models = GameObject::Find(kSceneOptimizePath);
    for (Handle<Transform> node = models ? models->GetTransform() : Handle<Transform>(); node;
         node = node->GetParent()) {
        if (auto* optimize = node->GetGameObject()->GetInterface<ISceneOptimize>()) {
            return optimize;
        }
    }
    return nullptr;
}

/// A scene is named after the last part of its bundle's path.
std::string_view GetSceneName(std::string_view bundleName) {
    // "scenes/a/map01_main" gives "map01_main"; a name without a slash is returned whole. The
    // result points into the argument, which must outlive it.
    const size_t slash = bundleName.rfind('/');
    return slash == std::string_view::npos ? bundleName : bundleName.substr(slash + 1);
}

template <class T>
T TakeFront(std::deque<T>& queue) {
    // Moved out before the pop, because pop_front destroys the element.
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

/// The error log's own stack traces would drown what the content logs while a run makes every template or scene.
void SetErrorLogStackTrace(bool isUse) {
    // If the registered profile is of another type, the cast gives null and the setting is left
    // alone.
    if (auto* errorLog =
            dynamic_cast<WebGLErrorLogProfile*>(&WebGLProfiles::GetProfile(WebGLProfileType::WebGLErrorLogProfile))) {
        errorLog->SetUseStackTrace(isUse);
    }
}

}  // namespace

void WebGLVerifyRun::ConsoleLog(const std::string& text) const {
    SetLabel(consoleText, text);
}

// Shared start of both runs. The derived Start fills its queue afterwards and sets verifyMaxCount
// from the queue's size.
void WebGLVerifyRun::Open(const Handle<Text>& console, CompleteCallback callback) {
    isOpen = true;
    consoleText = console;
    completeCallback = std::move(callback);
    verifyCount = 0;
}

void WebGLVerifyRun::BeginErrorLog(std::string_view marker) {
    // Stack traces go off before the opening marker and come back on after the closing one, so
    // both markers are logged without them too. The marker is passed as an argument, so it is not
    // read as a format string itself.
    SetErrorLogStackTrace(false);
    Log::Error("{0}", marker);
}

void WebGLVerifyRun::EndErrorLog(std::string_view marker) {
    Log::Error("{0}", marker);
    SetErrorLogStackTrace(true);
    // The error log reports what the run made the content log, and then goes on recording. The console hands the
    // marker to the log only at the end of this frame, so the log stops at the next tick, with the marker in its
    // report. A restart in between leaves the new client's error log alone.
    const Handle<WebGLBaseProfile> errorLog(&WebGLProfiles::GetProfile(WebGLProfileType::WebGLErrorLogProfile));
    SRPScheduler::PostTask([errorLog] {
        if (!errorLog) {
            return;
        }
        // Recording resumes from the callback of Stop, so not before the report has been answered,
        // and whether or not it succeeded. The handle is tested again because the profile may have
        // gone in the meantime.
        errorLog->Stop([errorLog](bool, const std::string&) {
            if (errorLog) {
                errorLog->Start();
            }
        });
    });
}

void WebGLVerifyPrefabProfile::Start(const Handle<Text>& console, CompleteCallback callback) {
    Open(console, std::move(callback));
    sceneObjectLayerRoot = FindLayerRoot("GameRoot/SceneObjLayer");
    effectLayerRoot = FindLayerRoot("GameRoot/EffectLayer");
    uiLayerRoot = FindLayerRoot("GameRoot/UILayer");
    for (const std::string& name : WebGLAssetBundleManifest::GetABNameList()) {
        // "actors/a_prefab" and "effects2/b_prefab" are taken; "effects/b_prefab" is not, as its
        // prefix lacks the 2.
        if (name.ends_with("_prefab") && (name.starts_with("actors") || name.starts_with("effects2"))) {
            waitDownloadABQueue.push_back(name);
        }
    }
    state = State::WaitDownload;
    // Zero lets the first instance be destroyed without a wait.
    nextDestoryGoTime = 0;
    verifyMaxCount = CountOf(waitDownloadABQueue);
    ConsoleLog(Format("[{0}/{1}] 开始检测Prefab", 0, verifyMaxCount));
    BeginErrorLog(kPrefabStartLine);
}

void WebGLVerifyPrefabProfile::Stop() {
    // A download still under way finds isOpen false when it answers, and its bundle is dropped.
    // The completion callback is not called from here, so whoever stops the run must update its
    // own state.
    isOpen = false;
    state = State::None;
    waitDownloadABQueue.clear();
    waitLoadPrefabQueue.clear();
    waitCreateGoQueue.clear();
    waitDestroyGoQueue.clear();
    EndErrorLog(kPrefabStopLine);
}

void WebGLVerifyPrefabProfile::Update() {
    if (!isOpen) {
        return;
    }
    // The steps stand in pipeline order, so one Update can take a downloaded bundle through
    // loading, creating and, if the interval has passed, destroying. The next download then starts
    // in the following Update.
    UpdateDownloadPrefabAb();
    UpdateLoadPrefabs();
    UpdateCreateGo();
    UpdateDestoryGo();
    // A run with nothing left to do ends as a finished one does, instead of waiting to be stopped.
    if (state == State::PrefabLoaded && waitCreateGoQueue.empty()) {
        state = State::WaitDownload;
    }
    // Reached when no bundle name matched, or when the last bundle failed to download or gave no
    // prefab. A run that UpdateDestoryGo has already completed is in state None, so it does not
    // complete twice.
    if (state == State::WaitDownload && waitDownloadABQueue.empty()) {
        Complete();
    }
}

void WebGLVerifyPrefabProfile::UpdateDownloadPrefabAb() {
    if (state != State::WaitDownload || waitDownloadABQueue.empty()) {
        return;
    }
    const std::string name = TakeFront(waitDownloadABQueue);
    // Counted when taken from the queue, so a failed download still moves the progress on and the
    // count can reach verifyMaxCount.
    verifyCount += 1;
    ConsoleLog(Format("[{0}/{1}] 正在下载: {2}", verifyCount, verifyMaxCount, name));
    // Set before the request, so that a callback arriving within the call is not overwritten
    // afterwards.
    state = State::ABDownloading;
    WebGLLoadUtility::DownloadAssetBundle(
        name,
        [run = Handle<WebGLVerifyPrefabProfile>(this)](ILoadItem*, const BundlePtr& bundle, LoadResult result) {
            // The download may answer after the run is gone, hence a handle and not a plain this.
            if (run) {
                run->OnDownloadPrefabABComplete(bundle, result);
            }
        },
        LoadPriority::Sync, LoadRequester::AssetCheckProfile);
}

void WebGLVerifyPrefabProfile::OnDownloadPrefabABComplete(const BundlePtr& bundle, LoadResult result) {
    if (!isOpen) {
        return;
    }
    if (result == LoadResult::Succ && bundle) {
        waitLoadPrefabQueue.push_back(bundle);
        state = State::ABDownloaded;
    } else {
        // A failed bundle is skipped without a retry: the next Update takes the next name.
        state = State::WaitDownload;
    }
}

void WebGLVerifyPrefabProfile::UpdateLoadPrefabs() {
    if (state != State::ABDownloaded || waitLoadPrefabQueue.empty()) {
        return;
    }
    const BundlePtr bundle = TakeFront(waitLoadPrefabQueue);
    ConsoleLog(Format("[{0}/{1}] 正在加载Prefab: {2}", verifyCount, verifyMaxCount, bundle->GetBundleName()));
    state = State::PrefabLoading;
    for (const Handle<Object>& asset : bundle->LoadAllAssets(ClassOf<GameObject>())) {
        // The cast relies on LoadAllAssets having been asked for GameObject only.
        waitCreateGoQueue.push_back(static_cast<GameObject*>(asset.Get()));
    }
    state = State::PrefabLoaded;
}

void WebGLVerifyPrefabProfile::UpdateCreateGo() {
    if (state != State::PrefabLoaded || waitCreateGoQueue.empty()) {
        return;
    }
    const Handle<GameObject> prefab = TakeFront(waitCreateGoQueue);
    // The state stays PrefabLoaded, so the next Update tries the next prefab, or Update itself
    // moves on to the next download if the queue is now empty.
    if (!prefab) {
        return;
    }
    ConsoleLog(Format("[{0}/{1}] 正在创建Go: {2}", verifyCount, verifyMaxCount, prefab->GetName()));
    state = State::GoCreating;
    const Handle<GameObject> instance = Object::Instantiate(prefab);
    instance->SetName(Format("{0}(ProfileVerify)", instance->GetName()));
    PlaceInstance(instance);
    waitDestroyGoQueue.push_back(instance);
    state = State::GoCreated;
}

// The actor test comes first, so an object that is both actor and effect is placed as an actor.
// One that is neither keeps the place that Instantiate gave it.
void WebGLVerifyPrefabProfile::PlaceInstance(const Handle<GameObject>& instance) const {
    const Handle<Transform> transform = instance->GetTransform();
    if (IActorRender* actor = instance->GetInterface<IActorRender>()) {
        transform->SetParent(sceneObjectLayerRoot);
        if (focusTransform) {
            transform->SetPosition(focusTransform->GetPosition());
        }
        actor->SetUseMeshLODLevel(0);
        actor->SetUseMaterialLODLevel(0);
    } else if (const Handle<SRPEffect> effect = instance->GetComponent<SRPEffect>()) {
        const bool isUI = HasAny(effect->assetMask, AssetMaskFlag::UI);
        transform->SetParent(isUI ? uiLayerRoot : effectLayerRoot);
    }
}

void WebGLVerifyPrefabProfile::UpdateDestoryGo() {
    // The interval also paces the whole run, since no new download begins until the state leaves
    // GoCreated. An instance destroyed at time t keeps the next one alive until at least t +
    // kDestroyInterval.
    if (state != State::GoCreated || waitDestroyGoQueue.empty() || SRPTime::GetFrameTime() < nextDestoryGoTime) {
        return;
    }
    const Handle<GameObject> instance = TakeFront(waitDestroyGoQueue);
    // The instance may have been destroyed by something else while it waited, so its name is read
    // only if it still exists.
    ConsoleLog(Format("[{0}/{1}] 正在释放Go: {2}", verifyCount, verifyMaxCount, instance ? instance->GetName() : ""));
    nextDestoryGoTime = SRPTime::GetFrameTime() + kDestroyInterval;
    Object::Destroy(instance);
    // With 3 bundles, destroying the instance of the second goes back to WaitDownload, and
    // destroying that of the third completes the run.
    if (verifyCount < verifyMaxCount) {
        state = State::WaitDownload;
    } else {
        Complete();
    }
}

void WebGLVerifyPrefabProfile::Complete() {
    state = State::None;
    isOpen = false;
    // Called through a copy, because a callback that starts the run again would replace
    // completeCallback while it is executing. State and isOpen are reset beforehand for the same
    // reason: the callback meets a finished run.
    if (const CompleteCallback callback = completeCallback) {
        callback();
    }
    // The number is that of the bundles queued at the start, including those that failed to
    // download.
    ConsoleLog(Format("检验完成! 数量 {0}", verifyMaxCount));
    EndErrorLog(kPrefabCompleteLine);
}

void WebGLVerifySceneProfile::Start(const Handle<Text>& console, CompleteCallback callback) {
    Open(console, std::move(callback));
    // "scenes/map01/a_main" is taken. The last test searches the whole path, so a bundle with the
    // skipped name anywhere in it is left out.
    for (const std::string& name : WebGLAssetBundleManifest::GetABNameList()) {
        if (name.starts_with("scenes/map") && name.ends_with("_main") &&
            name.find(kSkippedScene) == std::string::npos) {
            waitLoadSceneQueue.push_back(name);
        }
    }
    const ISceneOptimize* optimize = FindSceneOptimize();
    // Both the scene and the focus position are noted before the first load, because Single mode
    // replaces the current scene and the run moves the focus. GoBackToOrginalSceneName uses them
    // at the end.
    orignalSceneAbName = optimize ? optimize->GetVellumSceneBundleName() : "";
    orignalScenePos = focusTransform ? focusTransform->GetPosition() : Vector3();
    state = State::WaitLoadScene;
    nextCloseSceneTime = 0;
    verifyMaxCount = CountOf(waitLoadSceneQueue);
    ConsoleLog(Format("[{0}/{1}] 开始检测Scene", 0, verifyMaxCount));
    BeginErrorLog(kSceneStartLine);
}

void WebGLVerifySceneProfile::Stop() {
    // Cleared before the way back starts, so a scene load of the run that answers later is
    // ignored.
    isOpen = false;
    waitLoadSceneQueue.clear();
    waitLoadLoadEnvQueue.clear();
    waitCloseSceneQueue.clear();
    state = State::None;
    GoBackToOrginalSceneName();
    EndErrorLog(kSceneEndLine);
}

void WebGLVerifySceneProfile::Update() {
    UpdateLoadScene();
    UpdateLoadEnv();
    UpdateCloseScene();
    // A run with nothing left to load ends as a finished one does.
    if (isOpen && state == State::WaitLoadScene && waitLoadSceneQueue.empty()) {
        Complete();
    }
}

void WebGLVerifySceneProfile::UpdateLoadScene() {
    if (state != State::WaitLoadScene || waitLoadSceneQueue.empty()) {
        return;
    }
    const std::string name = TakeFront(waitLoadSceneQueue);
    verifyCount += 1;
    ConsoleLog(Format("[{0}/{1}] 正在加载Scene: {2}", verifyCount, verifyMaxCount, name));
    // Set before the load for the same reason as in the prefab run: the callback decides the next
    // state. It captures the name by value because the local one is gone by then.
    state = State::SceneLoading;
    SceneLoads::LoadScene(name, GetSceneName(name), LoadSceneMode::Single,
                          [run = Handle<WebGLVerifySceneProfile>(this), name](bool isSuccess) {
                              if (!run || !run->isOpen) {
                                  return;
                              }
                              if (isSuccess) {
                                  run->waitLoadLoadEnvQueue.push_back(name);
                                  run->state = State::SceneLoadComplete;
                              } else {
                                  // A scene that fails to load has already been counted; the run
                                  // goes on with the next one.
                                  run->state = State::WaitLoadScene;
                              }
                          });
}

void WebGLVerifySceneProfile::UpdateLoadEnv() {
    if (state != State::SceneLoadComplete || waitLoadLoadEnvQueue.empty()) {
        return;
    }
    state = State::SceneEnvLoading;
    const std::string name = TakeFront(waitLoadLoadEnvQueue);
    ISceneOptimize* optimize = FindSceneOptimize();
    if (!optimize) {
        // Its name is dropped, so that the next scene's assets are not loaded under it.
        state = State::WaitLoadScene;
        return;
    }
    optimize->StartLoadVellumAssets(name, [run = Handle<WebGLVerifySceneProfile>(this), name](bool) {
        if (!run) {
            return;
        }
        // Looked up again instead of captured, since the optimiser belongs to a scene that may
        // have been replaced while its assets loaded.
        ISceneOptimize* loaded = FindSceneOptimize();
        if (loaded && run->focusTransform) {
            const Vector3 driver = loaded->GetSceneDriverPos();
            // A driver position of zero is taken as none given, and the focus stays where it was.
            // It still becomes the centre point.
            if (!IsWithinEpsilon(driver, Vector3::kZero)) {
                run->focusTransform->SetPosition(driver);
            }
            loaded->SetCenterPoint(run->focusTransform);
        }
        // The result of the load is ignored, so a scene whose assets failed passes through the
        // same closing step.
        run->waitCloseSceneQueue.push_back(name);
        run->state = State::SceneEnvLoaded;
    });
}

void WebGLVerifySceneProfile::UpdateCloseScene() {
    if (state != State::SceneEnvLoaded || waitCloseSceneQueue.empty() || SRPTime::GetFrameTime() < nextCloseSceneTime) {
        return;
    }
    // Sets the earliest end of the next scene's stay. If this one ends at time t, the next is held
    // until at least t + kSceneInterval, and its own loading time counts towards that. The first
    // scene has no such wait, as Start sets the time to 0.
    nextCloseSceneTime = SRPTime::GetFrameTime() + kSceneInterval;
    if (verifyCount < verifyMaxCount) {
        // The next scene replaces this one as it loads.
        state = State::WaitLoadScene;
    } else {
        Complete();
    }
}

void WebGLVerifySceneProfile::Complete() {
    state = State::None;
    isOpen = false;
    // The callback comes before the way back, so the panel is released while the original scene is
    // still to be loaded.
    if (const CompleteCallback callback = completeCallback) {
        callback();
    }
    GoBackToOrginalSceneName();
    ConsoleLog(Format("检验完成! 数量 {0}", verifyMaxCount));
    EndErrorLog(kSceneEndLine);
}

void WebGLVerifySceneProfile::GoBackToOrginalSceneName() {
    // Without a scene of its own to start from, the run stays where it ended.
    if (orignalSceneAbName.empty()) {
        return;
    }
    SceneLoads::LoadScene(orignalSceneAbName, GetSceneName(orignalSceneAbName), LoadSceneMode::Single,
                          [run = Handle<WebGLVerifySceneProfile>(this)](bool) {
                              // isOpen is not tested here, unlike in UpdateLoadScene, because both
                              // callers have cleared it before this load begins.
                              if (!run || !run->focusTransform) {
                                  return;
                              }
                              // The position is restored only once the scene is back, and before
                              // the focus is handed to that scene's optimiser as its centre.
                              run->focusTransform->SetPosition(run->orignalScenePos);
                              if (ISceneOptimize* optimize = FindSceneOptimize()) {
                                  optimize->SetCenterPoint(run->focusTransform);
                              }
                          });
}

// Must come before the first Start that is to show buttons. The console is handed to a run when it
// starts, so a later change does not reach a run in progress.
void WebGLVerifyProfiles::SetView(const Handle<GameObject>& buttonTemplate, const Handle<Text>& console,
                                  const Handle<Button>& listButton) {
    btnPrefab = buttonTemplate;
    consoleText = console;
    parentBtn = listButton;
}

void WebGLVerifyProfiles::Start() {
    isOpen = true;
    // The buttons are made once; later starts only show them again.
    if (!isViewCreated) {
        CreateView();
        return;
    }
    for (const Handle<GameObject>& view : viewList) {
        if (view) {
            view->SetActive(true);
        }
    }
}

void WebGLVerifyProfiles::Stop(ReportCallback callback) {
    // Hides the buttons but does not end a run. Update then returns early, so a run in progress
    // pauses in its state and goes on after the next Start. Nothing is uploaded here, so the
    // callback gets success at once.
    isOpen = false;
    for (const Handle<GameObject>& view : viewList) {
        if (view) {
            view->SetActive(false);
        }
    }
    if (callback) {
        callback(true, "");
    }
}

void WebGLVerifyProfiles::Update() {
    if (!isOpen) {
        return;
    }
    if (profileState == ProfileState::PrefabProfiling) {
        verifyPrefab.Update();
    }
    if (profileState == ProfileState::SceneProfiling) {
        verifyScene.Update();
    }
}

void WebGLVerifyProfiles::SetSceneFocusTransform(const Transform* centerPoint) {
    // The const is cast away because the scene run moves this transform to look at other places,
    // and puts it back at the end.
    const Handle<Transform> focus(const_cast<Transform*>(centerPoint));
    verifyPrefab.SetSceneFocusTransform(focus);
    verifyScene.SetSceneFocusTransform(focus);
}

void WebGLVerifyProfiles::CreateView() {
    // isViewCreated stays false on this path, so the next Start tries again.
    if (!btnPrefab || !parentBtn) {
        return;
    }
    btnPrefab->SetActive(true);
    prefabBtn = AddButton("开始Prefab检测", &WebGLVerifyProfiles::OnClickPrefabBtn);
    sceneBtn = AddButton("开始Scene检测", &WebGLVerifyProfiles::OnClickSceneBtn);
    btnPrefab->SetActive(false);
    isViewCreated = true;
}

Handle<Button> WebGLVerifyProfiles::AddButton(std::string_view label, void (WebGLVerifyProfiles::*onClick)()) {
    const Handle<GameObject> parent = btnPrefab->GetTransform()->GetParent()->GetGameObject();
    const Handle<GameObject> copy = CopyButton(btnPrefab, parent);
    const Handle<Button> button = copy->GetComponent<Button>();
    viewList.push_back(copy);
    SetLabel(FindLabel(copy), std::string(label));
    ListenButtonClick(button, [panel = Handle<WebGLVerifyProfiles>(this), onClick] {
        if (panel) {
            ((*panel).*onClick)();
        }
    });
    // The copy is already in viewList, so the count starts at 1. With the list button at index 4,
    // the prefab button goes to 5 and the scene button to 6.
    copy->GetTransform()->SetSiblingIndex(parentBtn->GetGameObject()->GetTransform()->GetSiblingIndex() +
                                          CountOf(viewList));
    return button;
}

// Toggles the prefab run. While a scene run is active neither branch applies, and the click
// changes nothing but rewrites the same label.
void WebGLVerifyProfiles::OnClickPrefabBtn() {
    if (profileState == ProfileState::PrefabProfiling) {
        verifyPrefab.Stop();
        // Set here because Stop does not call the completion callback.
        profileState = ProfileState::None;
    } else if (profileState == ProfileState::None) {
        profileState = ProfileState::PrefabProfiling;
        verifyPrefab.Start(consoleText, [panel = Handle<WebGLVerifyProfiles>(this)] {
            if (panel) {
                // A run that ends by itself has no click to reset the panel, so the callback frees
                // profileState and puts the label back.
                panel->profileState = ProfileState::None;
                SetLabel(FindLabel(panel->prefabBtn->GetGameObject()), "开始Prefab");
            }
        });
    }
    const bool isRunning = profileState == ProfileState::PrefabProfiling;
    SetLabel(FindLabel(prefabBtn->GetGameObject()), isRunning ? "结束Prefab" : "开始Prefab");
}

// Mirrors OnClickPrefabBtn: a click is without effect while the prefab run holds profileState.
void WebGLVerifyProfiles::OnClickSceneBtn() {
    if (profileState == ProfileState::SceneProfiling) {
        verifyScene.Stop();
        profileState = ProfileState::None;
    } else if (profileState == ProfileState::None) {
        profileState = ProfileState::SceneProfiling;
        verifyScene.Start(consoleText, [panel = Handle<WebGLVerifyProfiles>(this)] {
            if (panel) {
                panel->profileState = ProfileState::None;
                SetLabel(FindLabel(panel->sceneBtn->GetGameObject()), "开始Scene");
            }
        });
    }
    // Read after the branches, so the label follows the new state whether the click started a run,
    // stopped one or was ignored.
    const bool isRunning = profileState == ProfileState::SceneProfiling;
    SetLabel(FindLabel(sceneBtn->GetGameObject()), isRunning ? "结束Scene" : "开始Scene");
}

}  // namespace Lightfoot
