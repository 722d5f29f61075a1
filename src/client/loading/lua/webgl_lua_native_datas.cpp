/*
 * Keeps a table of Lua packs and serves single scripts as views into each pack's downloaded
 * buffer. ReadDataInBuffer fills the table, and LoadLuaAb fetches a pack through
 * WebGLLuaJitNativeDatas and parses its index into one header per script. LoadLuaBytes then marks
 * a script as handed out and adds its size to a counter. The compaction compares that counter with
 * the bytes still waiting and rebuilds the buffer without the scripts already handed out, which
 * ends the life of earlier views.
 */
#include "client/loading/lua/webgl_lua_native_datas.h"

#include "base/log.h"
#include "base/ordered_map.h"
#include "base/state_text.h"
#include "base/strings.h"
#include "client/loading/lua/webgl_lua_jit_native_datas.h"
#include "client/loading/packs/pack_index.h"
#include "client/loading/tables/section_records.h"
#include "client/loading/tables/string_pool.h"
#include "client/shell/logs/webgl_logs.h"

namespace Lightfoot {
namespace {

// The share has to be exceeded, not just met: with 1000 bytes waiting, 500 handed out leave the
// buffer alone and 501 rebuild it.
constexpr float kCompactionShareEachFrame = 0.5f;
constexpr float kCompactionShareAfterLoading = 0.1f;

/// One pack.
struct LuaAbItem {
    struct Header {
        /// From `headEndPos`, in the present buffer.
        size_t offset = 0;
        size_t size = 0;
        bool loaded = false;
    };

    // Needs a loaded buffer and a header not yet handed out, because compaction leaves the offsets
    // of handed-out scripts stale.
    ByteSpan GetScript(const Header& header) const {
        return nativeData->GetNativeArray().subspan(headEndPos + header.offset, header.size);
    }

    std::string md5;
    int byteSize = 0;
    NativeDataPtr nativeData;
    // Where the pack's index ends and the script bytes begin. Compaction copies the index along,
    // so this position holds for the rebuilt buffer too.
    size_t headEndPos = 0;
    OrderedMap<std::string, Header> headerDic;
    /// The bytes that were waiting at the last compaction, and those that have been handed out since.
    size_t fileWaitLoadSize = 0;
    size_t fileLoadedSize = 0;
};

struct State {
    bool isInitialized = false;
    OrderedMap<std::string, LuaAbItem> luaAbDic;
    StringMap<std::string> profileAbNameDic;
};

State state;

bool IsStateInitial() {
    return !state.isInitialized && state.luaAbDic.empty() && state.profileAbNameDic.empty();
}

const ServiceStates::Entry stateEntry("WebGLLuaNativeDatas", state, IsStateInitial);

void AddPack(const LuaPackRecord& record) {
    const std::string_view name = StringPool::GetView(record.nameStrId);
    state.luaAbDic.TryAdd(name, {.md5 = StringPool::GetString(record.md5StrId), .byteSize = record.byteSize});
    // Maps "lua/ui" to "lua/profile/ui", for example. Names that already begin with "lua/profile"
    // get no entry, so converting a converted name changes nothing.
    if (name.starts_with("lua/") && !name.starts_with("lua/profile")) {
        state.profileAbNameDic.emplace(name, Replace(name, "lua/", "lua/profile/"));
    }
}

LuaAbItem& TryGetOrCreateAbItem(std::string_view abName) {
    return state.luaAbDic[WebGLLuaNativeDatas::ConvertRealAbName(abName)];
}

// A pack whose index can't be read returns before the item is touched, so whatever it held stays
// usable.
bool UnSerializeHeader(LuaAbItem& item, const NativeDataPtr& nativeData) {
    const auto index = PackIndex<LuaPackEntry>::Read(nativeData->GetNativeArray());
    if (!index) {
        return false;
    }
    // Only the md5 and the size survive. Headers and counters start afresh, so after a repeated
    // load every script can be handed out again.
    item = {.md5 = item.md5, .byteSize = item.byteSize, .nativeData = nativeData, .headEndPos = index->headEndPos};
    for (const LuaPackEntry& entry : index->entries) {
        // A name that is already present adds nothing to the waiting bytes, which must equal the
        // sum over the headers.
        if (item.headerDic.TryAdd(entry.name, {entry.offset, entry.size})) {
            item.fileWaitLoadSize += entry.size;
        }
    }
    return true;
}

void TryCompactionBuffer(LuaAbItem& item, float threshold) {
    // The test for zero comes first because it guards the division, and it also skips packs that
    // have no buffer.
    if (item.fileWaitLoadSize == 0 ||
        static_cast<float>(item.fileLoadedSize) / static_cast<float>(item.fileWaitLoadSize) <= threshold) {
        return;
    }
    item.fileWaitLoadSize -= std::exchange(item.fileLoadedSize, 0);
    // Nothing is left to hand out, so the buffer goes, but the headers stay: the names can still
    // be listed, and a second request is still recognised.
    if (item.fileWaitLoadSize == 0) {
        item.nativeData = nullptr;
        return;
    }
    // With an index of 100 bytes and scripts of 300, 200 and 100, handing out the first and the
    // last gives 400 / 600, above one half. The middle script moves from offset 300 to 0, and the
    // buffer shrinks from 700 to 300 bytes.
    Bytes kept = ToBytes(item.nativeData->GetNativeArray().first(item.headEndPos));
    kept.reserve(item.headEndPos + item.fileWaitLoadSize);
    for (auto& [name, header] : item.headerDic) {
        if (!header.loaded) {
            // Has to be taken before the next line overwrites the offset, which still refers to
            // the old buffer.
            const ByteSpan script = item.GetScript(header);
            header.offset = kept.size() - item.headEndPos;
            kept.insert(kept.end(), script.begin(), script.end());
        }
    }
    item.nativeData = std::make_shared<WebGLNativeData>(NativeArray<uint8_t>(std::move(kept)));
}

void TryCompactionOfEach(float threshold) {
    for (auto& [name, item] : state.luaAbDic) {
        TryCompactionBuffer(item, threshold);
    }
}

}  // namespace

void WebGLLuaNativeDatas::Initialize() {
    state.isInitialized = true;
}

void WebGLLuaNativeDatas::Update() {
    TryCompactionOfEach(kCompactionShareEachFrame);
}

void WebGLLuaNativeDatas::OnGameStop() {
    state = {};
}

bool WebGLLuaNativeDatas::ReadDataInBuffer(ByteSpan section) {
    state.luaAbDic.Clear();
    state.profileAbNameDic.clear();
    ByteReader reader(section);
    return ReadCountedRecords<LuaPackRecord>(reader, AddPack);
}

// Takes the name as given, without the profile twin, and ignores a pack that isn't listed. The new
// values count from the next LoadLuaAb on.
void WebGLLuaNativeDatas::TryChangeLuaManifestForLang(std::string_view abName, std::string_view md5, int byteSize) {
    if (LuaAbItem* item = state.luaAbDic.Find(abName)) {
        item->md5 = md5;
        item->byteSize = byteSize;
    }
}

std::optional<std::string> WebGLLuaNativeDatas::GetMd5(std::string_view abName) {
    const LuaAbItem* item = state.luaAbDic.Find(abName);
    return item ? std::optional(item->md5) : std::nullopt;
}

std::string WebGLLuaNativeDatas::ConvertRealAbName(std::string_view abName) {
    const auto twin = state.profileAbNameDic.find(abName);
    return isOpenProfile && twin != state.profileAbNameDic.end() ? twin->second : std::string(abName);
}

void WebGLLuaNativeDatas::LoadLuaAb(std::string_view abName, LoadCallback complete, ILoadItem* loadItem) {
    const std::string name = ConvertRealAbName(abName);
    // Captures the name rather than the item, since the table may be cleared or refilled before
    // the download ends.
    auto onDelivery = [name, complete = std::move(complete), loadItem](bool isDelivered, const NativeDataPtr& data) {
        if (!state.isInitialized) {
            return;
        }
        LuaAbItem& item = state.luaAbDic[name];
        const bool isSuccess = isDelivered && UnSerializeHeader(item, data);
        if (!isSuccess) {
            WebGLLogs::LogError(WebGLLogType::Error_One, Log::Line("[RGUILuaNaitveData] LoadLuaAb 加载失败 {0}",
                                                                   WebGLLuaJitNativeDatas::GetUrl(name, item.md5)));
        }
        complete(isSuccess, loadItem);
    };
    const LuaAbItem& item = state.luaAbDic[name];
    WebGLLuaJitNativeDatas::LoadLuaAb(name, item.md5, item.byteSize, std::move(onDelivery));
}

std::vector<std::string> WebGLLuaNativeDatas::GetAllAssetNames(std::string_view abName) {
    return TryGetOrCreateAbItem(abName).headerDic.GetKeys();
}

std::optional<ByteSpan> WebGLLuaNativeDatas::LoadLuaBytes(std::string_view abName, std::string_view luaName) {
    LuaAbItem& item = TryGetOrCreateAbItem(abName);
    LuaAbItem::Header* header = item.headerDic.Find(luaName);
    if (!header) {
        Log::Error("[WebGLLuaNativeDatas] LoadLuaBytes Error，{0} 不在{1}包里", luaName, ConvertRealAbName(abName));
        return std::nullopt;
    }
    // Marking and testing in one step counts each script once, so the handed-out bytes can't
    // exceed the waiting ones and the subtraction in TryCompactionBuffer can't wrap.
    if (std::exchange(header->loaded, true)) {
        Log::Error("[WebGLLuaNativeDatas] BigBug！！！重复加载lua文件，{0}", luaName);
        return std::nullopt;
    }
    item.fileLoadedSize += header->size;
    // An empty script can outlast the buffer.
    return header->size > 0 ? item.GetScript(*header) : ByteSpan();
}

void WebGLLuaNativeDatas::TryCompactionAllBuffer() {
    TryCompactionOfEach(kCompactionShareAfterLoading);
}

int WebGLLuaNativeDatas::GetTotalNativeMemSize() {
    int total = 0;
    for (const auto& [name, item] : state.luaAbDic) {
        // Waiting bytes imply a buffer; without them the pointer may be null. The whole buffer
        // counts, including scripts handed out but not yet compacted away.
        total += item.fileWaitLoadSize > 0 ? item.nativeData->GetByteSize() : 0;
    }
    return total;
}

}  // namespace Lightfoot
