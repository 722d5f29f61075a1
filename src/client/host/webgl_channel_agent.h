#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/host/webgl_plat_setting.h"

namespace Lightfoot {

class JsonArray;

/// Tells the client which host it runs in and which channel it belongs to, and builds the start-up query's URLs.
/// Main thread only.
class WebGLChannelAgent {
public:
    /// Reads the package's platform settings. Without them it logs, and the defaults stand.
    static void Initialize();
    static bool HasPlatSetting();

    /// The settings in force. They may be changed, as `--query-url` does and as a test of another host does.
    static PlatformValues& GetPlatSetting();

    static WebGLPlatType GetPlatType() { return GetPlatSetting().platType; }
    static bool IsWeb() { return GetPlatType() == WebGLPlatType::Web; }
    static bool IsWeixin() { return GetPlatType() == WebGLPlatType::Weixin; }
    static bool IsWindows() { return GetPlatType() == WebGLPlatType::Windows; }
    static bool IsHwQuick() { return GetPlatType() == WebGLPlatType::HwQuick; }
    static bool IsByteGame() { return GetPlatType() == WebGLPlatType::ByteGame; }
    static bool IsOPPO() { return GetPlatType() == WebGLPlatType::OPPO; }
    static bool IsVIVO() { return GetPlatType() == WebGLPlatType::VIVO; }
    static bool IsXIAOMI() { return GetPlatType() == WebGLPlatType::XIAOMI; }
    static bool IsMgc() { return GetPlatType() == WebGLPlatType::MGC; }
    static bool IsAlipay() { return GetPlatType() == WebGLPlatType::Alipay; }
    static bool IsApp();
    static bool IsQQ();

    /// Whether a host application or a host's SDK supplies the channel's data.
    static bool NeedSDK() { return GetPlatSetting().needSDK; }
    static bool IsOpenProfile();

    /// The query answer's once there is one, else the host's, else the settings'.
    static std::string GetChannelID();
    static void SetQueryChannelID(std::string channelId);

    static std::string GetPkg();
    static std::string GetSdkConfigData();
    static std::string GetOSStr() { return "android"; }

    /// The stored fallback URLs come first. Values are put in unescaped, which is how the query server expects them.
    static std::vector<std::string> GetQueryUrls();
    static std::string GetAuditQueryUrl();
    static void SaveFallbackUrl(const JsonArray* urls);
    static std::string GetFallbackUrlSaveKey();

    static void SetTargetFramerate(int fps);
    static float GetDevicePixelRatio() { return 0; }
    static float GetDefaultPixelRatio();
    static void SetDevicePixelRatio(float ratio);
    static void SetDiskCacheMode(int mode, float interval, int count, int maxPerFrame);
    static std::string GetUserDataPath();

    static void Login(std::string_view userInfo);
    static void Logout(std::string_view userInfo);

    /// Takes a JSON array of texts from the host's SDK, whose first element chooses among the callbacks below.
    static void OnNavigaCallBack(std::string_view text);

    static inline std::function<void(const std::string&)> LoginEvent;
    static inline std::function<void(const std::string&)> LoginEvent2;
    static inline std::function<void(const std::string&)> LogoutEvent;
    static inline std::function<void(const std::vector<std::string>&)> FromJSCallbackEvent;

    /// When it is not empty, Initialize puts it in place of the settings' query URLs.
    static inline std::string queryUrlOverride;
    /// When it is not empty, Initialize puts it in place of the settings' report address, so that a development
    /// server on a port of its own choosing takes the profile window's reports.
    static inline std::string reportUrlOverride;
};

}  // namespace Lightfoot
