#pragma once

#include <string_view>
#include <vector>

#include "base/record_archive.h"
#include "client/loading/download/webgl_native_data_load.h"

namespace Lightfoot {

/// The bytecode form of one Lua pack as the init-config pack lists it. Joined in order, its parts are a Lua pack.
struct LuaJitPackRecord {
    struct Part {
        int32_t size = 0;
        int32_t md5StrId = 0;
    };

    int32_t nameStrId = 0;
    std::vector<Part> parts;
};

template <class Archive>
void Fields(Archive& archive, LuaJitPackRecord& record) {
    archive.Value("nameStrId", record.nameStrId);
    archive.Array("parts", record.parts, kAsByte);
}

/// Fetches a Lua pack as source or as the parts of its bytecode, whichever leaves less to download, and checks each
/// file against its md5. From a role level on it fetches the parts in the background, for the next start. Main thread
/// only.
class WebGLLuaJitNativeDatas {
public:
    using Callback = WebGLNativeDataLoad::Callback;

    /// A part is named after its pack, this text and its number.
    static constexpr std::string_view kPartMark = "_jit";

    static void Initialize();
    static void Update();
    /// Keeps what the scripts have set. Downloads that are under way call nobody.
    static void OnGameStop();

    static void SetIsUseJit(bool value);
    static void SetStealDownloadLevel(int level);

    /// After the string pool. False for a damaged section.
    static bool ReadDataInBuffer(ByteSpan section);
    /// A language pack first takes all parts away, and then adds its own in order.
    static void BeginChangeLuaManifestForLang();
    static void TryChangeLuaManifestForLang(std::string_view partName, std::string_view md5, int byteSize);

    static void OnEnterGameScene(int roleLevel) { OnRoleLevelChange(roleLevel); }
    static void OnRoleLevelChange(int roleLevel);

    /// Of a pack or a part, under the current root.
    static std::string GetUrl(std::string_view fileName, std::string_view md5);
    static bool IsSupportJit(std::string_view abName);
    /// Delivers the pack in one piece. The md5 and the size are those of its source form.
    static void LoadLuaAb(std::string_view abName, std::string_view md5, int byteSize, Callback complete);

    /// Profile mode, which the root sets at every start.
    static void SetIsOpenProfile(bool value);
};

}  // namespace Lightfoot
