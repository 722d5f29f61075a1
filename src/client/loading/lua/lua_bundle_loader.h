#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "script/script_file_loader.h"

namespace Lightfoot {

class ScriptState;

/// Gives the Lua state its scripts from the downloaded packs. A script is known by its file name alone, in lower case,
/// and can be read once. Main thread only.
class LuaBundleLoader final : public ScriptFileLoader {
public:
    static constexpr std::string_view kLoginPack = "lua/login_ab";
    static constexpr std::string_view kXinshouPack = "lua/xinshou_ab";
    static constexpr std::string_view kMiscPack = "lua/misc_ab";
    static constexpr std::string_view kGameCfgPack = "lua/gamecfg_ab";
    static constexpr std::string_view kGamePack = "lua/game_ab";

    /// A pack, and the script with its shared texts, which runs as soon as the pack has arrived.
    struct NamedPack {
        std::string_view abName;
        std::string_view stringPoolScript;
    };

    /// In the order in which they are searched.
    static constexpr std::array<NamedPack, 5> kNamedPacks = {{
        {kLoginPack, "login_strpool"},
        {kXinshouPack, "xinshou_strpool"},
        {kGameCfgPack, ""},
        {kGamePack, ""},
        {kMiscPack, "game_strpool"},
    }};

    LuaBundleLoader();

    /// The state must be set before the first pack is added, and outlive its use here.
    void SetLuaState(ScriptState* state) { luaState = state; }
    /// Reports a pack that WebGLLuaNativeDatas has loaded. Throws ScriptException when its string-pool script fails.
    void TryAddLuaBundle(std::string_view abName);

    bool ReadLuaFileInBundle() const;
    std::optional<ByteSpan> ReadFile(std::string_view fileName) override;

    /// "Logic/Game/Main.lua" is the script "main".
    static std::string ToScriptName(std::string_view fileName);

private:
    /// Places in kNamedPacks. An arriving pack builds the sets in another order than a read does, which decides the
    /// order in which the string-pool scripts of several sets that become ready at once run.
    using BuildOrder = std::array<size_t, kNamedPacks.size()>;
    static constexpr BuildOrder kSearchOrder = {0, 1, 2, 3, 4};
    static constexpr BuildOrder kArrivalOrder = {0, 2, 3, 4, 1};

    void TryBuildNameSets(const BuildOrder& order);
    void TryBuildNameSet(size_t packIndex);
    /// Takes the name out of its pack's set.
    std::string GetAbName(const std::string& luaName);
    void RequireLuaFile(std::string_view luaName);

    ScriptState* luaState = nullptr;
    StringSet luabDic;
    /// The scripts that each named pack still holds; nothing until the pack has arrived.
    std::array<std::optional<StringSet>, kNamedPacks.size()> nameSets;
};

}  // namespace Lightfoot
