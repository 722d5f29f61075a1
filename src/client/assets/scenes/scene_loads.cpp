/*
 * Loads a scene by fetching its bundle and those it depends on, then asking SceneManager, and
 * keeps the bundles held afterwards. Single scenes pass through a queue one at a time, while
 * additive ones start at once. The last bundle's answer leads to Activate or Fail, and both end in
 * Complete, which tells the caller and starts the next queued scene. Before each single load,
 * older single scenes lose their bundles, down to a number set by the memory capacity.
 */
#include "client/assets/scenes/scene_loads.h"

#include <deque>
#include <memory>
#include "base/state_text.h"

#include "base/log.h"
#include "base/ordered_map.h"
#include "client/loading/bundles/bundle_hold.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/system_infos.h"
#include "client/shell/timing/srp_scheduler.h"
#include "engine/scene/guarded_call.h"

namespace Lightfoot {
namespace {

using MemoryCapacity = WebGLMemory::MemoryCapacity;

constexpr int kScenesKeptOnBigDevice = 10;
constexpr int kScenesKeptOnNormalDevice = 3;
/// The scene that is shown between two others. Its bundles are never kept.
constexpr std::string_view kEmptySceneName = "empytscene";

struct SceneItem {
    std::string vellumSceneBundleName;
    std::string vellumSceneName;
    LoadSceneMode loadSceneMode = LoadSceneMode::Single;
    SceneLoads::Completion loadComplete;

    // Keeps the head of the queue from being started twice, since several paths try to start it.
    bool isStarted = false;
    bool hasFailed = false;
    size_t awaitedBundleCount = 0;
    /// The scene's bundle and those that it depends on, as they are delivered.
    std::vector<BundleHold> useAbs = {};
};

/// The lists own the items. Callbacks hold them weakly, and so find nothing after a stop.
using ItemPtr = std::shared_ptr<SceneItem>;

struct State {
    bool isInitialized = false;
    /// Its head is the one that is loading.
    std::deque<ItemPtr> loadSingleModeQueue;
    /// Oldest first.
    std::vector<ItemPtr> loadedSingleScenes;
    // Keyed by scene name. An entry stays after a successful load, so adding the same name again
    // fails the Require in LoadScene.
    OrderedMap<std::string, ItemPtr> additiveSceneDic;
    SceneLoads::Statistics statistics;
};

State state;

// Compares by hand with a fresh State. A field that is added there needs a test here too.
bool IsAtRest() {
    return !state.isInitialized && state.loadSingleModeQueue.empty() && state.loadedSingleScenes.empty() &&
           state.additiveSceneDic.empty() && state.statistics.totalLoadTimes == 0 &&
           state.statistics.totalLoadMeshSize == 0;
}

const Base::ServiceStates::Entry entry{"SceneLoads", state, IsAtRest};

void TryStartNextSingleScene();

void ReleaseBundles(SceneItem& item) {
    // The list is emptied first, so a second call finds nothing to release twice.
    for (BundleHold& bundle : std::exchange(item.useAbs, {})) {
        bundle.Release();
    }
}

void TryUnloadFalseAllAb(SceneItem& item) {
    if (WebGLMemory::memoryCapacity == MemoryCapacity::Low) {
        // A bundle that closes leaves the list, and one that does not stays held. Update tries
        // again for single scenes, while additive ones get only the attempt in Activate.
        std::erase_if(item.useAbs, [](BundleHold& bundle) { return bundle.TryCloseKeepingAssets(); });
    }
}

int GetKeptSceneCount() {
    switch (WebGLMemory::memoryCapacity) {
        case MemoryCapacity::Big:
            return kScenesKeptOnBigDevice;
        case MemoryCapacity::Normal:
            return kScenesKeptOnNormalDevice;
        default:
            return 0;
    }
}

void TryUnloadLastLoadedSingleScenes() {
    if (!SystemInfos::GetIsAssetBundle()) {
        return;
    }
    // With a limit of 3 and five ordinary scenes the surplus is 2: the two oldest are released and
    // three stay. A surplus of zero or less releases only the empty scene.
    int surplus = static_cast<int>(state.loadedSingleScenes.size()) - GetKeptSceneCount();
    for (const ItemPtr& item : std::exchange(state.loadedSingleScenes, {})) {
        // The empty scene is tested first, so its release does not use up the surplus.
        if (item->vellumSceneName == kEmptySceneName || surplus-- > 0) {
            ReleaseBundles(*item);
        } else {
            state.loadedSingleScenes.push_back(item);
        }
    }
}

// The item must have left the queue by now, because the completion may request another scene and
// the next start looks at the front. After an additive scene that start changes nothing if the
// head is already loading.
void Complete(SceneItem& item, bool isSuccess) {
    if (const SceneLoads::Completion loadComplete = std::exchange(item.loadComplete, nullptr)) {
        GuardedCall([&] { loadComplete(isSuccess); });
    }
    TryStartNextSingleScene();
}

void Activate(const ItemPtr& item) {
    if (item->loadSceneMode == LoadSceneMode::Single) {
        // Only the head is ever started, so the front is this item.
        state.loadSingleModeQueue.pop_front();
        state.loadedSingleScenes.push_back(item);
    }
    ++state.statistics.totalLoadTimes;
    WebGLProfiles::OnLoadSceneEnd(item->vellumSceneName);
    TryUnloadFalseAllAb(*item);
    Complete(*item, true);
}

// The caller must hold the item through its own pointer, since removing it from the queue or the
// dictionary may drop the last other owner while its fields are still in use.
void Fail(SceneItem& item) {
    ReleaseBundles(item);
    Log::Error("[SceneLoads] LoadSceneInSceneItem Fail, {0}, {1}, {2}", item.vellumSceneBundleName,
               item.vellumSceneName, item.loadSceneMode);
    if (item.loadSceneMode == LoadSceneMode::Single) {
        state.loadSingleModeQueue.pop_front();
    } else {
        state.additiveSceneDic.Remove(item.vellumSceneName);
    }
    Complete(item, false);
}

void OnAllBundlesAnswered(const ItemPtr& item) {
    // After a failed bundle SceneManager is not asked at all.
    if (item->hasFailed || !SceneManager::LoadScene(item->vellumSceneName, item->loadSceneMode)) {
        Fail(*item);
        return;
    }
    // The scene counts as loaded only when the delayed call runs. A stop before then empties the
    // weak pointer, and the completion is never called.
    SRPScheduler::Delay([weakItem = std::weak_ptr(item)] {
        if (const ItemPtr loaded = weakItem.lock()) {
            Activate(loaded);
        }
    });
}

void OnBundleAnswered(const ItemPtr& item, const std::string& bundleName, const BundlePtr& delivered) {
    // The service has stopped since the request, so no item can take the bundle and it is given
    // back here.
    if (!item) {
        if (delivered) {
            WebGLBundleCache::ReleaseAssetBundle(bundleName);
        }
        return;
    }
    if (delivered) {
        item->useAbs.emplace_back().Keep(bundleName, delivered);
    } else {
        item->hasFailed = true;
    }
    // A failure does not end the wait. With three bundles of which the second fails, the count
    // still goes 3, 2, 1, 0, and Fail runs after the third, when useAbs holds all that were
    // delivered and can release them together.
    if (--item->awaitedBundleCount == 0) {
        OnAllBundlesAnswered(item);
    }
}

void LoadSceneInSceneItem(const ItemPtr& item) {
    std::vector<std::string> bundleNames = WebGLAssetBundleManifest::GetABDepList(item->vellumSceneBundleName);
    bundleNames.insert(bundleNames.begin(), item->vellumSceneBundleName);
    item->isStarted = true;
    // The full count is set before the first request. Counting up in the loop would let an answer
    // that comes at once reach zero too early.
    item->awaitedBundleCount = bundleNames.size();
    WebGLProfiles::OnLoadSceneBegin(item->vellumSceneName);

    const std::weak_ptr weakItem = item;
    for (const std::string& name : bundleNames) {
        const auto onAnswer = [weakItem, name](ILoadItem*, const BundlePtr& bundle, LoadResult) {
            OnBundleAnswered(weakItem.lock(), name, bundle);
        };
        WebGLLoadUtility::DownloadAssetBundle(name, onAnswer, LoadPriority::WxSync, LoadRequester::Scene);
    }
}

void TryStartNextSingleScene() {
    // A request that a completion has made may have started the head already.
    if (!state.loadSingleModeQueue.empty() && !state.loadSingleModeQueue.front()->isStarted) {
        // Old bundles go before the new ones are requested, so that both sets need not be in
        // memory together.
        TryUnloadLastLoadedSingleScenes();
        LoadSceneInSceneItem(state.loadSingleModeQueue.front());
    }
}

}  // namespace

void SceneLoads::Initialize() {
    state.isInitialized = true;
}

void SceneLoads::Update() {
    for (const ItemPtr& item : state.loadedSingleScenes) {
        TryUnloadFalseAllAb(*item);
    }
}

const SceneLoads::Statistics& SceneLoads::GetStatistics() {
    return state.statistics;
}

void SceneLoads::OnGameStop() {
    state = {};
}

void SceneLoads::LoadScene(std::string_view bundleName, std::string_view sceneName, LoadSceneMode loadSceneMode,
                           Completion loadComplete) {
    if (!state.isInitialized) {
        return;
    }
    const auto item = std::make_shared<SceneItem>(
        SceneItem{std::string(bundleName), std::string(sceneName), loadSceneMode, std::move(loadComplete)});
    if (loadSceneMode == LoadSceneMode::Single) {
        state.loadSingleModeQueue.push_back(item);
        TryStartNextSingleScene();
    } else {
        // The name is claimed before any download starts, so a duplicate requests nothing. The
        // single queue has no such rule and may hold one scene several times.
        Require(state.additiveSceneDic.TryAdd(sceneName, item), "The scene has been added already");
        LoadSceneInSceneItem(item);
    }
}

}  // namespace Lightfoot
