// The same scripts also run in web pages and mini-game hosts, and call what those offer without asking first. Here
// every such function takes any arguments, gives a neutral answer and never calls back.

#include "base/log.h"
#include "base/strings.h"
#include "client/host/bindings.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/game_object.h"
#include "script/script_exception.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

int Nothing(ScriptStack&) {
    return 0;
}

int Nil(ScriptStack& stack) {
    stack.PushNil();
    return 1;
}

int Zero(ScriptStack& stack) {
    stack.PushNumber(0);
    return 1;
}

int False(ScriptStack& stack) {
    stack.PushBoolean(false);
    return 1;
}

int EmptyText(ScriptStack& stack) {
    stack.PushString("");
    return 1;
}

int FalseAndZero(ScriptStack& stack) {
    return False(stack) + Zero(stack);
}

/// For getters whose second argument is the default.
int TheDefault(ScriptStack& stack) {
    return stack.GetCount() >= 2 ? 1 : 0;
}

struct NeutralFunctions {
    std::string_view className;
    int (*answer)(ScriptStack&);
    std::string_view names;
};

constexpr NeutralFunctions kNeutralFunctions[] = {
    {"WebGLDevice", Nil, "GetWxDeviceInfo GetHwQuickSystemInfo ByteGameGetLaunchOptionsSync TryLoadABInWxCache"},
    {"WebGLDevice", EmptyText, "GetWxSystem GetWxPlatform GetWxSDKVersion GetWxAppId"},
    {"WebGLDevice", Zero,
     "GetWxSystemBattery GetBenchmarkLevel GetWxFileSize TryLoadBytesInWxCache TryLoadLzmaDecompressInWxCache "
     "GetWxSysScreenWidth GetWxSysScreenHeight GetSysWindowWidth GetSysWindowHeight"},
    {"WebGLDevice", False,
     "IsCloudTest IsExistABInWxCache IsExistFileInWxCache HasAuthorizeButton ByteGameIsFromSidebar"},
    {"WebGLDevice", FalseAndZero, "IsExistLzmaDecompressInWxCache"},
    {"WebGLDevice", Nothing,
     "GetWxSystemBatteryAsync WX_SetClipboardData MGC_SetClipboardData WriteTextInWxCache "
     "WriteDecompressLzmaBytesInWxCache DelFile CreateAuthorizeButton DestoryAuthorizeButton ShowAuthorizeButton "
     "HideAuthorizeButton OpenWXPrivacyContract TryGetWXAuthorizeState ByteGameRegisterOnShow "
     "ByteGameUnregisterOnShow ByteGameCheckScene ByteGameNavigateToScene ByteGameRegisterShowWithDict "
     "ByteGameUnregisterShowWithDict ByteGameOpenCustomerServicePage ByteGameCreateShortcut ByteGameIsShortcutExist "
     "ShowVideoAdWithId WXNavigateToMiniProgram SetDataCDN GetWXUserProfile OpenSetting SetLuaFocusFunction "
     "SetByteLuaFocusFunction"},
    {"WebGLJSUtility", Zero, "WebJS_GetDevicePixelRatio WebJS_GetPlatformNameId"},
    {"WebGLJSUtility", Nothing,
     "WebJS_SetDevicePixelRatio WebJS_OpenConsole WebJS_OpenProfileGLRenderInfo WebJS_StopProfileGLRenderInfo "
     "WebJS_StartAutoTriggerGC WebJS_GC WebJS_StartProfileFrameDebug WebJS_StopProfileFrameDebug "
     "WebJS_AddProfileFrameTag"},
    {"WebPlayerPrefs", TheDefault, "GetInt GetFloat GetString"},
    {"WebPlayerPrefs", False, "HasKey"},
    {"WebPlayerPrefs", Nothing, "SetInt SetFloat SetString DeleteKey"},
    {"IosAuditMgr", Nothing, "Startup SendMsgToAuditUI BindMsgCallback"},
    {"IosAuditMgr", False, "GetExternalGUIIsTouchOnUI"},
    {"AlipayDevice", Nothing,
     "ReportLoadingCompleted ReportAuthorized ReportGameCharacterCreated ReportGamePlay ReportCustomEvent "
     "NavigateToGameCenter NavigateToGameCenterReturnVisit SetOnShowCallback GetGameClubDataAsync DestroyGameClubeBtn "
     "DestroyAllGameClubBtn CreateAd ShowAd GetLaunchOptions GetAuthCode"},
    {"AlipayDevice", Zero, "CreateGameClubBtn"},
    {"AlipayDevice", EmptyText, "GetAlipayAppVersion"},
    {"ByteGameRewardedVideo", False, "AdLoadSucc"},
    {"ByteGameRewardedVideo", Nothing, "LoadAd CreateAd ShowAd"},
    {"WXRewardedVideo", False, "AdLoadSucc"},
    {"WXRewardedVideo", Nothing, "LoadAd CreateAd ShowAd"},
    {"WXGameClub", Zero, "CreateGameClubBtn"},
    {"WXGameClub", Nothing,
     "BtnOnTap RemoveBtnOnTap DestroyGameClubeBtn DestroyAllGameClubBtn SetGameClubeBtnStyleAttr "
     "GetWeiXinGameClubDataAsync OpenGameClubDataAuthorize"},
    {"WXKeyboardInput", Nothing,
     "AddOnKeyUpListener RemoveOnKeyUpListener AddOnKeyDownListener RemoveOnKeyDownListener"},
    {"WebGLAnalyzeAdapter", False, "IsOpening"},
};

int ReadVersionPiece(const std::vector<std::string_view>& pieces, size_t index) {
    const std::optional<int> number = index < pieces.size() ? ParseInt(pieces[index]) : 0;
    if (!number) {
        throw ScriptException(Format("\"{0}\" in a version is not a number", pieces[index]));
    }
    return *number;
}

/// 1, 0 or -1. Missing pieces count as 0.
int CompareVersion(std::string_view first, std::string_view second) {
    const std::vector<std::string_view> firstPieces = Split(first, '.');
    const std::vector<std::string_view> secondPieces = Split(second, '.');
    for (size_t index = 0; index < std::max(firstPieces.size(), secondPieces.size()); ++index) {
        const int a = ReadVersionPiece(firstPieces, index);
        const int b = ReadVersionPiece(secondPieces, index);
        if (a != b) {
            return a > b ? 1 : -1;
        }
    }
    return 0;
}

std::string GetQueryOptionsStrSync() {
    Log::Info("LaunchOptionsGame GetLaunchOptionsSync: {0}", "");
    return {};
}

/// The host shows an interface of its own during a store's review.
void SwitchToIosAuditUI() {
    GameObject::Find("GameRoot/UICamera")->GetComponent<Camera>()->cullingMask = 0;
}

}  // namespace

void BindPageHosts(ScriptRegistry& registry) {
    for (const NeutralFunctions& functions : kNeutralFunctions) {
        for (const std::string_view name : Split(functions.names, ' ')) {
            registry.StaticClass(functions.className).Raw(name, functions.answer);
        }
    }
    const auto none = [] { return ScriptValue(); };
    for (const std::string_view className : {"ByteGameRewardedVideo", "WXRewardedVideo", "WXKeyboardInput"}) {
        registry.StaticClass(className).StaticProperty("Instance", none);
    }

    // The few that do something.
    registry.StaticClass("WebGLDevice")
        .StaticProperty("landscape", [] { return std::string_view("landscape"); })
        .StaticProperty("FromByteGameShowWithDict", none, [](const ScriptValue&) {})
        .Static("GetSystemBatteryAsync", [](const ScriptFunction& callback) { callback.Call(0); })
        .Static("GetQueryOptionsStrSync", &GetQueryOptionsStrSync);
    registry.StaticClass("WebGLJSUtility").Static("GetPlatformName", [] { return std::string_view("pcWeb"); });
    registry.StaticClass("IosAuditMgr").Static("SwitchToIosAuditUI", &SwitchToIosAuditUI);
    registry.StaticClass("AlipayDevice").Static("CompareVersion", &CompareVersion);
}

}  // namespace Lightfoot
