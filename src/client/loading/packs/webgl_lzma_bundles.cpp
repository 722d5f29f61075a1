/*
 * Opens the bundles that were downloaded together in a pack and puts them in the bundle cache. A
 * pack is checked, decompressed if need be and indexed at once; its bundles are then opened in the
 * same call, or a few per Update from a queue. Both ways end in Complete, which marks the pack as
 * used, returns its buffer and runs the callback, if there is one. ReadLzmaInfoInBuffer empties
 * the table of packs, so it has to run before ReadUILodLzmaInfoInBuffer adds to it.
 */
#include "client/loading/packs/webgl_lzma_bundles.h"

#include <deque>

#include "base/log.h"
#include "base/ordered_map.h"
#include "base/state_text.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/languages/webgl_languages.h"
#include "client/loading/packs/downloaded_pack.h"
#include "client/loading/packs/pack_index.h"
#include "client/loading/tables/section_records.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/shell/logs/webgl_login_log.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

using SizeClass = WebGLSharedBuffers::BufferSizeType;

constexpr int kBundlesPerFrame = 3;
constexpr float kUnclaimedBundleSeconds = 300.0f;

/// A pack whose bundles are being opened.
struct LoadABItem {
    DownloadedPack pack;
    // Set when the pack is handed in, so the cost in the log includes the decompression and the
    // wait in the queue.
    float startTime = Time::GetRealtimeSinceStartup();
    PackIndex<BundlePackEntry> index = {};
    size_t nextEntry = 0;
    std::function<void()> callback = {};

    // Also true for a pack with no entries, which then completes without opening anything.
    bool IsDone() const { return nextEntry == index.entries.size(); }
};

struct State {
    bool isInitialized = false;
    StringMap<std::shared_ptr<LzmaItem>> lzmaDic;
    std::deque<std::unique_ptr<LoadABItem>> loadABQueue;
};

State state;

// Has to agree with what OnGameStop leaves behind; a member added to State needs its check here.
bool IsStateInitial() {
    return !state.isInitialized && state.lzmaDic.empty() && state.loadABQueue.empty();
}

const ServiceStates::Entry stateEntry("WebGLLzmaBundles", state, IsStateInitial);

LzmaItem* FindPack(std::string_view lzmaName) {
    const auto found = state.lzmaDic.find(lzmaName);
    return found != state.lzmaDic.end() ? found->second.get() : nullptr;
}

// Moves the contents out of the record, so callers read what they need from it before the call. A
// name already in the table keeps its first pack, and that one is returned.
std::shared_ptr<LzmaItem> AddPack(LzmaItem& record) {
    record.valid = record.size > 0;
    const auto pack = std::make_shared<LzmaItem>(std::move(record));
    return state.lzmaDic.try_emplace(pack->lzmaName, pack).first->second;
}

SharedBufferLoan AllocateBody(const DownloadedPack& pack) {
    const std::string name = Format("Decompress_{0}", pack.GetName());
    const int size = pack.GetHeader().decompressSize;
    // With the class at 3 MB, a body of 2000000 bytes gets a class buffer, while one of 4000000
    // gets a buffer of its own size. The latter is Dynamic, so the pool destroys it on return
    // despite the Delay wish below.
    SharedBuffer* body = size <= WebGLSharedBuffers::GetBufferSize(SizeClass::ABDecompressBr)
                             ? WebGLSharedBuffers::Allocate(SizeClass::ABDecompressBr, name)
                             : WebGLSharedBuffers::Allocate(size, name);
    return {body, SharedBufferLoan::DestroyType::Delay};
}

void MakeRoomForLargestBundle(const LoadABItem& item) {
    int largest = 0;
    for (const BundlePackEntry& entry : item.index.entries) {
        largest = std::max(largest, static_cast<int>(entry.size));
    }
    // The bundles of this pack are read straight from its body; the room is for later loans of the
    // class. With 1 MB set and a largest bundle of 2000000 bytes, the class grows to 2000000.
    if (const int room = WebGLSharedBuffers::GetBufferSize(SizeClass::AssetBundle); largest >= room) {
        Log::Error("[WebGLLzmaBundles] 解压后的的AB文件过大，检查是否有问题！{0}， {1},  {2}，执行扩容",
                   item.pack.GetName(), largest, room);
        WebGLSharedBuffers::SetBufferSize(SizeClass::AssetBundle, largest);
    }
}

bool ReadIndex(LoadABItem& item) {
    DownloadedPack& pack = item.pack;
    if (!pack.ReadHeader("[WebGLLzmaBundles] ReadLzmaAndLoadAB Fail, 大小不一致， {0}, {1}")) {
        return false;
    }
    if (pack.GetHeader().UseCompress() && !pack.Decompress(AllocateBody(pack))) {
        return false;
    }
    // Read checks each entry against the end of the pack, which lets LoadEntry cut out its bytes
    // without a check of its own.
    auto index = PackIndex<BundlePackEntry>::Read(pack.GetBody());
    if (!index) {
        Log::Error("[WebGLLzmaBundles] ReadLzmaAndLoadAB Fail, the index of {0} is damaged", pack.GetName());
        return false;
    }
    item.index = std::move(*index);
    MakeRoomForLargestBundle(item);
    return true;
}

/// Null for a damaged pack.
std::unique_ptr<LoadABItem> OpenPack(std::string_view lzmaName, std::string_view md5, SharedBufferLoan sharedBuffer,
                                     std::string_view filePath) {
    std::unique_ptr<LoadABItem> item(new LoadABItem{{lzmaName, md5, std::move(sharedBuffer), filePath}});
    if (!ReadIndex(*item)) {
        item->pack.DeletePersistentCopy();
        // The item goes with this return, and its loan gives the buffer back to the pool.
        return nullptr;
    }
    return item;
}

BundlePtr OpenBundle(std::string_view name, ByteSpan content) {
    if (!WebGLAssetBundleManifest::IsNativeData(name)) {
        return RGUIAssetBundle::Wrap(AssetBundle::LoadFromMemory(content));
    }
    return RGUIAssetBundle::Wrap(name, std::make_shared<WebGLNativeData>(NativeArray<uint8_t>(ToBytes(content))));
}

/// False for an entry that is passed over.
bool LoadEntry(const LoadABItem& item, const BundlePackEntry& entry) {
    if (WebGLBundleCache::IsExistsBundle(entry.name)) {
        return false;
    }
    if (WebGLLanguages::IsExistsLangAbName(entry.name)) {
        Log::Error("[WebGLLzmaBundle]语言类的AB不应在Lzma，应该走下载载流程，请移除！ {0}", entry.name);
        return false;
    }
    // With headEndPos 104, offset 50 and size 20, the bundle is bytes 154 to 173 of the body.
    const ByteSpan content = item.pack.GetBody().subspan(item.index.headEndPos + entry.offset, entry.size);
    const BundlePtr bundle = OpenBundle(entry.name, content);
    if (!bundle) {
        return false;
    }
    WebGLBundleCache::CacheAssetBundle(entry.name, bundle, static_cast<int>(entry.size));
    WebGLBundleCache::GetAssetBundle(entry.name);
    WebGLBundleCache::DelayReleaseAssetBundle(entry.name, kUnclaimedBundleSeconds, true);
    return true;
}

void LoadNextBundle(LoadABItem& item) {
    bool isLoaded = false;
    while (!isLoaded && !item.IsDone()) {
        // nextEntry moves on before the result is known, so an entry that fails is not tried
        // again. If the first two of five are passed over, one call opens the third and leaves
        // nextEntry at 3.
        isLoaded = LoadEntry(item, item.index.entries[item.nextEntry++]);
    }
}

void Complete(std::unique_ptr<LoadABItem> item) {
    // When the service is not running, the item just goes: its buffer returns, but no pack is
    // marked as used and the callback is not run.
    if (!state.isInitialized) {
        return;
    }
    const DownloadedPack& pack = item->pack;
    WebGLLoginLog::LogStep(Format(
        "[WebGLLzmaBundles] ReadLzmaAndLoadAB complete，{0},  解压大小：{1}m => {2}m, cost: {3}s", pack.GetName(),
        pack.GetDownloadedMegabytes(), pack.GetBodyMegabytes(), Time::GetRealtimeSinceStartup() - item->startTime));
    pack.OfferBodyToHost();
    WebGLLzmaBundles::InvalidLzmaItem(pack.GetName());
    // The buffer goes back first, for the callback may well ask for the next pack.
    const std::function<void()> callback = std::move(item->callback);
    item.reset();
    if (callback) {
        callback();
    }
}

}  // namespace

void WebGLLzmaBundles::Initialize() {
    state.isInitialized = true;
}

void WebGLLzmaBundles::Update() {
    // The conditions are tested at every step, because a callback run by Complete may stop the
    // service or queue another pack. The three steps are shared: a pack with one bundle left
    // leaves two for the next in line.
    for (int step = 0; step < kBundlesPerFrame && state.isInitialized && !state.loadABQueue.empty(); ++step) {
        LoadNextBundle(*state.loadABQueue.front());
        if (state.loadABQueue.front()->IsDone()) {
            std::unique_ptr<LoadABItem> item = std::move(state.loadABQueue.front());
            // Taken out before Complete, so that a callback which changes the queue does not
            // disturb this item.
            state.loadABQueue.pop_front();
            Complete(std::move(item));
        }
    }
}

void WebGLLzmaBundles::OnGameStop() {
    // Packs still queued are destroyed without running their callbacks; their loans return the
    // buffers.
    state = {};
}

bool WebGLLzmaBundles::ReadLzmaInfoInBuffer(ByteSpan section) {
    state.lzmaDic.clear();
    ByteReader reader(section);
    reader.Skip(sizeof(int32_t));  // A count, which the end of the section overrules.
    int largestSize = 0;
    const bool isWhole = ReadRecordsToEnd<LzmaItem>(reader, [&](LzmaItem& record) {
        // Every later download buffer is this large, so a size that no pack can have must not count.
        if (record.size < MemoryStreamUtility::kDecompressSizeLimit) {
            largestSize = std::max(largestSize, record.size);
        }
        WebGLAssetBundleManifest::AddLzma(AddPack(record));
    });
    // A largest pack of 2000000 bytes leaves the class at its initial 3 MB; one of 4000000 lifts
    // it to that.
    WebGLSharedBuffers::SetBufferSize(SizeClass::CompressBr, largestSize);
    return isWhole;
}

bool WebGLLzmaBundles::ReadUILodLzmaInfoInBuffer(ByteSpan section) {
    ByteReader reader(section);
    // Unlike the section above, these packs are not passed on to the manifest and do not raise the
    // size of the download buffers.
    return ReadCountedRecords<LzmaItem>(reader, AddPack);
}

bool WebGLLzmaBundles::ReadLzmaAndLoadAB(std::string_view lzmaName, std::string_view md5, SharedBufferLoan sharedBuffer,
                                         std::string_view filePath) {
    std::unique_ptr<LoadABItem> item = OpenPack(lzmaName, md5, std::move(sharedBuffer), filePath);
    if (!item) {
        return false;
    }
    while (!item->IsDone()) {
        LoadNextBundle(*item);
    }
    Complete(std::move(item));
    // Says that the pack could be read, not that every bundle in it was opened.
    return true;
}

bool WebGLLzmaBundles::AsyncReadLzmaAndLoadAB(std::string_view lzmaName, std::string_view md5,
                                              SharedBufferLoan sharedBuffer, std::string_view filePath,
                                              std::function<void()> readCompleteCallback) {
    std::unique_ptr<LoadABItem> item = OpenPack(lzmaName, md5, std::move(sharedBuffer), filePath);
    // For a damaged pack the callback is dropped without being run, so the result is the caller's
    // only answer.
    if (!item) {
        return false;
    }
    item->callback = std::move(readCompleteCallback);
    state.loadABQueue.push_back(std::move(item));
    return true;
}

bool WebGLLzmaBundles::IsValid(std::string_view lzmaName) {
    const LzmaItem* pack = FindPack(lzmaName);
    return !lzmaName.empty() && pack && pack->valid;
}

void WebGLLzmaBundles::InvalidLzmaItem(std::string_view lzmaName) {
    if (LzmaItem* pack = FindPack(lzmaName)) {
        // The record stays in the table, so its md5 and bundle names can still be asked for.
        pack->valid = false;
    }
}

std::string WebGLLzmaBundles::GetLzmaMd5(std::string_view lzmaName) {
    if (lzmaName == initResLzma) {
        return WebGLUpdateUrl::GetAssetVersion();
    }
    const LzmaItem* pack = FindPack(lzmaName);
    return pack ? pack->md5 : "";
}

std::string WebGLLzmaBundles::GetFirstABName(std::string_view lzmaName) {
    const std::vector<std::string>* names = GetAllABName(lzmaName);
    return names && !names->empty() ? names->front() : "";
}

const std::vector<std::string>* WebGLLzmaBundles::GetAllABName(std::string_view lzmaName) {
    const LzmaItem* pack = FindPack(lzmaName);
    // Points into the record, so it must not be kept across OnGameStop or another
    // ReadLzmaInfoInBuffer. Null means an unknown pack, not one without bundles.
    return pack ? &pack->abNameList : nullptr;
}

void WebGLLzmaBundles::TryChangeLzmaManifestForLang(std::string_view lzmaName, std::string_view md5, int byteSize) {
    if (LzmaItem* pack = FindPack(lzmaName)) {
        // The valid flag is left alone, so a pack already used stays used.
        pack->md5 = md5;
        pack->size = byteSize;
    }
}

}  // namespace Lightfoot
