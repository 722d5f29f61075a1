/*
 * Loads Lua packs either as one plain file or as several bytecode parts joined in memory,
 * whichever leaves less to download. ReadDataInBuffer fills the table of parts, and a language
 * pack may replace its entries before LoadLuaAb uses them. Both kinds of load and the background
 * download go through DownloadLuaAb, which checks the md5 before it reports success. Update drives
 * the background work, which puts missing parts into the disk cache one at a time, while the
 * connection is otherwise idle. OnGameStop resets the shared state, and deliveries that arrive
 * while the service is stopped are dropped.
 */
#include "client/loading/lua/webgl_lua_jit_native_datas.h"

#include <deque>
#include <limits>

#include "base/digest.h"
#include "base/log.h"
#include "base/ordered_map.h"
#include "base/state_text.h"
#include "base/strings.h"
#include "client/loading/cache/webgl_load_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/lua/lua_bundle_loader.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/loading/tables/section_records.h"
#include "client/loading/tables/string_pool.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {
namespace {

using Callback = WebGLLuaJitNativeDatas::Callback;

constexpr int kTryCount = 8;
constexpr int kTimeoutSeconds = 60;
constexpr int kDefaultStealDownloadLevel = 10;
constexpr float kStealDownloadDelayTime = 30.0f;

// Has the same ending as GetUrl, without the server part: "lua/game_ab_jit0" with md5 M gives
// "lua/game_ab_jit0_M.txt". The disk cache is asked by this name.
std::string GetFileName(std::string_view name, std::string_view md5) {
    return Format("{0}_{1}.txt", name, md5);
}

/// One part of a pack's bytecode.
struct JitAbItem {
    /// The disk is asked once.
    bool IsCached() {
        // The answer is kept until a background download of the part overwrites it with its own
        // result.
        if (!isCached) {
            isCached = WebGLLoadCache::IsExistFileInCache(GetFileName(name, md5));
        }
        return *isCached;
    }

    std::string name;
    std::string md5;
    int size = 0;
    // Set by foreground and background downloads alike, so that the background queue passes over a
    // part that was already asked for. A failure does not clear it.
    bool wasRequested = false;
    std::optional<bool> isCached = {};
};

using PartPtr = std::shared_ptr<JitAbItem>;
using Parts = std::vector<PartPtr>;

/// The parts of one pack as they come in.
struct PackLoad {
    // One slot for each part, at its place in the pack, whatever order the deliveries come in.
    std::vector<NativeDataPtr> parts;
    Callback complete;
    // Counts finished parts, failed ones included.
    size_t loadedCount = 0;
    bool isSuccess = true;
};

/// What a restart forgets.
struct State {
    bool isInitialized = false;
    OrderedMap<std::string, Parts> luaAbDic;
    bool isStealDownloadStart = false;
    // Counts upwards despite its name, and stays past the limit once it gets there, so that the
    // background queue is filled only once in a run.
    float countDownTime = 0;
    std::deque<PartPtr> waitDownloadQueue;
    bool isStealDownloading = false;
    bool isOpenProfile = false;

    bool operator==(const State&) const = default;
};

State state;
const ServiceStates::Entry stateEntry("WebGLLuaJitNativeDatas", state);

// The scripts' settings outlast a restart.
bool isUseJit = false;
int startStealDownloadLevel = kDefaultStealDownloadLevel;

bool IsLowMemory() {
    return WebGLMemory::memoryCapacity == WebGLMemory::MemoryCapacity::Low;
}

void AddPack(const LuaJitPackRecord& record) {
    const std::string_view packName = StringPool::GetView(record.nameStrId);
    Parts parts;
    for (const LuaJitPackRecord::Part& part : record.parts) {
        // Parts are named by their place, as the list's size before the push: the third part of
        // "lua/game_ab" becomes "lua/game_ab_jit2".
        parts.push_back(std::make_shared<JitAbItem>(
            JitAbItem{Format("{0}_jit{1}", packName, parts.size()), StringPool::GetString(part.md5StrId), part.size}));
    }
    state.luaAbDic.TryAdd(packName, std::move(parts));
}

/// These bytes are going to run, so the right size is not enough.
bool VerifyOrDiscard(std::string_view url, std::string_view md5, WebGLNativeData& data) {
    // Compared without regard to case, as hex digits may be written either way. On a mismatch the
    // cached file goes too, so that a later request does not read the same bytes again.
    if (EqualsIgnoreCase(Md5Hex(data.GetNativeArray()), md5)) {
        return true;
    }
    Log::Error("[WebGLLuaJitNativeDatas] {0} does not match its md5", url);
    WebGLLoadCache::DeleteCacheFile(url);
    data.Dispose();
    return false;
}

void DownloadLuaAb(std::string_view fileName, std::string_view md5, int byteSize, Callback complete) {
    const std::string url = WebGLLuaJitNativeDatas::GetUrl(fileName, md5);
    // Copies the URL and md5, because the caller's views may be gone by the time of delivery.
    auto onDelivery = [url, md5 = std::string(md5), complete = std::move(complete)](bool isDelivered,
                                                                                    const NativeDataPtr& data) {
        if (!state.isInitialized) {
            return;
        }
        // The order matters: `data` is dereferenced only after a successful delivery.
        const bool isSuccess = isDelivered && VerifyOrDiscard(url, md5, *data);
        if (!isSuccess) {
            WebGLLogs::LogError(WebGLLogType::Error_One,
                                Log::Line("[WebGLLuaJitNativeDatas] LoadLuaAb 加载失败 {0}", url));
        }
        complete(isSuccess, data);
    };
    WebGLNativeDataLoad::RequestGetNativeData({.url = url,
                                               .abName = std::string(fileName),
                                               .byteSize = byteSize,
                                               .tryCount = kTryCount,
                                               .timeout = kTimeoutSeconds,
                                               .loadPriority = LoadPriority::WxSync},
                                              std::move(onDelivery));
}

// What is still to be fetched: parts of 300 and 200 bytes with the first one cached give 200. A
// pack without parts gives the largest 32-bit value, which no `byteSize` exceeds, so LoadLuaAb
// picks the plain file. The 64-bit sum cannot overflow on a few large parts.
int64_t CalcJitAbDownloadSize(const Parts& parts) {
    if (parts.empty()) {
        return std::numeric_limits<int32_t>::max();
    }
    int64_t size = 0;
    for (const PartPtr& part : parts) {
        size += part->IsCached() ? 0 : part->size;
    }
    return size;
}

// Called after each part and does nothing until the last has finished. If one part failed,
// `complete` gets false together with an empty data object, not a null pointer.
void TryCombineJitData(PackLoad& load) {
    if (load.loadedCount < load.parts.size()) {
        return;
    }
    Bytes whole;
    if (load.isSuccess) {
        // Taking the list out of `load` lets go of the separate parts when the loop ends, before
        // `complete` runs with the joined copy.
        for (const NativeDataPtr& part : std::exchange(load.parts, {})) {
            const ByteSpan bytes = part->GetNativeArray();
            whole.insert(whole.end(), bytes.begin(), bytes.end());
        }
        whole.shrink_to_fit();
    }
    load.complete(load.isSuccess, std::make_shared<WebGLNativeData>(NativeArray<uint8_t>(std::move(whole))));
}

/// A part that is on its way in the background is not fetched twice: requests for one URL share their download.
void DownloadParts(const Parts& parts, Callback complete) {
    // The slots are all made before the first request, so even a delivery made during the loop
    // below cannot pass for the last one. Each callback shares ownership of the load. `parts` must
    // not be empty, as then nothing would call `complete`; LoadLuaAb sends that case to the plain
    // file.
    const auto load =
        std::make_shared<PackLoad>(PackLoad{std::vector<NativeDataPtr>(parts.size()), std::move(complete)});
    for (size_t index = 0; index < parts.size(); ++index) {
        JitAbItem& part = *parts[index];
        part.wasRequested = true;
        DownloadLuaAb(part.name, part.md5, part.size, [load, index](bool isSuccess, const NativeDataPtr& data) {
            load->parts[index] = data;
            load->isSuccess &= isSuccess;
            ++load->loadedCount;
            TryCombineJitData(*load);
        });
    }
}

void StartStealDownload() {
    for (const auto& [packName, parts] : state.luaAbDic) {
        // With the profile setting on, only packs under "lua/profile/" are queued; with it off,
        // only the others.
        if (Contains(packName, "lua/profile/") != state.isOpenProfile) {
            continue;
        }
        for (const PartPtr& part : parts) {
            // IsSupportJit refuses this pack's bytecode on low memory, so fetching it would be
            // wasted.
            const bool isNeverUsed = IsLowMemory() && Contains(part->name, "misc_ab_jit");
            if (!isNeverUsed && !part->IsCached()) {
                state.waitDownloadQueue.push_back(part);
            }
        }
    }
}

// The time runs only after the role level has been reached. From 29.99, a frame of 0.03 gives
// 30.02, which is over the limit and fills the queue; from then on the first test returns at once.
void CheckStealDownload() {
    if (!state.isStealDownloadStart || state.countDownTime > kStealDownloadDelayTime) {
        return;
    }
    state.countDownTime += SRPTime::GetDeltaTime();
    if (state.countDownTime > kStealDownloadDelayTime) {
        StartStealDownload();
    }
}

// Gives way to every other download and runs one of its own at a time.
void TryStealDownloadJitAB() {
    if (WebGLLoadUtility::downloadingCount > 0 || state.waitDownloadQueue.empty() || state.isStealDownloading) {
        return;
    }
    // Shares ownership of the part, since a language pack can empty the pack's list while the
    // download is running.
    const PartPtr part = std::move(state.waitDownloadQueue.front());
    state.waitDownloadQueue.pop_front();
    // Marks the part and reads the old mark in one step. A part that DownloadParts has already
    // requested is dropped here, and the next call looks at the next one.
    if (std::exchange(part->wasRequested, true)) {
        return;
    }
    state.isStealDownloading = true;
    // The bytes are not wanted yet: the download has left them in the disk cache.
    DownloadLuaAb(part->name, part->md5, part->size, [part](bool isSuccess, const NativeDataPtr&) {
        // Replaces the remembered answer, so that CalcJitAbDownloadSize counts the part as zero
        // after a success.
        part->isCached = isSuccess;
        state.isStealDownloading = false;
    });
}

}  // namespace

void WebGLLuaJitNativeDatas::Initialize() {
    state.isInitialized = true;
}

// While bytecode is switched off, the waiting time does not advance either.
void WebGLLuaJitNativeDatas::Update() {
    if (isUseJit) {
        CheckStealDownload();
        TryStealDownloadJitAB();
    }
}

void WebGLLuaJitNativeDatas::OnGameStop() {
    state = {};
}

void WebGLLuaJitNativeDatas::SetIsOpenProfile(bool value) {
    state.isOpenProfile = value;
}

void WebGLLuaJitNativeDatas::SetIsUseJit(bool value) {
    isUseJit = value;
}

void WebGLLuaJitNativeDatas::SetStealDownloadLevel(int level) {
    startStealDownloadLevel = level;
}

// Has to run before a language pack is applied, because TryChangeLuaManifestForLang only adds
// parts to packs that are already in this table.
bool WebGLLuaJitNativeDatas::ReadDataInBuffer(ByteSpan section) {
    state.luaAbDic.Clear();
    ByteReader reader(section);
    return ReadCountedRecords<LuaJitPackRecord>(reader, AddPack);
}

// Empties the part lists but keeps the pack names, by which the new parts find their pack. A pack
// that receives none is loaded as its plain file.
void WebGLLuaJitNativeDatas::BeginChangeLuaManifestForLang() {
    for (auto& [packName, parts] : state.luaAbDic) {
        parts.clear();
    }
}

void WebGLLuaJitNativeDatas::TryChangeLuaManifestForLang(std::string_view partName, std::string_view md5,
                                                         int byteSize) {
    // The text before the mark is the pack's name; a part name without the mark is ignored. Parts
    // are appended in the order of the calls and later joined in that order, so they have to be
    // reported in sequence.
    const size_t mark = partName.find(kPartMark);
    if (mark == std::string_view::npos) {
        return;
    }
    const std::string_view packName = partName.substr(0, mark);
    if (Parts* parts = state.luaAbDic.Find(packName)) {
        parts->push_back(std::make_shared<JitAbItem>(JitAbItem{std::string(partName), std::string(md5), byteSize}));
    } else {
        Log::Error("BigBug!!!, 找不到lua ab, {0}", packName);
    }
}

void WebGLLuaJitNativeDatas::OnRoleLevelChange(int roleLevel) {
    // Once set, it stays set until OnGameStop, even if a lower level is reported later.
    state.isStealDownloadStart |= roleLevel >= startStealDownloadLevel;
}

std::string WebGLLuaJitNativeDatas::GetUrl(std::string_view fileName, std::string_view md5) {
    return Format("{0}/{1}_{2}.txt", WebGLUpdateUrl::GetUpdateUrl(), fileName, md5);
}

bool WebGLLuaJitNativeDatas::IsSupportJit(std::string_view abName) {
    return isUseJit && !(IsLowMemory() && Contains(abName, "/misc_ab"));
}

// `md5` and `byteSize` describe the plain file; the parts carry their own. In both cases
// `complete` receives the bytes of one whole pack.
void WebGLLuaJitNativeDatas::LoadLuaAb(std::string_view abName, std::string_view md5, int byteSize, Callback complete) {
    if (!IsSupportJit(abName)) {
        Log::Error("加载Lua1:{0}", abName);
        DownloadLuaAb(abName, md5, byteSize, std::move(complete));
        return;
    }
    const Parts parts = state.luaAbDic[abName];
    const int64_t jitSize = CalcJitAbDownloadSize(parts);
    // A tie goes to the plain file. With a plain size of 500, two missing parts of 300 make 600
    // and lose; once one of them is cached, 300 is left and bytecode wins.
    if (jitSize >= byteSize) {
        Log::Info("加载nojitLua:{0}, {1}, {2}", abName, byteSize, jitSize);
        DownloadLuaAb(abName, md5, byteSize, std::move(complete));
        return;
    }
    // The login pack is needed before any script can switch bytecode on.
    const std::string plainFile = GetFileName(abName, md5);
    // From here the pack comes from its parts, so the cached plain file would only take up disk
    // space.
    if (abName != LuaBundleLoader::kLoginPack && WebGLLoadCache::IsExistFileInCache(plainFile)) {
        WebGLLoadUtility::DelDiskCacheFile(plainFile);
    }
    Log::Info("使用LuaJit:{0}, {1}, {2}", abName, byteSize, jitSize);
    DownloadParts(parts, std::move(complete));
}

}  // namespace Lightfoot
