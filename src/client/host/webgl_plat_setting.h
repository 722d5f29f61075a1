#pragma once

#include <string>

#include "base/enum_names.h"
#include "engine/assets/settings_asset.h"

namespace Lightfoot {

LIGHTFOOT_ENUM(WebGLPlatType, int, Web, Weixin, Android, IOS, Windows, Editor, HwQuick, ByteGame, OPPO, VIVO, XIAOMI,
               MGC, Alipay);

/// What a package says of itself: its host, its servers, its switches and its keys.
struct PlatformValues {
    /// A line for the log. It holds none of the keys.
    std::string GetInfo() const;

    std::string queryUrl;
    std::string overrideUpdateUrl;
    std::string channelId = "dev";
    bool useShowfps = false;
    bool useLoginLog = false;
    WebGLPlatType platType = WebGLPlatType::Editor;
    bool needSDK = false;
    bool isDebug = false;
    std::string reportUrl;
    bool useProfile = false;
    bool autoLuaProfile = false;
    bool autoLuaMemProfile = false;
    bool isUseWebGL2 = false;
    bool isUseRGUI = false;
    bool isUseLanguage = false;
    /// Lets requests use plain http to any host, for a development server on another machine. Off in a release.
    bool isAllowPlainHttp = false;
    /// The bound of what a script downloads (a picture, a file), in MiB.
    int maxScriptDownloadMiB = 32;
    /// What a game connection holds for the scripts before it stops reading, and for a peer that does not read
    /// before it fails, in MiB.
    int maxNetUnreadMiB = 8;
    int maxNetUnsentMiB = 64;

    std::string auditKey;
    std::string encryptKey;
    std::string crashReportAppId;
};

/// Those values as an asset, written as JSON in resources/WebGLPlatSetting.asset.
class WebGLPlatSetting final : public SettingsAsset {
    VELLUM_CLASS(WebGLPlatSetting, SettingsAsset)
public:
    /// The package's own. Empty when it has none.
    static Handle<WebGLPlatSetting> Load();

    PlatformValues values;

private:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot
