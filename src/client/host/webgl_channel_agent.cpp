/*
 * Holds the platform settings for the running client and derives from them the channel, the query
 * URLs and the login path. Initialize must run first: it copies the settings asset, applies the
 * overrides, installs the request rules and registers OnNavigaCallBack with the SDK handler. Query
 * URLs are put together from stored fallbacks and a base, then filled with channel and device
 * values. Login and Logout go out through the handler when an SDK is needed, and OnNavigaCallBack
 * turns the page's reports into events.
 */
#include "client/host/webgl_channel_agent.h"

#include "base/digest.h"
#include "base/log.h"
#include "base/strings.h"
#include "client/host/android/channel_agent.h"
#include "client/host/android/host_tools.h"
#include "client/host/page/qx_sdk_manager_handler.h"
#include "client/host/request_rules.h"
#include "client/host/webgl_player_prefs.h"
#include "client/shell/io/util_vellum.h"
#include "client/shell/json/json_element.h"
#include "client/shell/json/json_util.h"
#include "client/shell/system_infos.h"
#include "engine/platform/application.h"

namespace Lightfoot {
namespace {

using QXSDK::QXSDKManagerHandler;

// A copy, because a restart unloads the asset while services still ask for its values.
PlatformValues platSetting;
// Tells whether the values came from the asset; platSetting holds defaults, with any overrides
// applied, when it did not.
bool hasPlatSetting = false;
std::string queryChannelId;

/// The fallback URLs and then the channel's. An audit template is told from a plain URL by its "?".
std::vector<std::string> GetInitUrls(bool isAudit) {
    const std::string stored = WebGLPlayerPrefs::GetString(WebGLChannelAgent::GetFallbackUrlSaveKey());
    // An override beats the host even when an SDK is needed, because Initialize has already put it
    // into platSetting.queryUrl.
    const bool asksHost = platSetting.needSDK && WebGLChannelAgent::queryUrlOverride.empty();
    const std::string base = asksHost ? Korbelt::ChannelAgent::GetInitUrl().value_or("") : platSetting.queryUrl;
    // Stored fallbacks come first: a stored "a,b" and a base "c" give a, b, c in that order.
    const std::string all = stored.empty() ? base : stored + "," + base;
    std::vector<std::string> urls;
    for (const std::string_view url : Split(all, ',')) {
        if (Contains(url, "?") == isAudit) {
            urls.emplace_back(url);
        }
    }
    return urls;
}

std::string QueryUrlFormat(std::string url) {
    const std::string os = WebGLChannelAgent::GetOSStr();
    const std::string plat = WebGLChannelAgent::GetChannelID();
    const std::string pkg = WebGLChannelAgent::GetPkg();
    const std::string data = WebGLChannelAgent::GetSdkConfigData();
    const std::string device = Korbelt::DeviceTool::GetDeviceID().value_or("");
    // A plain URL gets a fixed query appended. One with a "?" is a template:
    // "q?p={{plat}}&s={{speed}}" with the channel "x" becomes "q?p=x&s=", as speed and asset are
    // filled with nothing.
    if (!Contains(url, "?")) {
        return Format("{0}?os={1}&plat={2}&pkg={3}&data={4}&device={5}", url, os, plat, pkg, data, device);
    }
    const std::pair<std::string_view, std::string_view> placeholders[] = {
        {"{{plat}}", plat}, {"{{pkg}}", pkg},  {"{{asset}}", ""},  {"{{device}}", device},
        {"{{os}}", os},     {"{{speed}}", ""}, {"{{data}}", data},
    };
    for (const auto& [placeholder, value] : placeholders) {
        url = Replace(url, placeholder, value);
    }
    return url;
}

/// Takes a copy, since the callback may replace itself.
template <class Argument>
void Raise(std::function<void(const Argument&)> callback, const std::type_identity_t<Argument>& argument) {
    // An event without a callback is skipped. The argument's type is deduced from the callback
    // alone, so a literal may be passed where the callback takes a std::string.
    if (callback) {
        callback(argument);
    }
}

}  // namespace

void WebGLChannelAgent::Initialize() {
    const Handle<WebGLPlatSetting> asset = WebGLPlatSetting::Load();
    hasPlatSetting = static_cast<bool>(asset);
    platSetting = asset ? asset->values : PlatformValues();
    // A channel set by SetQueryChannelID does not outlive a new Initialize.
    queryChannelId.clear();
    if (!queryUrlOverride.empty()) {
        platSetting.queryUrl = queryUrlOverride;
    }
    if (!reportUrlOverride.empty()) {
        platSetting.reportUrl = reportUrlOverride;
    }
    // Installed ahead of the early return below, so the rules apply even when the settings asset
    // is missing.
    RequestRules::Install(platSetting.isAllowPlainHttp);
    // At least 1 MiB, so a setting of 0 gives 1048576 bytes. Widened to 64 bits before the shift,
    // since 4096 MiB would no longer fit an int.
    UtilVellum::SetMaxAnswerBytes(int64_t{std::max(platSetting.maxScriptDownloadMiB, 1)} << 20);
    if (!hasPlatSetting) {
        Log::Error("[WebGLChannelAgent] Error! 没有找到WebGLPlatSetting");
        return;
    }
    Log::Info("[WebGLChannelAgent] Initialize Scucess! {0}", platSetting.GetInfo());
    // Comes after the settings are in place, because the handler registers only when they ask for
    // an SDK. On a later Initialize the handler keeps the first registration, which is the same
    // function.
    QXSDKManagerHandler::Instance()->SetNavigaCallBack(OnNavigaCallBack);
    if (platSetting.queryUrl.starts_with("http://192.168.")) {
        Log::Info("[WebGLChannelAgent] 注意：当前处于内网");
        SystemInfos::SetIsInsideNetWork(true);
    }
}

bool WebGLChannelAgent::HasPlatSetting() {
    return hasPlatSetting;
}

// Gives the live copy, not the asset: a change through the reference lasts until the next
// Initialize.
PlatformValues& WebGLChannelAgent::GetPlatSetting() {
    return platSetting;
}

bool WebGLChannelAgent::IsApp() {
    return GetPlatType() == WebGLPlatType::Android || GetPlatType() == WebGLPlatType::IOS || IsWindows();
}

bool WebGLChannelAgent::IsQQ() {
    return QXSDKManagerHandler::Instance()->IsQQ();
}

bool WebGLChannelAgent::IsOpenProfile() {
    // The stored value 1 switches profiling on for this device even when the settings leave it
    // off.
    return platSetting.useProfile || WebGLPlayerPrefs::GetInt("openprofile_v2") == 1;
}

std::string WebGLChannelAgent::GetChannelID() {
    if (!queryChannelId.empty()) {
        return queryChannelId;
    }
    return NeedSDK() ? Korbelt::ChannelAgent::GetChannelID().value_or("") : platSetting.channelId;
}

void WebGLChannelAgent::SetQueryChannelID(std::string channelId) {
    queryChannelId = std::move(channelId);
}

std::string WebGLChannelAgent::GetPkg() {
    return NeedSDK() ? Application::GetVersion() : "";
}

std::string WebGLChannelAgent::GetSdkConfigData() {
    return NeedSDK() ? ToBase64(AsBytes(Korbelt::ChannelAgent::GetInitData().value_or(""))) : "";
}

std::vector<std::string> WebGLChannelAgent::GetQueryUrls() {
    std::vector<std::string> urls = GetInitUrls(false);
    std::ranges::transform(urls, urls.begin(), QueryUrlFormat);
    return urls;
}

std::string WebGLChannelAgent::GetAuditQueryUrl() {
    const std::vector<std::string> urls = GetInitUrls(true);
    // Only the first template is used; without one the answer is empty.
    return urls.empty() ? "" : QueryUrlFormat(urls.front());
}

// Null keeps the stored list, while an empty array replaces it with an empty text.
void WebGLChannelAgent::SaveFallbackUrl(const JsonArray* urls) {
    if (!urls) {
        return;
    }
    std::vector<std::string> texts;
    for (const auto& url : *urls) {
        // Drops backslashes, so "a\/b" is stored as "a/b". The list is joined by commas because
        // GetInitUrls splits it there, so a URL must not contain one.
        texts.push_back(Replace(url->ToString(), "\\", ""));
    }
    WebGLPlayerPrefs::SetString(GetFallbackUrlSaveKey(), Join(texts, ","));
}

std::string WebGLChannelAgent::GetFallbackUrlSaveKey() {
    // The key contains the channel, so each channel has its own list, and SetQueryChannelID also
    // changes which list is read and written.
    return "WebGLChannelAgent_QueryFallbackUrls" + GetChannelID();
}

void WebGLChannelAgent::SetTargetFramerate(int fps) {
    Log::Info("[WebGLChannelAgent] SetTargetFramerate {0}", fps);
    if (!IsWeixin()) {
        Application::SetTargetFrameRate(fps);
    }
}

float WebGLChannelAgent::GetDefaultPixelRatio() {
    constexpr std::string_view kKey = "QualityData.default_pixel_ratio";
    static float defaultPixelRatio = 0;
    // 0 stands for "not set": it is read from the preferences again on each call, while any other
    // value is kept until the process ends.
    if (defaultPixelRatio != 0) {
        return defaultPixelRatio;
    }
    if (WebGLPlayerPrefs::HasKey(kKey)) {
        defaultPixelRatio = WebGLPlayerPrefs::GetFloat(kKey);
    } else {
        WebGLPlayerPrefs::SetFloat(kKey, 0);
    }
    return defaultPixelRatio;
}

void WebGLChannelAgent::SetDevicePixelRatio(float ratio) {
    Log::Info("[WebGLChannelAgent] SetDevicePixelRatio {0}", ratio);
    SystemInfos::SetDevicePixelRatio(ratio);
}

void WebGLChannelAgent::SetDiskCacheMode(int mode, float interval, int, int) {
    Log::Info("[WebGLChannelAgent] SetDiskCacheMode {0}, {1}", mode, interval);
}

std::string WebGLChannelAgent::GetUserDataPath() {
    return Application::GetPersistentRoot();
}

void WebGLChannelAgent::Login(std::string_view userInfo) {
    if (NeedSDK()) {
        // Sent without a callback; the result arrives as a navigation report, and OnNavigaCallBack
        // raises the event. Without an SDK the event is raised before Login returns.
        QXSDKManagerHandler::Instance()->PostFunMessage("call_login", userInfo, nullptr);
    } else {
        Raise(LoginEvent, "{error: \"Interface is invalid at editor mode\"}");
    }
}

void WebGLChannelAgent::Logout(std::string_view userInfo) {
    if (NeedSDK()) {
        QXSDKManagerHandler::Instance()->PostFunMessage("call_logout", userInfo, nullptr);
    } else {
        Raise(LogoutEvent, "");
    }
}

void WebGLChannelAgent::OnNavigaCallBack(std::string_view text) {
    // A text that gives no list of strings counts as an empty list and ends in the error below.
    const std::vector<std::string> elements = JsonUtil::FromJson(text).value_or(std::vector<std::string>());
    const std::string_view name = elements.empty() ? std::string_view() : elements.front();
    const bool isLogin = name == "LoginCallBack" || name == "LoginCallBack2";
    // A login result holds the player's credentials.
    Log::Info("SDK OnNavigaCallBack:{0}", isLogin ? name : text);

    const bool isNamed = isLogin || name == "logoutCallBack";
    // Named reports carry their payload in the second element, so they need two; others need only
    // a name. ["LoginCallBack","p"] raises LoginEvent with "p", while ["share","ok"] passes both
    // elements to FromJSCallbackEvent.
    if (elements.size() < (isNamed ? 2 : 1)) {
        Log::Error("[WebGLChannelAgent] OnNavigaCallBack, an element is missing: {0}", text);
    } else if (!isNamed) {
        Raise(FromJSCallbackEvent, elements);
    } else if (!isLogin) {
        Raise(LogoutEvent, elements[1]);
    } else {
        Raise(name == "LoginCallBack" ? LoginEvent : LoginEvent2, elements[1]);
    }
}

}  // namespace Lightfoot
