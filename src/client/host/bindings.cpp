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

void BindChannel(ScriptRegistry& registry) {
    using Agent = WebGLChannelAgent;
    registry.Enum<WebGLPlatType>("WebGLPlatType");
    registry.StaticClass("WebGLChannelAgent")
        .Field("LoginEvent", &Agent::LoginEvent)
        .Field("LoginEvent2", &Agent::LoginEvent2)
        .Field("LogoutEvent", &Agent::LogoutEvent)
        .Field("FromJSCallbackEvent", &Agent::FromJSCallbackEvent)
        .Static("GetPlatType", &Agent::GetPlatType)
        .Static("IsWeb", &Agent::IsWeb)
        .Static("IsWeixin", &Agent::IsWeixin)
        .Static("IsWindows", &Agent::IsWindows)
        .Static("IsHwQuick", &Agent::IsHwQuick)
        .Static("IsByteGame", &Agent::IsByteGame)
        .Static("IsOPPO", &Agent::IsOPPO)
        .Static("IsVIVO", &Agent::IsVIVO)
        .Static("IsXIAOMI", &Agent::IsXIAOMI)
        .Static("IsMgc", &Agent::IsMgc)
        .Static("IsAlipay", &Agent::IsAlipay)
        .Static("IsApp", &Agent::IsApp)
        .Static("IsQQ", &Agent::IsQQ)
        .Static("NeedSDK", &Agent::NeedSDK)
        .Static("IsOpenProfile", &Agent::IsOpenProfile)
        .Static("GetChannelID", &Agent::GetChannelID)
        .Static("GetPkg", &Agent::GetPkg)
        .Static("GetSdkConfigData", &Agent::GetSdkConfigData)
        .Static("GetOSStr", &Agent::GetOSStr)
        .Static("GetQueryUrls", &Agent::GetQueryUrls)
        .Static("GetAuditQueryUrl", &Agent::GetAuditQueryUrl)
        .Static("GetFallbackUrlSaveKey", &Agent::GetFallbackUrlSaveKey)
        .Static("SetTargetFramerate", &Agent::SetTargetFramerate)
        .Static("GetDevicePixelRatio", &Agent::GetDevicePixelRatio)
        .Static("GetDefaultPixelRatio", &Agent::GetDefaultPixelRatio)
        .Static("SetDevicePixelRatio", &Agent::SetDevicePixelRatio)
        .Static("SetDiskCacheMode", &Agent::SetDiskCacheMode)
        .Static("GetUserDataPath", &Agent::GetUserDataPath)
        .Static("OnNavigaCallBack", &Agent::OnNavigaCallBack)
        .Static("Login", &Agent::Login)
        .Static("Logout", &Agent::Logout);
}

std::tuple<Rect, int, int> GetScreenSafeArea() {
    const SafeArea safe = WebGLDevice::GetScreenSafeArea();
    return {safe.area, safe.resolutionWidth, safe.resolutionHeight};
}

void BindDevice(ScriptRegistry& registry) {
    registry.StaticClass("WebGLDevice")
        .Field("platform", &WebGLDevice::platform)
        .Static("IsInitialized", &WebGLDevice::IsInitialized)
        .Static("IsWeb", &WebGLDevice::IsWeb)
        .Static("IsMobileWeb", &WebGLDevice::IsMobileWeb)
        .Static("IsIosWeb", &WebGLDevice::IsIosWeb)
        .Static("IsAndroidWeb", &WebGLDevice::IsAndroidWeb)
        .Static("IsPCWeb", &WebGLDevice::IsPCWeb)
        .Static("IsIosWx", &WebGLDevice::IsIosWx)
        .Static("IsAndroidWx", &WebGLDevice::IsAndroidWx)
        .Static("IsWindowsWx", &WebGLDevice::IsWindowsWx)
        .Static("IsIosByteGame", &WebGLDevice::IsIosByteGame)
        .Static("IsAndroidByteGame", &WebGLDevice::IsAndroidByteGame)
        .Static("IsIosMgc", &WebGLDevice::IsIosMgc)
        .Static("IsAndroidMgc", &WebGLDevice::IsAndroidMgc)
        .Static("IsIosAlipay", &WebGLDevice::IsIosAlipay)
        .Static("IsAndroidAlipay", &WebGLDevice::IsAndroidAlipay)
        .Static("IsUseDXT", &WebGLDevice::IsUseDXT)
        .Static("IsLowMem", &WebGLDevice::IsLowMem)
        .Static("GetDeviceModel", &WebGLDevice::GetDeviceModel)
        .Static("GetDeviceSystem", &WebGLDevice::GetDeviceSystem)
        .Static("GetScreenSafeArea", &GetScreenSafeArea)
        .Static("SaveFile", &WebGLDevice::SaveFile);
}

void BindPlayerPrefs(ScriptRegistry& registry) {
    registry.StaticClass("WebGLPlayerPrefs")
        .Field("totalTimes", &WebGLPlayerPrefs::totalTimes)
        .Field("totalSize", &WebGLPlayerPrefs::totalSize)
        .Static("GetInt", &WebGLPlayerPrefs::GetInt, 0)
        .Static("GetFloat", &WebGLPlayerPrefs::GetFloat, 0.0f)
        .Static("GetString", &WebGLPlayerPrefs::GetString, "")
        .Static("SetInt", &WebGLPlayerPrefs::SetInt)
        .Static("SetFloat", &WebGLPlayerPrefs::SetFloat)
        .Static("SetString", &WebGLPlayerPrefs::SetString)
        .Static("HasKey", &WebGLPlayerPrefs::HasKey)
        .Static("DeleteKey", &WebGLPlayerPrefs::DeleteKey)
        .Static("Save", &WebGLPlayerPrefs::Save);
}

void BindPageSdk(ScriptRegistry& registry) {
    using Handler = QXSDK::QXSDKManagerHandler;
    registry.Class<Handler, Behaviour>("QXSDK.QXSDKManagerHandler")
        .StaticProperty("Instance", &Handler::Instance)
        .Method("SetQueryData", &Handler::SetQueryData)
        .Method("PostFunMessage", &Handler::PostFunMessage)
        .Method("GetSdkConfig", &Handler::GetSdkConfig)
        .Method("GetSdkConfigJsonStr", &Handler::GetSdkConfigJsonStr)
        .Method("copyToClipboard", &Handler::copyToClipboard)
        .Method("OpenWebView", &Handler::OpenWebView);
}

void BindChannelSdk(ScriptRegistry& registry) {
    registry.Class<ChannelUserInfo>("Korbelt.ChannelUserInfo")
        .Constructor<>()
        .Field("ZoneID", &ChannelUserInfo::ZoneID)
        .Field("ZoneName", &ChannelUserInfo::ZoneName)
        .Field("RoleID", &ChannelUserInfo::RoleID)
        .Field("RoleName", &ChannelUserInfo::RoleName)
        .Field("RoleLevel", &ChannelUserInfo::RoleLevel)
        .Field("Currency", &ChannelUserInfo::Currency)
        .Field("Diamond", &ChannelUserInfo::Diamond)
        .Field("VIP", &ChannelUserInfo::VIP)
        .Field("GuildName", &ChannelUserInfo::GuildName)
        .Field("UserID", &ChannelUserInfo::UserID)
        .Field("CreateTime", &ChannelUserInfo::CreateTime)
        .Field("ProductName", &ChannelUserInfo::ProductName)
        .Field("ProductDesc", &ChannelUserInfo::ProductDesc)
        .Field("Ratio", &ChannelUserInfo::Ratio)
        .Field("RoleCapability", &ChannelUserInfo::RoleCapability);

    registry.StaticClass("Korbelt.ChannelAgent")
        .Static("GetChannelID", &ChannelAgent::GetChannelID)
        .Static("GetAgentID", &ChannelAgent::GetAgentID)
        .Static("GetInitUrl", &ChannelAgent::GetInitUrl)
        .Static("GetInitData", &ChannelAgent::GetInitData)
        .Static("Initialize", &ChannelAgent::Initialize)
        .Static("Login", &ChannelAgent::Login)
        .Static("Reserve", &ChannelAgent::Reserve)
        .Static("Logout", &ChannelAgent::Logout)
        .Static("Pay", &ChannelAgent::Pay)
        .Static("ReportEnterZone", &ChannelAgent::ReportEnterZone)
        .Static("ReportCreateRole", &ChannelAgent::ReportCreateRole)
        .Static("ReportLoginRole", &ChannelAgent::ReportLoginRole)
        .Static("ReportLogoutRole", &ChannelAgent::ReportLogoutRole)
        .Static("ReportLevelUp", &ChannelAgent::ReportLevelUp)
        .StaticEvent("InitializedEvent", &ChannelAgentEvent::InitializedEvent)
        .StaticEvent("LoginEvent", &ChannelAgentEvent::LoginEvent)
        .StaticEvent("ReserveEvent", &ChannelAgentEvent::ReserveEvent)
        .StaticEvent("LogoutEvent", &ChannelAgentEvent::LogoutEvent)
        .StaticEvent("ExitEvent", &ChannelAgentEvent::ExitEvent);
}

void BindHostTools(ScriptRegistry& registry) {
    registry.StaticClass("Korbelt.ClipboardTool")
        .Static("CopyTextToClipboard", &ClipboardTool::CopyTextToClipboard)
        .Static("GetTextClipboard", &ClipboardTool::GetTextClipboard);
    registry.StaticClass("Korbelt.DeviceTool")
        .Static("GetDeviceID", &DeviceTool::GetDeviceID)
        .Static("GetNetworkAccessibility", &DeviceTool::GetNetworkAccessibility)
        .Static("IsEmulator", &DeviceTool::IsEmulator)
        .Static("Quit", &DeviceTool::Quit)
        .Static("SetScreenBrightness", &DeviceTool::SetScreenBrightness)
        .Static("GetScreenBrightness", &DeviceTool::GetScreenBrightness)
        .Static("UpdateApk", &DeviceTool::UpdateApk)
        .Static("OpenWebView", &DeviceTool::OpenWebView);
    registry.StaticClass("Korbelt.ImagePicker")
        .Static("PickFromCamera", &ImagePicker::PickFromCamera)
        .Static("PickFromPhoto", &ImagePicker::PickFromPhoto);
    registry.StaticClass("Korbelt.NetWorkState")
        .Static("SetNetWorkStateListener", &NetWorkState::SetNetWorkStateListener);
    registry.StaticClass("Korbelt.WebView").Static("Open", &WebView::Open);
    registry.Enum<LocalNotification::CalendarUnit>("Korbelt.LocalNotification.CalendarUnit");
    registry.StaticClass("Korbelt.LocalNotification")
        .Static("SendNotification", &LocalNotification::SendNotification)
        .Static("SendRepeatingNotification", &LocalNotification::SendRepeatingNotification)
        .Static("CancelAllNotifications", &LocalNotification::CancelAllNotifications);
}

void BindHostAudio(ScriptRegistry& registry) {
    registry.StaticClass("Korbelt.AudioVoice")
        .Static("InitFeesVoice", &AudioVoice::InitFeesVoice)
        .Static("StartRecorder", &AudioVoice::StartRecorder)
        .Static("StartRecorder2", &AudioVoice::StartRecorder2)
        .Static("StopRecorder", &AudioVoice::StopRecorder)
        .Static("StartPlay", &AudioVoice::StartPlay)
        .Static("StopPlay", &AudioVoice::StopPlay);
    registry.StaticClass("Korbelt.AudioPlayer").Static("Play", &AudioPlayer::Play).Static("Stop", &AudioPlayer::Stop);
    registry.StaticClass("Korbelt.AudioRecorder")
        .Static("Start", &AudioRecorder::Start)
        .Static("Stop", &AudioRecorder::Stop)
        .Static("StartRecorder", &AudioRecorder::StartRecorder)
        .Static("StopRecorder", &AudioRecorder::StopRecorder);
}

}  // namespace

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
