#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/record_archive.h"
#include "client/loading/load_types.h"

namespace Lightfoot {

/// One Lua pack as the init-config pack lists it.
struct LuaPackRecord {
    int32_t nameStrId = 0;
    int32_t md5StrId = 0;
    int32_t byteSize = 0;
};

template <class Archive>
void Fields(Archive& archive, LuaPackRecord& record) {
    archive.Value("nameStrId", record.nameStrId);
    archive.Value("md5StrId", record.md5StrId);
    archive.Value("byteSize", record.byteSize);
}

/// Downloads the Lua packs and hands out each script once, without a copy. The memory of the scripts that have been
/// handed out is given back as it adds up. In profile mode every pack stands for its twin under "lua/profile/". Main
/// thread only.
class WebGLLuaNativeDatas {
public:
    using LoadCallback = std::function<void(bool isSuccess, ILoadItem* loadItem)>;

    static void Initialize();
    /// Compacts the packs of which more than half has been handed out.
    static void Update();
    /// Forgets every pack. Downloads that are under way call nobody.
    static void OnGameStop();

    /// After the string pool. False for a damaged section.
    static bool ReadDataInBuffer(ByteSpan section);
    static void TryChangeLuaManifestForLang(std::string_view abName, std::string_view md5, int byteSize);

    /// Nothing for a pack that the table does not list.
    static std::optional<std::string> GetMd5(std::string_view abName);
    static std::string ConvertRealAbName(std::string_view abName);

    /// Downloads from the current root; trying the other is the caller's business. The load item is only handed back.
    static void LoadLuaAb(std::string_view abName, LoadCallback complete, ILoadItem* loadItem = nullptr);
    /// Empty until the pack is loaded.
    static std::vector<std::string> GetAllAssetNames(std::string_view abName);
    /// Good until the next compaction. Logs and gives nothing for a script that is missing or was handed out before.
    static std::optional<ByteSpan> LoadLuaBytes(std::string_view abName, std::string_view luaName);

    /// Compacts from a tenth on; for the end of a loading view.
    static void TryCompactionAllBuffer();
    static int GetTotalNativeMemSize();

    /// Profile mode, which the root sets at every start. A stop leaves it.
    static void SetIsOpenProfile(bool value) { isOpenProfile = value; }

private:
    static inline bool isOpenProfile = false;
};

}  // namespace Lightfoot
