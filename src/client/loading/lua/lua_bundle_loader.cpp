/*
 * Finds the pack that holds a requested script and returns the script's bytes from it.
 * TryAddLuaBundle records each pack that arrives and builds the name set of a named pack, and
 * ReadFile takes a name out of its set as it serves it. A script found in no set is looked for in
 * a pack named after its first letter. Until packs are in use, reads go to the base class.
 */
#include "client/loading/lua/lua_bundle_loader.h"

#include "base/log.h"
#include "base/strings.h"
#include "client/loading/lua/webgl_lua_native_datas.h"
#include "client/shell/lua/webgl_lua_confuse.h"
#include "client/shell/system_infos.h"
#include "script/script_state.h"

namespace Lightfoot {
namespace {

// ReadFile tests the login pack's set by this index, and the assertion ties it to the order of
// kNamedPacks.
constexpr size_t kLoginPackIndex = 0;
static_assert(LuaBundleLoader::kNamedPacks[kLoginPackIndex].abName == LuaBundleLoader::kLoginPack);

}  // namespace

LuaBundleLoader::LuaBundleLoader() {
    WebGLLuaConfuse::SetIsReadLuaInAssetBundle(true);
}

void LuaBundleLoader::TryAddLuaBundle(std::string_view abName) {
    // Recorded before the sets are built, because a set is built only for a recorded pack. Packs
    // outside kNamedPacks are recorded too, since ReadFile refuses a pack that is not listed here.
    luabDic.emplace(abName);
    TryBuildNameSets(kArrivalOrder);
}

bool LuaBundleLoader::ReadLuaFileInBundle() const {
    return SystemInfos::GetIsAssetBundle();
}

std::optional<ByteSpan> LuaBundleLoader::ReadFile(std::string_view fileName) {
    if (!ReadLuaFileInBundle() || luabDic.empty()) {
        return ScriptFileLoader::ReadFile(fileName);
    }
    if (!nameSets[kLoginPackIndex]) {
        Log::Error("[LuaBundleLoader] BigBug,  loginAB还没有初始完毕？不符合预期， {0}", fileName);
        return ScriptFileLoader::ReadFile(fileName);
    }
    const std::string luaName = ToScriptName(fileName);
    const std::string abName = GetAbName(luaName);
    if (!luabDic.contains(abName)) {
        Log::Error("[LuaBundleLoader] ReadFile, 不存在luaAbItem {0} , {1}, {2}", fileName, abName, luaName);
        return std::nullopt;
    }
    return WebGLLuaNativeDatas::LoadLuaBytes(abName, luaName);
}

std::string LuaBundleLoader::ToScriptName(std::string_view fileName) {
    // Without a slash, rfind gives npos, and adding 1 wraps it to 0, so the whole name is kept.
    // The cut is at the first dot: "a.b.lua" becomes "a".
    const std::string_view lastPart = fileName.substr(fileName.rfind('/') + 1);
    return ToLower(lastPart.substr(0, lastPart.find('.')));
}

void LuaBundleLoader::TryBuildNameSets(const BuildOrder& order) {
    for (const size_t index : order) {
        if (!nameSets[index] && luabDic.contains(kNamedPacks[index].abName)) {
            TryBuildNameSet(index);
        }
    }
}

void LuaBundleLoader::TryBuildNameSet(size_t packIndex) {
    const NamedPack& pack = kNamedPacks[packIndex];
    const std::vector<std::string> names = WebGLLuaNativeDatas::GetAllAssetNames(pack.abName);
    // The set stays unset, so a later call tries this pack again.
    if (names.empty()) {
        return;
    }
    // Filled before the string-pool script runs: its `require` can come back through ReadFile,
    // which looks the script up in this set.
    nameSets[packIndex].emplace(names.begin(), names.end());
    if (!pack.stringPoolScript.empty() && ReadLuaFileInBundle()) {
        RequireLuaFile(pack.stringPoolScript);
    }
}

std::string LuaBundleLoader::GetAbName(const std::string& luaName) {
    TryBuildNameSets(kSearchOrder);
    for (size_t index = 0; index < kNamedPacks.size(); ++index) {
        // Erasing is both the test and the taking. The first read of "main" finds its named pack;
        // a second one no longer does and ends at "lua/m".
        if (nameSets[index] && nameSets[index]->erase(luaName) > 0) {
            return std::string(kNamedPacks[index].abName);
        }
    }
    return Format("lua/{0}", luaName.substr(0, 1));
}

void LuaBundleLoader::RequireLuaFile(std::string_view luaName) {
    Require(luaState != nullptr, "the Lua pack loader has no state to run scripts in");
    luaState->DoString(Format("require(\"{0}\")", luaName), luaName);
}

}  // namespace Lightfoot
