#pragma once

#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/ordered_map.h"

namespace Lightfoot {

/// The names under which the scripts of the Lua packs know the client's functions and variables. Profile mode has
/// packs of its own, and so a table of its own. The tables last until the next start reads them again.
class WebGLLuaConfuse {
public:
    using Table = StringMap<std::string>;

    /// As both names of a pair in the stored section, it ends the normal table and begins the profile table.
    static constexpr std::string_view kOpenProfileConfuseSplitFlag = "----openprofile----";

    /// Replaces both tables. Logs and returns false when a name runs past the section's end.
    static bool ReadDataInBuffer(ByteSpan section);

    static void TryChangeLuaConfuseForLang(Table normalTable, Table profileTable);

    /// The name itself when the table in force does not hold it.
    static std::string TryGetNewName(std::string_view name);

    /// Set by the Lua pack loader when it starts reading scripts from the packs.
    static void SetIsReadLuaInAssetBundle(bool value) { isReadLuaInAssetBundle = value; }
    static bool IsReadLuaInAssetBundle() { return isReadLuaInAssetBundle; }
    /// Set by the root at each start, from the package's profile mode.
    static void SetIsOpenProfile(bool value) { isOpenProfile = value; }

private:
    static inline bool isReadLuaInAssetBundle = true;
    static inline bool isOpenProfile = false;
};

}  // namespace Lightfoot
