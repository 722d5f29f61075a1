/*
 * Reads pairs of old and new names into two tables, one normal and one for profiling, and looks
 * names up in the table that isOpenProfile selects. Loading replaces whatever was there before.
 */
#include "client/shell/lua/webgl_lua_confuse.h"

#include "base/byte_reader.h"
#include "base/log.h"

namespace Lightfoot {
namespace {

WebGLLuaConfuse::Table oldNewDic;
WebGLLuaConfuse::Table oldNewInProfileDic;

}  // namespace

bool WebGLLuaConfuse::ReadDataInBuffer(ByteSpan section) {
    // Clears both tables first, because emplace below would keep old entries.
    TryChangeLuaConfuseForLang({}, {});
    Table* table = &oldNewDic;
    for (ByteReader reader(section); !reader.IsAtEnd();) {
        const std::string_view oldName = reader.ReadString<int16_t>();
        const std::string_view newName = reader.ReadString<int16_t>();
        if (reader.IsFailed()) {
            Log::Error("[WebGLLuaConfuse] A name runs past the end of the rename table");
            return false;
        }
        // A pair made of the flag twice is a divider and not a rename: pairs after it go to the
        // profile table.
        if (oldName == kOpenProfileConfuseSplitFlag && newName == kOpenProfileConfuseSplitFlag) {
            table = &oldNewInProfileDic;
        } else {
            table->emplace(oldName, newName);
        }
    }
    return true;
}

void WebGLLuaConfuse::TryChangeLuaConfuseForLang(Table normalTable, Table profileTable) {
    oldNewDic = std::move(normalTable);
    oldNewInProfileDic = std::move(profileTable);
}

std::string WebGLLuaConfuse::TryGetNewName(std::string_view name) {
    const Table& table = isOpenProfile ? oldNewInProfileDic : oldNewDic;
    const auto found = table.find(name);
    // A name without an entry comes back unchanged, as does any name while isReadLuaInAssetBundle
    // is off.
    return isReadLuaInAssetBundle && found != table.end() ? found->second : std::string(name);
}

}  // namespace Lightfoot
