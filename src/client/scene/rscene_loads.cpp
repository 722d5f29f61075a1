/*
 * Loads scenes strictly one after another from a queue. The head is downloaded, the empty scene is
 * made if needed, SwitchTo hands the data to the engine, and FinishHead reports the result and
 * starts the next. A failure ends only its own item.
 */
#include "client/scene/rscene_loads.h"

#include <deque>
#include "base/state_text.h"

#include "base/log.h"
#include "client/scene/data/rscene_datas.h"
#include "client/scene/rscene_downloader.h"
#include "client/scene/rscene_engine.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "engine/scene/guarded_call.h"

namespace Lightfoot {
namespace {

struct LoadSceneItem {
    std::string sceneName;
    LoadCompletion loadComplete;
    bool isStarted = false;
};

/// Its head is the one being loaded. Whatever could call back for that stops together with the queue.
struct State {
    std::deque<LoadSceneItem> loadSingleModeQueue;
};

State state;
const Base::ServiceStates::Entry entry{"RSceneLoads", state, [] { return state.loadSingleModeQueue.empty(); }};

void TryLoadNextScene();

// The item is popped before its completion runs, because the completion may call LoadScene. If
// that fills an empty queue, the new item starts there, and the call below finds it started and
// returns.
void FinishHead(bool isSuccess) {
    LoadCompletion loadComplete = std::move(state.loadSingleModeQueue.front().loadComplete);
    state.loadSingleModeQueue.pop_front();
    GuardedCall([&] { Complete(loadComplete, isSuccess); });
    TryLoadNextScene();
}

void SwitchTo(const std::string& sceneName) {
    const std::shared_ptr<const RSceneData> sceneData = RSceneDatas::TryGetSceneData(sceneName);
    RSceneEngine::InitializeScene(sceneName, sceneData, [sceneName, hasData = sceneData != nullptr](bool isSuccess) {
        // OnGameStop empties the queue, so there may be no head left to finish.
        if (state.loadSingleModeQueue.empty()) {
            Log::Error("[RSceneLoads] BigBug!!!!  loadSingleModeQueue队列为空: {0}", sceneName);
            return;
        }
        if (!isSuccess) {
            Log::Error("[RSceneLoads] BigBug!!!! 场景初始化失败, {0}, {1}", sceneName, hasData ? "RSceneData" : "");
        }
        WebGLProfiles::OnLoadSceneEnd(sceneName);
        FinishHead(isSuccess);
    });
}

void TryLoadNextScene() {
    // Marks the head as started in the same step as the test, so it cannot be started twice.
    if (state.loadSingleModeQueue.empty() || std::exchange(state.loadSingleModeQueue.front().isStarted, true)) {
        return;
    }
    // A copy, since the head may be popped while the callbacks still need the name.
    const std::string sceneName = state.loadSingleModeQueue.front().sceneName;
    WebGLProfiles::OnLoadSceneBegin(sceneName);
    RSceneEngine::GetOrCreateSceneDownloader(sceneName)->DownloadScene([sceneName](bool isSuccess) {
        if (isSuccess) {
            RSceneEngine::TryCreateEmptyCrateVellumScene([sceneName] { SwitchTo(sceneName); });
        } else {
            Log::Error("[RSceneLoads] DownloadScene, 场景基础资源下载失败, {0}, {1}", sceneName, isSuccess);
            FinishHead(false);
        }
    });
}

}  // namespace

void RSceneLoads::OnGameStop() {
    // Waiting completions are dropped without being called.
    state = {};
}

void RSceneLoads::LoadScene(std::string_view sceneName, LoadCompletion loadComplete) {
    state.loadSingleModeQueue.push_back({std::string(sceneName), std::move(loadComplete)});
    // With more than one item, a head is already under way, and FinishHead will come to this one.
    if (state.loadSingleModeQueue.size() == 1) {
        TryLoadNextScene();
    }
}

}  // namespace Lightfoot
