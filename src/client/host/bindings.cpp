/*
 * Makes the host's facilities callable from scripts by registering them under script names in a
 * ScriptRegistry. BindHost is the entry and runs one function for each group; the groups share
 * nothing but the registry. Within a group, a chain of calls names an entry, gives the C++
 * function or variable behind it, and follows it with the text that describes it. The work itself
 * stays in the bound classes, apart from one small adapter that turns a struct into separate
 * values. Two families meet here: the WebGL classes and the page SDK, and the Korbelt classes that
 * pass calls on to a host application.
 */
#include "client/host/bindings.h"

#include "client/host/android/channel_agent.h"
#include "client/host/android/host_audio.h"
#include "client/host/page/qx_sdk_manager_handler.h"
#include "client/host/webgl_channel_agent.h"
#include "client/host/webgl_device.h"
#include "client/host/webgl_player_prefs.h"
#include "client/shell/json/json_element.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

using namespace Korbelt;

// The four events of this class are fields that hold one function or nil, so a script that assigns
// its own replaces the one that was there. They differ in this from the events in BindChannelSdk,
// which are registered with StaticEvent. The host's messages reach them through OnNavigaCallBack,
// which picks the event by the first text of the array, and Login and Logout raise them directly
// when there is no host SDK. A script should therefore assign LoginEvent before it calls Login,
// because the answer can come before Login returns.
void BindChannel(ScriptRegistry& registry) {
    using Agent = WebGLChannelAgent;
    // No enumerators are listed, so a script sees what the enum type itself provides; a change to
    // WebGLPlatType reaches scripts without a change here.
    registry.Enum<WebGLPlatType>("WebGLPlatType")
        .Describe("Which host the client runs in, as the package's platform settings name it.");
    // The quoted names are what scripts use, and nothing ties them to the C++ names beside them:
    // after renaming a C++ function, keep the quoted name or change the scripts with it. A
    // Describe belongs to the entry just before it, so a new entry goes after the Describe of the
    // previous one; put between the two, it would take over the other's text. Functions are bound
    // by address, so adding an overload to one of them makes its line ambiguous until a cast picks
    // the one that is meant.
    registry.StaticClass("WebGLChannelAgent")
        .Describe("Which host and channel the client runs in, the start-up query's URLs and the host's login.")
        .Field("LoginEvent", &Agent::LoginEvent)
        .Describe("a function called with the host's answer to Login, a JSON text, or nil.")
        .Field("LoginEvent2", &Agent::LoginEvent2)
        .Describe("a function called with the answer to the host's second kind of login, or nil.")
        .Field("LogoutEvent", &Agent::LogoutEvent)
        .Describe("a function called with the host's answer to Logout, or nil.")
        .Field("FromJSCallbackEvent", &Agent::FromJSCallbackEvent)
        .Describe("a function called with the texts of any other message that the host sends, or nil.")
        .Static("GetPlatType", &Agent::GetPlatType)
        .Describe("the host, from the package's platform settings.")
        .Static("IsWeb", &Agent::IsWeb)
        .Describe("whether it runs in a web page.")
        .Static("IsWeixin", &Agent::IsWeixin)
        .Describe("whether it runs in the WeChat mini-game host.")
        .Static("IsWindows", &Agent::IsWindows)
        .Describe("whether it runs as a Windows application.")
        .Static("IsHwQuick", &Agent::IsHwQuick)
        .Describe("whether it runs as a Huawei quick game.")
        .Static("IsByteGame", &Agent::IsByteGame)
        .Describe("whether it runs in the ByteDance mini-game host.")
        .Static("IsOPPO", &Agent::IsOPPO)
        .Describe("whether it runs as an OPPO quick game.")
        .Static("IsVIVO", &Agent::IsVIVO)
        .Describe("whether it runs as a VIVO quick game.")
        .Static("IsXIAOMI", &Agent::IsXIAOMI)
        .Describe("whether it runs as a Xiaomi quick game.")
        .Static("IsMgc", &Agent::IsMgc)
        .Describe("whether it runs in the MGC mini-game host.")
        .Static("IsAlipay", &Agent::IsAlipay)
        .Describe("whether it runs in the Alipay mini-game host.")
        .Static("IsApp", &Agent::IsApp)
        .Describe("whether it runs as an Android, iOS or Windows application.")
        .Static("IsQQ", &Agent::IsQQ)
        .Describe("whether the page host reports that it runs inside QQ.")
        .Static("NeedSDK", &Agent::NeedSDK)
        .Describe("whether a host application or a host's SDK supplies the channel's data.")
        .Static("IsOpenProfile", &Agent::IsOpenProfile)
        .Describe("whether the profile window is on, by the settings or by the stored \"openprofile_v2\" set to 1.")
        .Static("GetChannelID", &Agent::GetChannelID)
        .Describe("the channel: the query answer's once there is one, else the host SDK's, else the settings'.")
        .Static("GetPkg", &Agent::GetPkg)
        .Describe("the application's version where a host SDK is used, else the empty text.")
        .Static("GetSdkConfigData", &Agent::GetSdkConfigData)
        .Describe("the host SDK's start-up data in base 64 where a host SDK is used, else the empty text.")
        .Static("GetOSStr", &Agent::GetOSStr)
        .Describe("the operating system's name sent with the query: always \"android\".")
        .Static("GetQueryUrls", &Agent::GetQueryUrls)
        .Describe(
            "the start-up query's URLs, stored fallbacks first, each with the channel, package, data and device filled "
            "in.")
        .Static("GetAuditQueryUrl", &Agent::GetAuditQueryUrl)
        .Describe("the audit query URL, filled in like the others, or the empty text when none has a \"?\".")
        .Static("GetFallbackUrlSaveKey", &Agent::GetFallbackUrlSaveKey)
        .Describe("the stored setting under which the fallback query URLs of this channel are kept.")
        .Static("SetTargetFramerate", &Agent::SetTargetFramerate)
        .Describe("sets the frames per second to aim at; ignored in the WeChat host.")
        .Static("GetDevicePixelRatio", &Agent::GetDevicePixelRatio)
        .Describe("the host's device pixel ratio; 0, which means none is known.")
        .Static("GetDefaultPixelRatio", &Agent::GetDefaultPixelRatio)
        .Describe("the pixel ratio stored under \"QualityData.default_pixel_ratio\", or 0 when none is stored.")
        .Static("SetDevicePixelRatio", &Agent::SetDevicePixelRatio)
        .Describe("sets the pixel ratio that the render pipeline draws at.")
        .Static("SetDiskCacheMode", &Agent::SetDiskCacheMode)
        .Describe("only logs the disk-cache mode and interval asked for; no host here keeps a disk cache of its own.")
        .Static("GetUserDataPath", &Agent::GetUserDataPath)
        .Describe("the persistent folder where the client keeps its files.")
        .Static("OnNavigaCallBack", &Agent::OnNavigaCallBack)
        .Describe(
            "takes a JSON array of texts from the host and raises LoginEvent, LoginEvent2, LogoutEvent or "
            "FromJSCallbackEvent by its first text.")
        .Static("Login", &Agent::Login)
        .Describe(
            "asks the host SDK to log in with the JSON text given; without one, raises LoginEvent at once with an "
            "error.")
        .Static("Logout", &Agent::Logout)
        .Describe("asks the host SDK to log out; without one, raises LogoutEvent at once with the empty text.");
}

// Unpacks the SafeArea struct for scripts, which get three results in a row instead of an object;
// SafeArea itself is not registered here. The rectangle counts from the bottom of the screen,
// while DeviceTool::GetScreenSafeAreaFix counts from the top. On a screen 2340 high with a notch
// of 80 at the top, the free part of 2260 starts at 80 when measured from the top, and at 2340 -
// 80 - 2260 = 0 when measured from the bottom.
std::tuple<Rect, int, int> GetScreenSafeArea() {
    // Asked once and kept, so that the rectangle and the screen's size come from the same reading.
    const SafeArea safe = WebGLDevice::GetScreenSafeArea();
    // The order is part of the script interface: a script takes the results by position, and
    // swapping width and height would still compile, as both are int.
    return {safe.area, safe.resolutionWidth, safe.resolutionHeight};
}

// GetScreenSafeArea is bound without a class name on purpose: it means the adapter above. Binding
// WebGLDevice::GetScreenSafeArea in its place would hand scripts a SafeArea, for which nothing is
// registered here.
void BindDevice(ScriptRegistry& registry) {
    // The platform field holds the host's own spelling, so a script that compares it with a fixed
    // text is tied to one host; the yes-or-no questions below it hide that difference. They
    // overlap rather than exclude one another: on a phone's web page under iOS, IsWeb, IsMobileWeb
    // and IsIosWeb all hold, so a script that branches on them has to test the narrowest first.
    registry.StaticClass("WebGLDevice")
        .Describe("What kind of device the client runs on within its host, and the screen's safe area.")
        .Field("platform", &WebGLDevice::platform)
        .Describe(
            "the host's name for the platform, such as \"pcWeb\", \"ios\" or \"android\"; each host spells it its own "
            "way.")
        .Static("IsInitialized", &WebGLDevice::IsInitialized)
        .Describe("whether the device has been classified yet.")
        .Static("IsWeb", &WebGLDevice::IsWeb)
        .Describe("whether it runs in a web page on a phone or a computer.")
        .Static("IsMobileWeb", &WebGLDevice::IsMobileWeb)
        .Describe("whether it runs in a web page on a phone.")
        .Static("IsIosWeb", &WebGLDevice::IsIosWeb)
        .Describe("whether it runs in a web page on iOS.")
        .Static("IsAndroidWeb", &WebGLDevice::IsAndroidWeb)
        .Describe("whether it runs in a web page on Android.")
        .Static("IsPCWeb", &WebGLDevice::IsPCWeb)
        .Describe("whether it runs in a web page on a computer.")
        .Static("IsIosWx", &WebGLDevice::IsIosWx)
        .Describe("whether it runs in the WeChat host on iOS.")
        .Static("IsAndroidWx", &WebGLDevice::IsAndroidWx)
        .Describe("whether it runs in the WeChat host on Android.")
        .Static("IsWindowsWx", &WebGLDevice::IsWindowsWx)
        .Describe("whether it runs in the WeChat host on Windows.")
        .Static("IsIosByteGame", &WebGLDevice::IsIosByteGame)
        .Describe("whether it runs in the ByteDance host on iOS.")
        .Static("IsAndroidByteGame", &WebGLDevice::IsAndroidByteGame)
        .Describe("whether it runs in the ByteDance host on Android.")
        .Static("IsIosMgc", &WebGLDevice::IsIosMgc)
        .Describe("whether it runs in the MGC host on iOS.")
        .Static("IsAndroidMgc", &WebGLDevice::IsAndroidMgc)
        .Describe("whether it runs in the MGC host on Android.")
        .Static("IsIosAlipay", &WebGLDevice::IsIosAlipay)
        .Describe("whether it runs in the Alipay host on iOS; logs an error while the platform is still unknown.")
        .Static("IsAndroidAlipay", &WebGLDevice::IsAndroidAlipay)
        .Describe("whether it runs in the Alipay host on Android; logs an error while the platform is still unknown.")
        .Static("IsUseDXT", &WebGLDevice::IsUseDXT)
        .Describe("whether textures come compressed as DXT, which is so in the WeChat host on Windows alone.")
        .Static("IsLowMem", &WebGLDevice::IsLowMem)
        .Describe("whether the device counts as low on memory.")
        .Static("GetDeviceModel", &WebGLDevice::GetDeviceModel)
        .Describe("the device's model name, or the empty text.")
        .Static("GetDeviceSystem", &WebGLDevice::GetDeviceSystem)
        .Describe("the operating system's name and version, or the empty text.")
        .Static("GetScreenSafeArea", &GetScreenSafeArea)
        .Describe(
            "the safe area as a rectangle in pixels measured from the bottom, then the screen's width and height in "
            "pixels.")
        .Static("SaveFile", &WebGLDevice::SaveFile)
        .Describe(
            "writes a text to a file of the data folder, by a relative path or an absolute one that lies there; a path "
            "elsewhere, a link leading there included, or a failed write, logs an error.");
}

// The values after the three getters stand in for an argument that the script leaves out. They
// have to be given here because a function's address carries no default arguments. With nothing
// stored under "volume", GetInt("volume") gives 0 and GetInt("volume", 7) gives 7. A stored 0
// looks the same as a missing key with the default 0, so a script that must tell them apart asks
// HasKey.
void BindPlayerPrefs(ScriptRegistry& registry) {
    // The two totals are bound as variables, not through a function, so a script reads their
    // current values at each access. Save returns before the settings are written, so its return
    // is no sign that they have reached the host's storage.
    registry.StaticClass("WebGLPlayerPrefs")
        .Describe(
            "The client's stored settings, as its host allows: a web page stores nothing and answers the defaults.")
        .Field("totalTimes", &WebGLPlayerPrefs::totalTimes)
        .Describe("for the profiler: the calls made so far.")
        .Field("totalSize", &WebGLPlayerPrefs::totalSize)
        .Describe("for the profiler: the bytes of numbers and UTF-16 units of texts that have passed so far.")
        .Static("GetInt", &WebGLPlayerPrefs::GetInt, 0)
        .Describe("the whole number stored under a key, or the default given (0).")
        .Static("GetFloat", &WebGLPlayerPrefs::GetFloat, 0.0f)
        .Describe("the number stored under a key, or the default given (0).")
        .Static("GetString", &WebGLPlayerPrefs::GetString, "")
        .Describe("the text stored under a key, or the default given (the empty text).")
        .Static("SetInt", &WebGLPlayerPrefs::SetInt)
        .Describe("stores a whole number under a key.")
        .Static("SetFloat", &WebGLPlayerPrefs::SetFloat)
        .Describe("stores a number under a key.")
        .Static("SetString", &WebGLPlayerPrefs::SetString)
        .Describe("stores a text under a key.")
        .Static("HasKey", &WebGLPlayerPrefs::HasKey)
        .Describe("whether anything is stored under a key.")
        .Static("DeleteKey", &WebGLPlayerPrefs::DeleteKey)
        .Describe("removes what is stored under a key.")
        .Static("Save", &WebGLPlayerPrefs::Save)
        .Describe("hands the stored settings to be written where the host keeps them, and returns at once.");
}

// These are methods of an object, unlike the static functions of the other groups: a script first
// reads Instance and then calls on what it gets. No constructor is registered, so a script has no
// way here to make a second handler beside that one.
void BindPageSdk(ScriptRegistry& registry) {
    using Handler = QXSDK::QXSDKManagerHandler;
    // Behaviour is given as the base class, so the registry knows of the relation as well as of
    // the type. The names follow the C++ methods letter for letter, which is why copyToClipboard
    // starts with a small letter; a script has to write it that way. SetQueryData and
    // PostFunMessage do nothing when the settings ask for no SDK, so a script must not wait for an
    // answer to PostFunMessage in that case.
    registry.Class<Handler, Behaviour>("QXSDK.QXSDKManagerHandler")
        .Describe("The page host's bridge: the query data and the messages between the client and the web page.")
        .StaticProperty("Instance", &Handler::Instance)
        .Describe("the one handler, made on first use.")
        .Method("SetQueryData", &Handler::SetQueryData)
        .Describe("hands the query's answer to the page's SDK; does nothing unless the settings ask for an SDK.")
        .Method("PostFunMessage", &Handler::PostFunMessage)
        .Describe(
            "sends a call of a name and an argument to the page's SDK, whose answer, if a function is given, comes to "
            "it; does nothing unless the settings ask for an SDK.")
        .Method("GetSdkConfig", &Handler::GetSdkConfig)
        .Describe(
            "the page SDK's settings as a JSON object, read once; nil, with an error logged, while the page gives none "
            "or no JSON object.")
        .Method("GetSdkConfigJsonStr", &Handler::GetSdkConfigJsonStr)
        .Describe("the page SDK's settings as the page gives them, unparsed.")
        .Method("copyToClipboard", &Handler::copyToClipboard)
        .Describe(
            "asks the page to put a text on the clipboard and calls back with its answer; dropped while an earlier one "
            "waits.")
        .Method("OpenWebView", &Handler::OpenWebView)
        .Describe("asks the page to open a web view at the URL.");
}

// Registers the record of a role first, then the functions that report on it. A script makes a
// record, fills in its fields and passes it on with a payment or a report. Fields that it leaves
// alone stay 0 or empty, so those marked as for a payment can be left out of the other reports.
void BindChannelSdk(ScriptRegistry& registry) {
    // This is the one type in these groups with a constructor, because scripts have to make the
    // record themselves. The type of each field comes from the C++ member: RoleID and RoleLevel
    // are numbers, while UserID, Ratio and RoleCapability are texts even where they hold digits.
    // CreateTime is a number here and becomes text only on its way to the host, so 1700000000 is
    // sent as "1700000000".
    registry.Class<ChannelUserInfo>("Korbelt.ChannelUserInfo")
        .Describe(
            "What the host SDK is told of the player's role when it enters a zone, creates a role, pays or levels up.")
        .Constructor<>()
        .Describe("a new record with every number 0 and every text empty.")
        .Field("ZoneID", &ChannelUserInfo::ZoneID)
        .Describe("the zone's number.")
        .Field("ZoneName", &ChannelUserInfo::ZoneName)
        .Describe("the zone's name.")
        .Field("RoleID", &ChannelUserInfo::RoleID)
        .Describe("the role's number.")
        .Field("RoleName", &ChannelUserInfo::RoleName)
        .Describe("the role's name.")
        .Field("RoleLevel", &ChannelUserInfo::RoleLevel)
        .Describe("the role's level.")
        .Field("Currency", &ChannelUserInfo::Currency)
        .Describe("the role's game currency.")
        .Field("Diamond", &ChannelUserInfo::Diamond)
        .Describe("the role's paid currency.")
        .Field("VIP", &ChannelUserInfo::VIP)
        .Describe("the role's VIP level.")
        .Field("GuildName", &ChannelUserInfo::GuildName)
        .Describe("the role's guild's name.")
        .Field("UserID", &ChannelUserInfo::UserID)
        .Describe("the player's account, as text.")
        .Field("CreateTime", &ChannelUserInfo::CreateTime)
        .Describe("when the role was created, as a number that the host is sent as decimal text.")
        .Field("ProductName", &ChannelUserInfo::ProductName)
        .Describe("for a payment: the product's name.")
        .Field("ProductDesc", &ChannelUserInfo::ProductDesc)
        .Describe("for a payment: the product's description.")
        .Field("Ratio", &ChannelUserInfo::Ratio)
        .Describe("for a payment: the exchange ratio, as text.")
        .Field("RoleCapability", &ChannelUserInfo::RoleCapability)
        .Describe("the role's fighting strength, as text.");

    // Requests and answers are separate. Initialize, Login, Reserve and Logout only ask, and the
    // outcome comes later through the event of the matching name, so a script should attach its
    // function before it asks. ExitEvent has no request, as it starts with the host, and Pay and
    // the reports have no event here that answers them. The events are members of
    // ChannelAgentEvent in C++ but appear to scripts under ChannelAgent. The four getters give nil
    // without a host application, which a script has to check before it uses the result, for
    // example before splitting GetInitUrl at its commas.
    registry.StaticClass("Korbelt.ChannelAgent")
        .Describe("The channel SDK of a host application: start-up data, login, payment and role reports.")
        .Static("GetChannelID", &ChannelAgent::GetChannelID)
        .Describe(
            "the channel's number from the host application, or nil without one; a failure of the host raises an "
            "error.")
        .Static("GetAgentID", &ChannelAgent::GetAgentID)
        .Describe("the agent's number from the host application, or nil without one.")
        .Static("GetInitUrl", &ChannelAgent::GetInitUrl)
        .Describe("the start-up query URLs that the host application gives, joined by commas, or nil without one.")
        .Static("GetInitData", &ChannelAgent::GetInitData)
        .Describe("the start-up data that the host application gives, or nil without one.")
        .Static("Initialize", &ChannelAgent::Initialize)
        .Describe("asks the host application to start its SDK; InitializedEvent follows.")
        .Static("Login", &ChannelAgent::Login)
        .Describe("asks the host application to log in; LoginEvent follows.")
        .Static("Reserve", &ChannelAgent::Reserve)
        .Describe("hands the host application a reservation's text; ReserveEvent follows.")
        .Static("Logout", &ChannelAgent::Logout)
        .Describe("asks the host application to log out; LogoutEvent follows.")
        .Static("Pay", &ChannelAgent::Pay)
        .Describe("asks the host application to pay an order of a product and an amount for the role.")
        .Static("ReportEnterZone", &ChannelAgent::ReportEnterZone)
        .Describe("tells the host application that the role entered a zone.")
        .Static("ReportCreateRole", &ChannelAgent::ReportCreateRole)
        .Describe("tells the host application that the role was created.")
        .Static("ReportLoginRole", &ChannelAgent::ReportLoginRole)
        .Describe("tells the host application that the role logged in.")
        .Static("ReportLogoutRole", &ChannelAgent::ReportLogoutRole)
        .Describe("tells the host application that the role logged out.")
        .Static("ReportLevelUp", &ChannelAgent::ReportLevelUp)
        .Describe("tells the host application that the role rose a level.")
        .StaticEvent("InitializedEvent", &ChannelAgentEvent::InitializedEvent)
        .Describe("raised when the host application's SDK has started.")
        .StaticEvent("LoginEvent", &ChannelAgentEvent::LoginEvent)
        .Describe("raised with the host application's answer to a login.")
        .StaticEvent("ReserveEvent", &ChannelAgentEvent::ReserveEvent)
        .Describe("raised with the host application's answer to a reservation.")
        .StaticEvent("LogoutEvent", &ChannelAgentEvent::LogoutEvent)
        .Describe("raised when the host application has logged out.")
        .StaticEvent("ExitEvent", &ChannelAgentEvent::ExitEvent)
        .Describe("raised when the host application asks the game to quit.");
}

// The functions bound here pass straight to the host application, and a failure there leaves them
// as a HostException. DeviceTool::GetScreenSafeAreaFix is the one public function of these tools
// that is not bound; scripts get the safe area from WebGLDevice instead, measured from the other
// edge.
void BindHostTools(ScriptRegistry& registry) {
    registry.StaticClass("Korbelt.ClipboardTool")
        .Describe("The system clipboard.")
        .Static("CopyTextToClipboard", &ClipboardTool::CopyTextToClipboard)
        .Describe("puts a text on the clipboard.")
        .Static("GetTextClipboard", &ClipboardTool::GetTextClipboard)
        .Describe("the clipboard's text, or nil when there is none.");
    // The brightness goes to the host as the script gives it, with no clamping on the way, so
    // keeping it between 0 and 1 is up to the caller. UpdateApk's true says that the host takes
    // the update on, not that the package has been installed.
    registry.StaticClass("Korbelt.DeviceTool")
        .Describe("What the host application tells of the device, and what it can do to it.")
        .Static("GetDeviceID", &DeviceTool::GetDeviceID)
        .Describe("the device's identifier, or nil when the host does not tell.")
        .Static("GetNetworkAccessibility", &DeviceTool::GetNetworkAccessibility)
        .Describe("whether the network can be reached.")
        .Static("IsEmulator", &DeviceTool::IsEmulator)
        .Describe("whether the device is an emulator.")
        .Static("Quit", &DeviceTool::Quit)
        .Describe("ends the application.")
        .Static("SetScreenBrightness", &DeviceTool::SetScreenBrightness)
        .Describe("sets the screen's brightness, from 0 to 1.")
        .Static("GetScreenBrightness", &DeviceTool::GetScreenBrightness)
        .Describe("the screen's brightness, from 0 to 1.")
        .Static("UpdateApk", &DeviceTool::UpdateApk)
        .Describe("hands the JSON of a package update to the host application, and whether it deals with it.")
        .Static("OpenWebView", &DeviceTool::OpenWebView)
        .Describe("asks the host application to show a web page at a URL, of a kind and with a title.");
    // Both functions return nothing, and the result comes through the callback, so a script must
    // not expect the files to exist when the call returns. The order of the sizes is the order of
    // the paths: PickFromPhoto(1024, 128, f) asks for a pick size of 1024 and a scaled size of
    // 128, and f gets the picked file's path first and the scaled one's second. Without a
    // function, the pick still takes place and its answer is dropped.
    registry.StaticClass("Korbelt.ImagePicker")
        .Describe("Asks the host application for a picture.")
        .Static("PickFromCamera", &ImagePicker::PickFromCamera)
        .Describe(
            "asks the host application for a picture from the camera, at a size and a scaled size; calls back with "
            "both files' paths, or nil.")
        .Static("PickFromPhoto", &ImagePicker::PickFromPhoto)
        .Describe(
            "asks the host application for a picture from the album, at a size and a scaled size; calls back with both "
            "files' paths, or nil.");
    // The function runs once inside the call that sets it, so whatever it uses must be ready by
    // then. If the host has not reported yet, that first call brings the state 0 and an empty
    // text, which a script should not take for a real report. There is one listener for the whole
    // process: a second script that sets its own silences the first.
    registry.StaticClass("Korbelt.NetWorkState")
        .Describe("Tells a script when the network connection changes.")
        .Static("SetNetWorkStateListener", &NetWorkState::SetNetWorkStateListener)
        .Describe(
            "replaces the function called with the state and a message when the network connection changes, and calls "
            "it at once with the last known state.");
    // Not the same as DeviceTool.OpenWebView, although both show a page: this one calls the host's
    // GameWebView class and takes a URL alone, while the other goes to the host's DeviceTool class
    // with a kind and a title as well.
    registry.StaticClass("Korbelt.WebView")
        .Describe("Shows a web page in the host application.")
        .Static("Open", &WebView::Open)
        .Describe("asks the host application to show a web page at a URL.");
    // The enum is registered apart from its class, and the dots in the quoted name place it below
    // LocalNotification for scripts. Its values also serve as indexes into the table of intervals
    // in the host tools, so a unit added or moved in the enum needs the same change there. The
    // units are fixed lengths, not calendar steps: twelve Months make 360 days, five short of a
    // Year.
    registry.Enum<LocalNotification::CalendarUnit>("Korbelt.LocalNotification.CalendarUnit")
        .Describe("The unit of time after which a repeating notification is sent again; Quarter is that of an hour.");
    // The number is chosen by the script and is what CancelAllNotifications goes by, so a script
    // has to know the highest one it has used: after sending 1, 2 and 7 it passes 7, since passing
    // 2 would leave the last one waiting. A repeating notification takes a unit, not a count of
    // milliseconds; a value outside the enum would reach the host as an interval of 0.
    registry.StaticClass("Korbelt.LocalNotification")
        .Describe("Notifications that the host application sends at a later time.")
        .Static("SendNotification", &LocalNotification::SendNotification)
        .Describe(
            "asks the host application to send a notification of a number, a title and a message at a time given in "
            "milliseconds.")
        .Static("SendRepeatingNotification", &LocalNotification::SendRepeatingNotification)
        .Describe("asks the host application to send a notification again and again, each unit of time.")
        .Static("CancelAllNotifications", &LocalNotification::CancelAllNotifications)
        .Describe("asks the host application to withdraw the waiting notifications, numbered up to the one given.");
}

// The host does not tell which request it is answering, so when two requests of a kind overlap,
// the answer goes to the later one. A script should wait for a callback before it asks again, or
// it may take one message's end for another's.
void BindHostAudio(ScriptRegistry& registry) {
    // The callbacks of this class share one shape, a flag and two texts, whose meaning depends on
    // the call and on the flag. After StopRecorder, (true, id, text) carries the file ID to give
    // to StartPlay, but (false, code, message) carries an error code in the same place. A script
    // therefore has to test the flag before it uses the second value. StartPlay's success brings
    // "0" and "0", which say nothing more.
    registry.StaticClass("Korbelt.AudioVoice")
        .Describe("Voice messages recorded and played by the host application.")
        .Static("InitFeesVoice", &AudioVoice::InitFeesVoice)
        .Describe(
            "starts the host's voice service with its keys and a language; calls back with success, the open ID and a "
            "message.")
        .Static("StartRecorder", &AudioVoice::StartRecorder)
        .Describe("starts recording a voice message.")
        .Static("StartRecorder2", &AudioVoice::StartRecorder2)
        .Describe("starts recording a voice message, and whether it started.")
        .Static("StopRecorder", &AudioVoice::StopRecorder)
        .Describe("stops recording and calls back with success and the message's file ID.")
        .Static("StartPlay", &AudioVoice::StartPlay)
        .Describe("plays the voice message of a file ID and calls back when it ends.")
        .Static("StopPlay", &AudioVoice::StopPlay)
        .Describe("stops playing.");
    // The callback takes no arguments, so a script learns that playing is over but gets no error
    // code, unlike with the voice messages above.
    registry.StaticClass("Korbelt.AudioPlayer")
        .Describe("Plays a sound file through the host application.")
        .Static("Play", &AudioPlayer::Play)
        .Describe("plays the sound at a URI and calls the function when it ends.")
        .Static("Stop", &AudioPlayer::Stop)
        .Describe("stops it.");
    // Two pairs that differ in how they end: Stop returns the recording's path directly, while
    // StopRecorder returns nothing. Their callback is not that of AudioVoice either, as the error
    // code is a number here and a text there, so one script function cannot compare the codes of
    // both in the same way.
    registry.StaticClass("Korbelt.AudioRecorder")
        .Describe("Records sound through the host application.")
        .Static("Start", &AudioRecorder::Start)
        .Describe("starts recording, and whether it started; calls back with the status, an error code and a message.")
        .Static("Stop", &AudioRecorder::Stop)
        .Describe("stops recording, and the recorded file's path, or nil.")
        .Static("StartRecorder", &AudioRecorder::StartRecorder)
        .Describe("starts recording for a voice message, and whether it started; calls back like Start.")
        .Static("StopRecorder", &AudioRecorder::StopRecorder)
        .Describe("stops recording for a voice message.");
}

}  // namespace

// Needs a registry that outlives the call only for its own use of the entries; nothing here keeps
// a reference to it. A new group takes a function of its own above and a line below, and without
// that line its names stay unknown to scripts, with no error at this point.
void BindHost(ScriptRegistry& registry) {
    BindChannel(registry);
    BindDevice(registry);
    BindPlayerPrefs(registry);
    BindChannelSdk(registry);
    BindPageSdk(registry);
    BindHostTools(registry);
    BindHostAudio(registry);
    BindPageHosts(registry);
}

}  // namespace Lightfoot
