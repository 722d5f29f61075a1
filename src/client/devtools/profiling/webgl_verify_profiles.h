#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/enum_names.h"
#include "client/loading/load_types.h"
#include "client/shell/profiling/webgl_base_profile.h"
#include "engine/math/vector.h"

namespace Lightfoot {

/// What the two checking runs share: the console line, the markers that they log as errors around what the content
/// raises, and the error log's report at the end. The errors themselves are the content's; a run judges nothing.
class WebGLVerifyRun : public HandleTarget {
public:
    using CompleteCallback = std::function<void()>;

    void SetSceneFocusTransform(const Handle<Transform>& transform) { focusTransform = transform; }
    void ConsoleLog(const std::string& text) const;

protected:
    void Open(const Handle<Text>& console, CompleteCallback callback);
    /// Switches the error log's stack traces off and logs the run's start line.
    static void BeginErrorLog(std::string_view marker);
    /// Logs the end marker, and has the error log upload what was logged since it began, then start again.
    static void EndErrorLog(std::string_view marker);

    bool isOpen = false;
    Handle<Text> consoleText;
    CompleteCallback completeCallback;
    Handle<Transform> focusTransform;
    int verifyMaxCount = 0;
    int verifyCount = 0;
};

/// Downloads every actor and effect template bundle in turn, makes one copy of a template of each and destroys it
/// again, so that whatever the content logs as it is made lands in the error log. Main thread only.
class WebGLVerifyPrefabProfile final : public WebGLVerifyRun {
public:
    LIGHTFOOT_MEMBER_ENUM(State, int, None, WaitDownload, ABDownloading, ABDownloaded, PrefabLoading, PrefabLoaded,
                          GoCreating, GoCreated);

    /// Copies are destroyed this far apart at least.
    static constexpr float kDestroyInterval = 0.25f;

    void Start(const Handle<Text>& console, CompleteCallback callback);
    /// Leaves an instance that is not yet destroyed where it is, and does not call the completion.
    void Stop();
    /// One step of each phase a frame, in order, so that a frame may pass through several.
    void Update();

    State GetState() const { return state; }

private:
    void UpdateDownloadPrefabAb();
    void UpdateLoadPrefabs();
    void UpdateCreateGo();
    void UpdateDestoryGo();
    void OnDownloadPrefabABComplete(const BundlePtr& bundle, LoadResult result);
    void PlaceInstance(const Handle<GameObject>& instance) const;
    void Complete();

    Handle<Transform> sceneObjectLayerRoot;
    Handle<Transform> effectLayerRoot;
    Handle<Transform> uiLayerRoot;
    State state = State::None;
    float nextDestoryGoTime = 0;
    std::deque<std::string> waitDownloadABQueue;
    std::deque<BundlePtr> waitLoadPrefabQueue;
    std::deque<Handle<GameObject>> waitCreateGoQueue;
    std::deque<Handle<GameObject>> waitDestroyGoQueue;
};

/// Loads every map scene in turn with its streamed assets, at most one a second, and goes back to the scene it
/// started from. Main thread only.
class WebGLVerifySceneProfile final : public WebGLVerifyRun {
public:
    LIGHTFOOT_MEMBER_ENUM(State, int, None, WaitLoadScene, SceneLoading, SceneLoadComplete, SceneEnvLoading,
                          SceneEnvLoaded);

    static constexpr float kSceneInterval = 1.0f;

    void Start(const Handle<Text>& console, CompleteCallback callback);
    void Stop();
    void Update();

    State GetState() const { return state; }

private:
    void UpdateLoadScene();
    void UpdateLoadEnv();
    void UpdateCloseScene();
    void GoBackToOrginalSceneName();
    void Complete();

    State state = State::None;
    float nextCloseSceneTime = 0;
    std::deque<std::string> waitLoadSceneQueue;
    std::deque<std::string> waitLoadLoadEnvQueue;
    std::deque<std::string> waitCloseSceneQueue;
    std::string orignalSceneAbName;
    Vector3 orignalScenePos;
};

/// The panel of the two runs: a button for each, which starts its run and stops it again. One run at a time; while
/// the panel is closed a run stands still. Main thread only.
class WebGLVerifyProfiles final : public WebGLBaseProfile {
public:
    LIGHTFOOT_MEMBER_ENUM(ProfileState, int, None, PrefabProfiling, SceneProfiling);

    void SetView(const Handle<GameObject>& buttonTemplate, const Handle<Text>& consoleText,
                 const Handle<Button>& listButton) override;
    void Start() override;
    void Stop(ReportCallback callback) override;
    void Update() override;
    void SetSceneFocusTransform(const Transform* centerPoint) override;

    void OnClickPrefabBtn();
    void OnClickSceneBtn();

    ProfileState GetProfileState() const { return profileState; }
    const Handle<Button>& GetPrefabButton() const { return prefabBtn; }
    const Handle<Button>& GetSceneButton() const { return sceneBtn; }
    const WebGLVerifyPrefabProfile& GetPrefabRun() const { return verifyPrefab; }
    const WebGLVerifySceneProfile& GetSceneRun() const { return verifyScene; }

private:
    void CreateView();
    Handle<Button> AddButton(std::string_view label, void (WebGLVerifyProfiles::*onClick)());

    Handle<GameObject> btnPrefab;
    Handle<Text> consoleText;
    Handle<Button> parentBtn;
    std::vector<Handle<GameObject>> viewList;
    bool isViewCreated = false;
    Handle<Button> prefabBtn;
    Handle<Button> sceneBtn;
    ProfileState profileState = ProfileState::None;
    WebGLVerifyPrefabProfile verifyPrefab;
    WebGLVerifySceneProfile verifyScene;
};

}  // namespace Lightfoot
