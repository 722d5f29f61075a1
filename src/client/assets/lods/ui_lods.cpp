/*
 * Loads textures and sprite atlases from downloaded packs that the settings list for UI templates,
 * and serves them by name. TryLoadPrefabLod fetches the packs of one template, while UpdateSteal
 * works through a separate list, one download at a time, once StartSteal has been called. Steal
 * packs queue their assets for Update, which loads them within a budget; other packs load theirs
 * as soon as they are opened. Initialize makes the one state that all of this shares, and
 * OnGameStop drops it.
 */
#include "client/assets/lods/ui_lods.h"

#include <deque>
#include <set>

#include "base/any_case_map.h"
#include "base/log.h"
#include "base/state_text.h"
#include "base/strings.h"
#include "client/assets/lods/ui_lods_setting.h"
#include "client/assets/native/rgui_sprite_atlas.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/loading/packs/webgl_lzma_bundles.h"
#include "client/loading/tables/string_pool.h"
#include "client/shell/system_infos.h"

namespace Lightfoot {
namespace {

constexpr int64_t kMegabyte = 1 << 20;
constexpr size_t kMaxAdvisedPackCount = 4;
constexpr int kDownloadTryCount = 1;
constexpr int kDownloadTimeoutSeconds = 15;
// With 5 for a load and 1 for a bundle that is gone, a frame makes at most four loads. The last
// step may overdraw: after one skip and three loads 4 are left, and a fourth load still runs.
constexpr int kBudgetPerFrame = 20;
constexpr int kCostOfLoad = 5;
constexpr int kCostOfSkip = 1;
// A texture of 1024 by 512 just counts as large, while 512 by 512, with 262144 pixels, does not.
constexpr int kPixelsOfLargeTexture = 1024 * 512;

using NameSet = std::set<std::string, std::less<>>;

struct PrefabItem {
    std::vector<std::string> packs;
    bool isLoaded = false;
};

/// A bundle whose assets are loaded a few in each frame.
struct LoadABAssetsItem {
    std::string abName;
    // Must not be empty while the item is queued, because LoadNextQueuedAsset takes the front name
    // without a check.
    std::deque<std::string> waitLoadQueue;
};

struct State {
    bool isUse = false;
    int totalTextureCount = 0;
    int64_t totalTextureSize = 0;
    // In bytes, while the settings give megabytes.
    int64_t maxMemSizeLimit = 0;

    /// By bundle, then by template in any case of letters, as the pools ask for it.
    StringMap<AnyCaseMap<PrefabItem>> prefabABDic;
    /// By the names that the packs' bundles give, in lower case; an image asks in any case of letters.
    AnyCaseMap<Handle<Texture>> textureDic;
    // By the bundle name without its "lods/" folder, as LoadAtlas makes it.
    StringMap<Handle<RGUISpriteAtlas>> spriteAtlasDic;
    // Entered when TryLoadPrefabLod asks for a pack, not when it arrives, so two templates that
    // share a pack fetch it once.
    NameSet loadedPackage;
    std::deque<LoadABAssetsItem> waitLoadAbAssetsQueue;
    // Running fetches with a priority above UIRenderSync. IsUILodSyncLoading reports whether there
    // are any.
    int syncLoadingCount = 0;

    bool isStealLoading = false;
    std::deque<std::string> waitStealLodLzma;

    // Names that OnCollectLoadTexture has already examined, so that a texture is reported at most
    // once.
    NameSet collectWarmedNameSet;
    std::vector<std::string> excludeCollectRawimagePrefixList;
    NameSet excludeAbSet;
    NameSet excludePrefabAbSet;
};

/// Null while stopped. Completions hold it weakly, which tells them of a stop even after a new start.
std::shared_ptr<State> state;
/// Kept apart from the state, which exists only from the settings on; a stop clears both.
bool isStartSteal = false;
const Base::ServiceStates::Entry entry{"UILods", state, [] { return !state && !isStartSteal; }};

bool IsOn() {
    return state && state->isUse;
}

template <class Map>
typename Map::mapped_type* Find(Map& map, std::string_view key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// Needs a state, so callers ask IsOn first.
PrefabItem* FindPrefab(std::string_view bundleName, std::string_view assetName) {
    AnyCaseMap<PrefabItem>* prefabs = Find(state->prefabABDic, bundleName);
    return prefabs ? Find(*prefabs, assetName) : nullptr;
}

int ChooseMemoryLimit(const UILodsSetting& setting) {
    switch (WebGLMemory::memoryCapacity) {
        case WebGLMemory::MemoryCapacity::Low:
            return setting.lowMemSizeLimit;
        case WebGLMemory::MemoryCapacity::Normal:
            return setting.normalMemSizeLimit;
        case WebGLMemory::MemoryCapacity::Big:
            return setting.bigMemSizeLimit;
    }
    // A limit of 0 turns the loading for templates off, since a total of 0 is not below it.
    return 0;
}

void AddPrefab(const UILodsSetting::PrefabItem& listed) {
    const std::string& assetName = StringPool::GetString(listed.assetNameStrId);
    PrefabItem prefab;
    for (const int32_t packStrId : listed.packageStrIdList) {
        prefab.packs.push_back(StringPool::GetString(packStrId));
    }
    if (SystemInfos::GetIsDebugMode() && prefab.packs.size() > kMaxAdvisedPackCount) {
        Log::Error("[UILods] {0}依赖了过多LOD包,  {1}个", assetName, prefab.packs.size());
        for (const std::string& pack : prefab.packs) {
            Log::Info("[UILods] {0}依赖LOD包{1}", assetName, pack);
        }
    }
    // The first entry wins if a template is listed twice, even in different case of letters.
    state->prefabABDic[StringPool::GetString(listed.abNameStrId)].emplace(assetName, std::move(prefab));
}

void CountTextures(int count, int bytes) {
    state->totalTextureCount += count;
    state->totalTextureSize += bytes;
    WebGLMemory::AddGraphicMem(bytes);
}

void LoadAtlas(RGUIAssetBundle& bundle, const std::string& assetName) {
    // The atlas of "uis/lods/bag" is stored under "uis/bag", so a lookup with the ordinary bundle
    // name finds it.
    const std::string realBundleName = Replace(bundle.GetBundleName(), "uis/lods/", "uis/");
    if (state->spriteAtlasDic.contains(realBundleName)) {
        return;
    }
    if (const auto atlas = bundle.LoadAsset<RGUISpriteAtlas>(assetName)) {
        // Entered and counted only after a successful load, so another bundle can still supply an
        // atlas that failed here.
        state->spriteAtlasDic.emplace(realBundleName, atlas);
        CountTextures(atlas->GetTextureCount(), atlas->GetTextureMemSize());
    }
}

void LoadAsset(RGUIAssetBundle& bundle, const std::string& assetName) {
    if (assetName.ends_with(".spriteatlas")) {
        LoadAtlas(bundle, assetName);
    } else if (!state->textureDic.contains(assetName)) {
        if (const auto texture = bundle.LoadAsset<Texture>(assetName)) {
            state->textureDic.emplace(assetName, texture);
            CountTextures(1, WebGLMemory::CalcAssetMemSize(texture));
        }
    }
}

std::span<const std::string> GetBundlesOfPack(std::string_view pack) {
    const std::vector<std::string>* names = WebGLLzmaBundles::GetAllABName(pack);
    // A pack that the table lacks gives an empty span, and the loops over it do nothing.
    return names ? *names : std::span<const std::string>();
}

void LoadLzmaAllAssets(std::string_view pack) {
    for (const std::string& abName : GetBundlesOfPack(pack)) {
        // A bundle that is not in the cache is passed over here without a message, while the
        // queued way logs it.
        if (const BundlePtr bundle = WebGLBundleCache::PeekAssetBundle(abName)) {
            for (const std::string& assetName : bundle->GetAllAssetNames()) {
                LoadAsset(*bundle, assetName);
            }
            WebGLBundleCache::TryAssetBundleUnloadFalse(abName);
        }
    }
}

void AsyncLoadLzmaAllAssets(std::string_view pack) {
    for (const std::string& abName : GetBundlesOfPack(pack)) {
        const BundlePtr bundle = WebGLBundleCache::PeekAssetBundle(abName);
        if (!bundle) {
            Log::Error("[UILods] AsyncLoadLzmaAllAssets Fail, 不存在AB, {0}, {1}", pack, abName);
        } else if (const std::vector<std::string> names = bundle->GetAllAssetNames(); !names.empty()) {
            // Queues the names and not the bundle, which LoadNextQueuedAsset looks up again for
            // each asset.
            state->waitLoadAbAssetsQueue.push_back({abName, {names.begin(), names.end()}});
        }
    }
}

void OpenPack(const std::string& pack, const std::string& url, SharedBufferLoan buffer, LoadPriority priority) {
    const std::string md5 = WebGLLzmaBundles::GetLzmaMd5(pack);
    // A steal pack only queues its assets, so their cost is spread over frames. For any other
    // priority they are loaded before this returns. The weak pointer keeps a late callback from
    // queueing into the state of a new start.
    if (priority == LoadPriority::Steal) {
        WebGLLzmaBundles::AsyncReadLzmaAndLoadAB(pack, md5, std::move(buffer), url, [pack, run = std::weak_ptr(state)] {
            if (!run.expired()) {
                AsyncLoadLzmaAllAssets(pack);
            }
        });
    } else if (WebGLLzmaBundles::ReadLzmaAndLoadAB(pack, md5, std::move(buffer), url)) {
        LoadLzmaAllAssets(pack);
    }
}

/// `ended` follows a failure too, but not a stop.
void FetchPack(const std::string& pack, LoadPriority priority, std::function<void()> ended) {
    const std::string url =
        Format("{0}/{1}_{2}", WebGLUpdateUrl::GetUpdateUrl(), pack, WebGLLzmaBundles::GetLzmaMd5(pack));
    // Kept as a number that the completion captures, so that it subtracts exactly what was added
    // here.
    const int urgentCount = priority > LoadPriority::UIRenderSync ? 1 : 0;
    state->syncLoadingCount += urgentCount;
    const auto complete = [=, run = std::weak_ptr(state)](bool isSuccess, SharedBufferLoan buffer) {
        if (isSuccess && !run.expired()) {
            OpenPack(pack, url, std::move(buffer), priority);
        } else {
            // After a failure or a stop the buffer goes to nobody else, so it is given back here.
            buffer.GiveBack(WebGLSharedBuffers::DestroyType::Immediate);
        }
        // Reached after success and failure alike. After a stop the present state is null or a new
        // one that never counted this fetch, so it must not be touched.
        if (!run.expired()) {
            state->syncLoadingCount -= urgentCount;
            ended();
        }
    };
    WebGLLoadUtility::RequestGetLzma(url, complete, kDownloadTryCount, kDownloadTimeoutSeconds,
                                     priority > LoadPriority::High, priority);
}

/// Returns what it has cost.
int LoadNextQueuedAsset() {
    LoadABAssetsItem& item = state->waitLoadAbAssetsQueue.front();
    const BundlePtr bundle = WebGLBundleCache::PeekAssetBundle(item.abName);
    // The bundle may have gone since it was queued. Its remaining names are then dropped together,
    // at the lower cost.
    if (!bundle) {
        state->waitLoadAbAssetsQueue.pop_front();
        return kCostOfSkip;
    }
    LoadAsset(*bundle, item.waitLoadQueue.front());
    item.waitLoadQueue.pop_front();
    // The bundle is given up only after its last name, because the earlier loads still need it.
    if (item.waitLoadQueue.empty()) {
        WebGLBundleCache::TryAssetBundleUnloadFalse(item.abName);
        state->waitLoadAbAssetsQueue.pop_front();
    }
    return kCostOfLoad;
}

void UpdateSteal() {
    if (!isStartSteal || state->isStealLoading || state->waitStealLodLzma.empty()) {
        return;
    }
    const std::string pack = std::move(state->waitStealLodLzma.front());
    state->waitStealLodLzma.pop_front();
    // Set before the fetch, so that even a completion that came at once would find the flag to
    // clear.
    state->isStealLoading = true;
    // FetchPack calls this only while the state of this run exists, so the access needs no check.
    // It follows a failure too, which lets the next pack have its turn.
    FetchPack(pack, LoadPriority::Steal, [] { state->isStealLoading = false; });
}

}  // namespace

void UILods::Initialize(const UILodsSetting& setting) {
    // Comes first, since AddPrefab writes into the state.
    state = std::make_shared<State>();
    state->isUse = setting.isUse;
    // The constant has 64 bits, so a limit of 2048 becomes 2147483648, which would not fit into an
    // int.
    state->maxMemSizeLimit = ChooseMemoryLimit(setting) * kMegabyte;
    state->waitStealLodLzma.assign(setting.stealLoadPackage.begin(), setting.stealLoadPackage.end());
    state->excludeCollectRawimagePrefixList = setting.excludeCollectRawimagePrefixList;
    state->excludeAbSet.insert(setting.excludeAbList.begin(), setting.excludeAbList.end());
    state->excludePrefabAbSet.insert(setting.excludePrefabAbList.begin(), setting.excludePrefabAbList.end());
    std::ranges::for_each(setting.prefabs, AddPrefab);
}

void UILods::Update() {
    if (!state) {
        return;
    }
    // Runs even while isUse is false, so assets that are already queued still get loaded.
    for (int budget = kBudgetPerFrame; budget > 0 && !state->waitLoadAbAssetsQueue.empty();) {
        budget -= LoadNextQueuedAsset();
    }
    UpdateSteal();
}

int UILods::GetTotalTextureCount() {
    return state ? state->totalTextureCount : 0;
}

int64_t UILods::GetTotalTextureSize() {
    return state ? state->totalTextureSize : 0;
}

void UILods::OnGameStop() {
    isStartSteal = false;
    // Taking the state out first makes the lookups answer as stopped while the textures are being
    // destroyed. The state itself goes at the end of this block, and the weak pointers of running
    // fetches expire with it.
    if (const std::shared_ptr<State> stopped = std::exchange(state, nullptr)) {
        for (const auto& [assetName, texture] : stopped->textureDic) {
            Object::DestroyImmediate(texture);
        }
        for (const auto& [bundleName, atlas] : stopped->spriteAtlasDic) {
            Object::DestroyImmediate(atlas);
        }
    }
}

void UILods::StartSteal() {
    isStartSteal = true;
}

// Switching off hides loaded textures and atlases from the lookups but does not destroy them, so
// switching on again makes them available at once.
void UILods::SetIsUse(bool value) {
    if (state) {
        state->isUse = value;
    }
}

bool UILods::IsUILodSyncLoading() {
    return state && state->syncLoadingCount > 0;
}

bool UILods::IsNeedLoadPrefabLod(std::string_view bundleName, std::string_view assetName) {
    // Compares what is loaded so far, without the size of the packs to come, so a total just below
    // the limit still lets a template load.
    return IsOn() && state->totalTextureSize < state->maxMemSizeLimit && FindPrefab(bundleName, assetName);
}

void UILods::TryLoadPrefabLod(std::string_view bundleName, std::string_view assetName, LoadPriority loadPriority) {
    if (!IsNeedLoadPrefabLod(bundleName, assetName)) {
        return;
    }
    PrefabItem* prefab = FindPrefab(bundleName, assetName);
    std::vector<std::string> newPacks;
    for (const std::string& pack : prefab->packs) {
        // The insertion tells whether the pack is new. Packs that were asked for earlier are left
        // out.
        if (state->loadedPackage.insert(pack).second) {
            newPacks.push_back(pack);
        }
    }
    // With nothing to fetch no completion would come to set the flag, so it is set here.
    prefab->isLoaded = newPacks.empty();
    // Shared by the completions of this call. With two packs it goes from 2 to 1 to 0, and the one
    // that reaches 0 sets the flag. A failed fetch counts down as well, so a template does not
    // wait for ever.
    const auto awaitedCount = std::make_shared<size_t>(newPacks.size());
    for (const std::string& pack : newPacks) {
        // The plain pointer holds because templates are added only in Initialize, and FetchPack
        // does not call this once the state is gone.
        FetchPack(pack, loadPriority, [prefab, awaitedCount] { prefab->isLoaded |= --*awaitedCount == 0; });
    }
}

bool UILods::IsPrefabLodLoadComplete(std::string_view bundleName, std::string_view assetName) {
    if (!IsOn()) {
        // When switched off the answer is true, so nobody waits for packs that will not be
        // fetched. When stopped it is false.
        return state != nullptr;
    }
    const PrefabItem* prefab = FindPrefab(bundleName, assetName);
    return prefab && prefab->isLoaded;
}

Handle<Texture> UILods::TryGetLodTexture(std::string_view assetName) {
    const Handle<Texture>* texture = IsOn() ? Find(state->textureDic, assetName) : nullptr;
    return texture ? *texture : nullptr;
}

RGUISprite* UILods::TryGetLodSprite(std::string_view bundleName, std::string_view assetName) {
    const Handle<RGUISpriteAtlas>* atlas = IsOn() ? Find(state->spriteAtlasDic, bundleName) : nullptr;
    return atlas && *atlas ? (*atlas)->GetSprite(assetName) : nullptr;
}

void UILods::OnCollectLoadTexture(std::string_view prefabAbName, std::string_view prefabAssetName,
                                  std::string_view bundleName, std::string_view assetName, const Texture& texture) {
    // The name is noted in the last test, so one that an earlier test turned away can still be
    // examined later.
    if (!IsOn() || !SystemInfos::GetIsAssetBundle() || !SystemInfos::GetIsDebugMode() ||
        state->textureDic.contains(assetName) || !state->collectWarmedNameSet.emplace(assetName).second) {
        return;
    }
    const auto isPrefix = [&](const std::string& prefix) { return bundleName.starts_with(prefix); };
    // A texture is excused by the start of its bundle's name, by its exact bundle, or by the
    // bundle of the template that shows it.
    const bool isExcluded = std::ranges::any_of(state->excludeCollectRawimagePrefixList, isPrefix) ||
                            state->excludeAbSet.contains(bundleName) ||
                            state->excludePrefabAbSet.contains(prefabAbName);
    const bool isLarge = texture.GetWidth() * texture.GetHeight() >= kPixelsOfLargeTexture;
    if (isLarge && !isExcluded && !prefabAbName.empty() && !prefabAssetName.empty()) {
        Log::Error("[UILod] 动态加载的LodRawimage漏收集:{0} {1} {2}", prefabAbName, prefabAssetName, bundleName);
    }
}

}  // namespace Lightfoot
