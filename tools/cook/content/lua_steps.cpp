/*
 * Packs the game's Lua scripts twice over, as source and as bytecode, and lists the packs in two
 * sections of the build. CookLuaPacks gathers the claimed scripts in a map by script name,
 * compiles them through the build's cache, then joins the scripts of a pack and adds the result as
 * data files. Compiling has to come before joining, which reads the bytecode from the same map.
 */
#include "base/digest.h"
#include "base/format.h"
#include "base/strings.h"
#include "client/loading/lua/lua_bundle_loader.h"
#include "client/loading/lua/webgl_lua_jit_native_datas.h"
#include "client/loading/lua/webgl_lua_native_datas.h"
#include "cook/content/content_build.h"
#include "cook/content/content_steps.h"
#include "cook/content/lua_bytecode.h"
#include "cook/content/pack_writer.h"

namespace Lightfoot::Cook {
namespace {

using DataType = ContentBuild::DataType;

/// Small enough that a part fetched in the background does not hold up the game's own downloads.
constexpr size_t kPartSize = 512 * 1024;
constexpr size_t kMaxPartCount = 255;

struct Script {
    std::string path;
    std::string packName;
    Bytes source;
    Bytes bytecode = {};
};

using ScriptsByName = std::map<std::string, Script>;

/// "lua/game/" holds the scripts of "lua/game_ab", and so on. All others belong to the login pack.
std::string_view ChoosePack(std::string_view path) {
    // The first match wins, so a pack whose folder lies inside another's has to stand before it.
    // Only the path is put in lower case, so the pack names have to be so already.
    for (const LuaBundleLoader::NamedPack& pack : LuaBundleLoader::kNamedPacks) {
        if (ToLower(path).starts_with(Replace(pack.abName, "_ab", "/"))) {
            return pack.abName;
        }
    }
    // CookLuaPacks writes just the packs in kNamedPacks, so scripts sent here reach a file only if
    // the login pack is among them.
    return LuaBundleLoader::kLoginPack;
}

ScriptsByName CollectScripts(ContentBuild& build) {
    ScriptsByName scripts;
    for (const std::string& path : build.Claim(".lua")) {
        Script script{path, std::string(ChoosePack(path)), build.sources.Read(path)};
        // On a duplicate the map keeps the script that was claimed first, and the error is
        // reported for the later path.
        const auto [place, isNew] = scripts.try_emplace(LuaBundleLoader::ToScriptName(path), std::move(script));
        if (!isNew) {
            build.errors.emplace_back(
                path, "", Format("scripts are known by their file names, and {0} has the same", place->second.path));
        }
    }
    // The loader runs these as soon as their packs arrive, whether the game has a use for them or not.
    for (const auto& [abName, stringPoolScript] : LuaBundleLoader::kNamedPacks) {
        if (const std::string name(stringPoolScript); !name.empty()) {
            // A script found in the sources is kept; otherwise a lone newline, which compiles to
            // an empty chunk, takes its place.
            scripts.try_emplace(name, Script{name, std::string(abName), ToBytes("\n")});
        }
    }
    return scripts;
}

void CompileScripts(ContentBuild& build, ScriptsByName& scripts) {
    std::vector<Script*> list;
    for (auto& [name, script] : scripts) {
        list.push_back(&script);
    }
    build.ForEach("scripts", list.size(), [&](size_t index) {
        Script& script = *list[index];
        // The path belongs in the key because CompileLua writes it into the bytecode as the
        // chunk's name: equal sources at different paths compile to different bytes.
        script.bytecode = build.cache.FindOrMake(Format("bytecode {0} {1}", script.path, Md5Hex(script.source)),
                                                 [&] { return CompileLua(script.path, script.source); });
    });
}

Bytes JoinScripts(const ScriptsByName& scripts, std::string_view packName, Bytes Script::* form) {
    std::vector<PackedFile> files;
    for (const auto& [name, script] : scripts) {
        if (script.packName == packName) {
            files.push_back({name, script.*form});
        }
    }
    return JoinWithIndex<LuaPackEntry>(files);
}

void AddSourcePack(ContentBuild& build, const std::string& name, const Bytes& pack) {
    const FileId file = build.AddDataFile(name, pack);
    build.redirectable.TryAdd(name, {DataType::Lua, file});
    WriteRecord(build.GetSection(InitCfgSectionId::LuaPacks),
                LuaPackRecord{build.strings.Add(name), build.strings.Add(file.md5), file.size});
}

void AddBytecodePack(ContentBuild& build, const std::string& name, ByteSpan pack) {
    // The added one keeps the count within the limit. For 200,000,000 bytes the part size is
    // 784,313 + 1, and 255 such parts hold 200,000,070; without the one, 185 bytes would need a
    // 256th part.
    const size_t partSize = std::max(kPartSize, pack.size() / kMaxPartCount + 1);
    LuaJitPackRecord record{build.strings.Add(name), {}};
    for (size_t start = 0; start < pack.size(); start += partSize) {
        // Parts are numbered from 0 by how many the record holds so far. An empty pack gets a
        // record without parts.
        const std::string partName = Format("{0}{1}{2}", name, WebGLLuaJitNativeDatas::kPartMark, record.parts.size());
        const FileId file =
            build.AddDataFile(partName, ToBytes(pack.subspan(start, std::min(partSize, pack.size() - start))));
        build.redirectable.TryAdd(partName, {DataType::LuaJit, file});
        record.parts.push_back({file.size, build.strings.Add(file.md5)});
    }
    WriteRecord(build.GetSection(InitCfgSectionId::LuaJitPacks), record);
}

}  // namespace

void CookLuaPacks(ContentBuild& build) {
    ScriptsByName scripts = CollectScripts(build);
    CompileScripts(build, scripts);

    // The loop below adds each pack under two names, such as "lua/game_ab" and
    // "lua/profile/game_ab", so the counts are doubled to match the records that follow them.
    constexpr size_t kPackCountWithTwins = 2 * LuaBundleLoader::kNamedPacks.size();
    build.GetSection(InitCfgSectionId::LuaPacks).WriteCount(kPackCountWithTwins);
    build.GetSection(InitCfgSectionId::LuaJitPacks).WriteCount(kPackCountWithTwins);
    for (const LuaBundleLoader::NamedPack& pack : LuaBundleLoader::kNamedPacks) {
        const Bytes source = JoinScripts(scripts, pack.abName, &Script::source);
        const Bytes bytecode = JoinScripts(scripts, pack.abName, &Script::bytecode);
        for (const std::string& name : {std::string(pack.abName), Replace(pack.abName, "lua/", "lua/profile/")}) {
            AddSourcePack(build, name, source);
            AddBytecodePack(build, name, bytecode);
        }
    }
}

}  // namespace Lightfoot::Cook
