/*
 * Maps bundle names to data files, downloads those files on demand and hands out what they hold. A
 * request puts a file's item in the queue of its priority, UpdateDownloadInPriority starts it once
 * a slot is free, and the completion parses the bytes into the item, where the getters find them.
 * The directory survives a stop, while the queues do not, and the run number separates the
 * completions of one run from the next. Initialize must come first, because it registers the
 * reader of the directory section and nothing downloads before it.
 */
#include "client/rgui/core/data/rgui_datas.h"

#include <algorithm>
#include <deque>
#include "base/state_text.h"

#include "base/log.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/download/webgl_native_data_load.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/languages/webgl_language_package.h"
#include "client/loading/languages/webgl_languages.h"
#include "client/loading/tables/string_pool.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/loading/tables/webgl_init_cfg_lzma_bundle.h"
#include "client/rgui/core/data/rgui_data_format.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/shell/logs/webgl_logs.h"

namespace Lightfoot {
namespace {

constexpr int kTryCount = 32;
constexpr int kTimeoutSeconds = 30;

// A request moves an item from None or LoadFail to WaitLoad, then to Loading, and the completion
// to LoadSucc or LoadFail. The embedded file has its data while its state is still None, so
// whether a file is loaded is judged by `data`, not by this.
enum class LoadState { None, WaitLoad, Loading, LoadFail, LoadSucc };

struct RGUIDataItem : StoredRGUIDirectory::File {
    bool IsPending() const { return loadState == LoadState::WaitLoad || loadState == LoadState::Loading; }
    bool IsBuiltIn() const {
        return rguiName == RGUIDatas::rguiBaseName || rguiName == RGUIDatas::rguiUIName ||
               rguiName == RGUIDatas::rguiXinshoName;
    }

    // Equals the item's position in Directory::rguiDatas, which is how ItemAt finds it.
    int rguiDataId = 0;
    // Shared with whoever asked for it, so contents that are released here live on until the last
    // holder lets go.
    std::shared_ptr<RGUIData> data = {};
    LoadState loadState = LoadState::None;
    std::string url = {};
};

/// A download keeps its item, also when the directory is replaced meanwhile.
using ItemPtr = std::shared_ptr<RGUIDataItem>;

struct Directory {
    std::string assetVersion;
    std::vector<ItemPtr> rguiDatas;
    StringMap<int> abNameRguiDataIdDic;
};

/// Kept across a restart, which then reads the same version's files again only if the version changed.
Directory directory;
/// Rises at each start, so that completions of an earlier run know themselves.
int runId = 0;

struct State {
    std::array<std::deque<ItemPtr>, kLoadPriorityCount> waitLoadPriorityQueues;
    bool isInitialized = false;

    bool operator==(const State&) const = default;
};

State state;
const Base::ServiceStates::Entry entry{"RGUIDatas", state};

/// Empty for an id that the directory does not hold. Good until the directory changes; a caller that keeps the item
/// copies it.
const ItemPtr& ItemAt(int rguiDataId) {
    // Gives the function something to refer to when the id is bad, so that it can return a
    // reference and spare callers a reference count. With 5 files, ids -1 and 5 both end here.
    static const ItemPtr none;
    return rguiDataId >= 0 && rguiDataId < std::ssize(directory.rguiDatas) ? directory.rguiDatas[rguiDataId] : none;
}

ItemPtr FindItem(int rguiDataId) {
    return ItemAt(rguiDataId);
}

ItemPtr FindItem(std::string_view abName) {
    const auto found = directory.abNameRguiDataIdDic.find(abName);
    return found == directory.abNameRguiDataIdDic.end() ? nullptr : FindItem(found->second);
}

std::shared_ptr<RGUIData> ReadFile(int rguiDataId, ByteSpan buffer, size_t offset) {
    auto data = std::make_shared<RGUIData>();
    return data->ReadDataInBuffer(rguiDataId, buffer, offset) ? data : nullptr;
}

// Builds a complete new directory and touches no shared state, so a failure at any step leaves the
// current one as it was.
std::optional<Directory> ReadDirectory(ByteSpan section) {
    ByteReader reader(section);
    StoredRGUIDirectory stored;
    const auto isListed = [&](int id) { return id >= 0 && id < std::ssize(stored.files); };
    // The record must be read before its ids can be checked. With 3 files only ids 0 to 2 pass,
    // and an empty list always fails, since it cannot hold the embedded id. The unchecked index
    // into `rguiDatas` below relies on this.
    if (!ReadRecord(reader, stored) || !isListed(stored.embeddedId) ||
        !std::ranges::all_of(stored.bundles, isListed, &StoredRGUIDirectory::Bundle::rguiDataId)) {
        return std::nullopt;
    }
    Directory read;
    read.assetVersion = WebGLUpdateUrl::GetAssetVersion();
    for (int id = 0; id < std::ssize(stored.files); ++id) {
        read.rguiDatas.push_back(std::make_shared<RGUIDataItem>(RGUIDataItem{stored.files[id], id}));
    }
    // Names are looked up in the content's string pool, which therefore has to be loaded before
    // this section is read.
    for (const auto& [abNameStrId, rguiDataId] : stored.bundles) {
        read.abNameRguiDataIdDic.emplace(StringPool::GetView(abNameStrId), rguiDataId);
    }
    RGUIDataItem& embedded = *read.rguiDatas[stored.embeddedId];
    // The embedded file lies in the same section, right behind the record. If it cannot be read,
    // the whole directory is refused.
    embedded.data = ReadFile(stored.embeddedId, section, reader.GetPosition());
    return embedded.data ? std::optional(std::move(read)) : std::nullopt;
}

// Items that were waiting or loading at the last stop have lost their queue entry, or will have
// their completion ignored. Left pending, they would make LoadRGUIDataInAbName return early each
// time and never load. Loaded and failed items keep their state.
void TryClearLastData() {
    for (const ItemPtr& item : directory.rguiDatas) {
        if (item->IsPending()) {
            item->loadState = LoadState::None;
        }
    }
}

void OnDownloadComplete(RGUIDataItem& item, bool isSuccess, ByteSpan bytes) {
    // Bytes that arrive but cannot be parsed count as a failed download, so the file can be
    // requested again.
    item.data = isSuccess ? ReadFile(item.rguiDataId, bytes, 0) : nullptr;
    item.loadState = item.data ? LoadState::LoadSucc : LoadState::LoadFail;
    if (item.data) {
        // A language change reaches only files that are loaded at that moment, so one that arrives
        // later gets the current texts here.
        item.data->ChangeStringPoolForLang(WebGLLanguages::GetRguiTexts(item.rguiDataId));
    } else {
        WebGLLogs::LogError(WebGLLogType::Error_One,
                            Log::Line("[RGUIDatas] LoadRGUIDataInAbName 加载失败 {0}", item.url));
    }
}

void StartDownload(const ItemPtr& item, LoadPriority priority, LimitCountGroup group) {
    // The slot and the state are set before the request goes out, so that a completion finds both
    // in place however soon it comes.
    WebGLLoadUtility::TakeSlot(group);
    item->loadState = LoadState::Loading;
    const auto complete = [item, group, startedInRun = runId](bool isSuccess, const NativeDataPtr& nativeData) {
        // A stop has given back the slots of its run.
        if (state.isInitialized && startedInRun == runId) {
            WebGLLoadUtility::GiveBackSlot(group);
            OnDownloadComplete(*item, isSuccess, nativeData->GetNativeArray());
        }
    };
    WebGLNativeDataLoad::RequestGetNativeData({.url = item->url,
                                               .abName = item->rguiName,
                                               .byteSize = item->bytesSize,
                                               .allocatorType = WebGLNativeDataLoad::AllocatorType::Temp,
                                               .tryCount = kTryCount,
                                               .timeout = kTimeoutSeconds,
                                               .isTryUseSyncLoadFromWxCache = priority == LoadPriority::WxSync,
                                               .loadPriority = priority},
                                              complete);
}

/// The directory comes with the init-config pack, and is read only in a run that uses RGUI.
bool ReadDirectoryWhileOpen(ByteSpan section) {
    // With RGUI off the section is skipped and reported as read, so that it does not count as
    // damaged.
    return !RGUIEngine::IsOpen() || RGUIDatas::ReadDataInBuffer(section);
}

void ChangeTextsForLang(int rguiDataId, std::span<const LanguagePackFile::RguiText> texts) {
    if (const std::shared_ptr<RGUIData> data = RGUIDatas::GetRGUIData(rguiDataId)) {
        data->ChangeStringPoolForLang(texts);
    }
}

}  // namespace

void RGUIDatas::Initialize() {
    WebGLLoadUtility::AddDownloadGate({.updateInPriority = &RGUIDatas::UpdateDownloadInPriority});
    WebGLInitCfgLzmaBundle::SetSectionReader(InitCfgSectionId::RGUIDatas, ReadDirectoryWhileOpen);
    WebGLLanguagePackage::SetRGUITextsChanger(ChangeTextsForLang);
    state.isInitialized = true;
    // From here on, completions that captured the earlier number are ignored.
    ++runId;
}

void RGUIDatas::OnGameStop() {
    // Drops the queues and clears isInitialized, but the items still say that they are pending
    // until TryClearLastData resets them.
    state = {};
}

bool RGUIDatas::ReadDataInBuffer(ByteSpan section) {
    // The last start may have had RGUI off, and so have left the directory of an older version.
    if (!WebGLUpdateUrl::IsAssetVersionChange() && directory.assetVersion == WebGLUpdateUrl::GetAssetVersion()) {
        TryClearLastData();
        return true;
    }
    if (section.empty()) {
        Log::Error("[RGUIDatas] ReadDataInBuffer, size为0, 开启了RGUI, 但可能RGUISetting文件里未开启RGUIData");
        return true;
    }
    std::optional<Directory> read = ReadDirectory(section);
    if (!read) {
        Log::Error("[RGUIDatas] The directory of data files is damaged");
        return false;
    }
    directory = std::move(*read);
    // Until a directory has been read, none of its bundles exists.
    WebGLAssetBundleManifest::SetOtherDirectory(&RGUIDatas::IsExistsAb);
    return true;
}

std::shared_ptr<RGUIData> RGUIDatas::GetRGUIData(int rguiDataId) {
    // Every node that is made asks, so the item is looked at where it lies rather than held.
    const ItemPtr& item = ItemAt(rguiDataId);
    return item ? item->data : nullptr;
}

std::shared_ptr<RGUIData> RGUIDatas::GetRGUIDataInAbName(std::string_view abName) {
    const ItemPtr item = FindItem(abName);
    return item ? item->data : nullptr;
}

RGUIData::NodeTreePtr RGUIDatas::TryGetNodeTreeItem(std::string_view abName, std::string_view assetName) {
    if (abName.empty() || assetName.empty()) {
        return nullptr;
    }
    // Goes from bundle to file, then from file to template. It starts no download, so null may
    // also mean that LoadRGUIDataInAbName has yet to be called or to finish.
    const std::shared_ptr<RGUIData> data = GetRGUIDataInAbName(abName);
    return data ? data->TryGetNodeTreeItem(abName, assetName) : nullptr;
}

// Tells whether the directory lists the bundle, not whether its file is loaded.
bool RGUIDatas::IsExistsAb(std::string_view abName) {
    return RGUIEngine::IsOpen() && directory.abNameRguiDataIdDic.contains(abName);
}

bool RGUIDatas::IsLoadAssetFail(std::string_view abName) {
    const ItemPtr item = FindItem(abName);
    return item && item->loadState == LoadState::LoadFail;
}

void RGUIDatas::LoadRGUIDataInAbName(std::string_view abName, LoadPriority loadPriority) {
    const ItemPtr item = FindItem(abName);
    if (!item) {
        WebGLLogs::LogError(WebGLLogType::Error_One,
                            Log::Line("[RGUIDatas] LoadRGUIDataInAbName失败：找不到对应的RGUIData {0}", abName));
        return;
    }
    // Keeps a file from being queued twice. A failed one has no data and is not pending, so it
    // passes.
    if (item->data || item->IsPending()) {
        return;
    }
    const LoadPriority priority = item->IsBuiltIn() ? LoadPriority::WxSync : loadPriority;
    state.waitLoadPriorityQueues.at(ToUnderlying(priority)).push_back(item);
    // Must precede the call to UpdateDownloadInPriority, which may already set Loading; set
    // afterwards, it would hide that the download has begun.
    item->loadState = LoadState::WaitLoad;
    // The hash is part of the name, so changed contents get a new address: `rgui_ui` with hash
    // `ab12` ends in `/rguis/rgui_ui_ab12.txt`.
    item->url = Format("{0}/rguis/{1}_{2}.txt", WebGLUpdateUrl::GetUpdateUrl(), item->rguiName, item->md5);
    // Priorities above High try to start at once. The others wait until the download queue calls
    // the gate that Initialize registered.
    if (priority > LoadPriority::High) {
        UpdateDownloadInPriority(priority);
    }
}

void RGUIDatas::UpdateDownloadInPriority(LoadPriority loadPriority) {
    std::deque<ItemPtr>& queue = state.waitLoadPriorityQueues.at(ToUnderlying(loadPriority));
    // The limit is checked again for each item, because StartDownload takes a slot. With 5 items
    // waiting and 2 slots free, 2 start and 3 stay queued for a later call.
    while (!queue.empty() && state.isInitialized && RGUIEngine::IsOpen()) {
        const LimitCountGroup group = WebGLLoadUtility::GetLimitCountGroup(loadPriority);
        if (!WebGLLoadUtility::HasFreeSlot(group)) {
            return;
        }
        const ItemPtr item = std::move(queue.front());
        queue.pop_front();
        StartDownload(item, loadPriority, group);
    }
}

void RGUIDatas::ReleaseRGUIData(int rguiDataId) {
    // An item that is pending has no data, so a release does not cancel a download. Going back to
    // None lets a later request queue the file anew.
    if (const ItemPtr item = FindItem(rguiDataId); item && item->data && !item->IsBuiltIn()) {
        item->loadState = LoadState::None;
        item->data = nullptr;
    }
}

}  // namespace Lightfoot
