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

// The number returned by these functions is how many results they leave on the stack for the
// script: 0 here, 1 where a single value is pushed.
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
    // Pushes nothing: returning 1 hands back what is already on top of the stack, which for two
    // arguments is the second. GetInt("volume", 5) thus answers 5, while GetInt("volume") returns
    // no result, which the script reads as nil.
    return stack.GetCount() >= 2 ? 1 : 0;
}

// One row binds many functions of a class to the same answer. The names are separated by single
// spaces, and the answer's address also selects the reference text in DescribeNeutral.
struct NeutralFunctions {
    std::string_view className;
    int (*answer)(ScriptStack&);
    std::string_view names;
};

// A class has one row for each kind of answer that its functions give. Adjacent literals are
// joined with nothing between them, so a piece that is continued on the next line must end in a
// space; otherwise its last name and the next one merge into a single wrong name. A function that
// does real work here is left out of the table and bound by itself in BindPageHosts.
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

/// What the reference says of a function that gives this answer; the last case is Nothing.
std::string_view DescribeNeutral(int (*answer)(ScriptStack&)) {
    // Told apart by the function's address. An answer function added to the table without a case
    // here would be described as Nothing, so the two must be extended together.
    if (answer == Nil) {
        return "does nothing here and answers nil.";
    }
    if (answer == Zero) {
        return "does nothing here and answers 0.";
    }
    if (answer == False) {
        return "does nothing here and answers false.";
    }
    if (answer == EmptyText) {
        return "does nothing here and answers the empty text.";
    }
    if (answer == FalseAndZero) {
        return "does nothing here and answers false and 0.";
    }
    if (answer == TheDefault) {
        return "stores nothing here and answers the default given, or nil.";
    }
    return "does nothing here, answers nothing and never calls back.";
}

/// The hosts that these classes stand for, for the reference.
constexpr std::pair<std::string_view, std::string_view> kNeutralClasses[] = {
    {"WebGLJSUtility", "The web page's own functions; here none is reached, and each answers neutrally."},
    {"WebPlayerPrefs", "The web page's stored settings; here nothing is stored, and each getter answers its default."},
    {"IosAuditMgr", "The interface that a host shows during a store's review."},
    {"AlipayDevice", "The Alipay mini-game host's functions; here each answers neutrally and never calls back."},
    {"ByteGameRewardedVideo", "The ByteDance host's rewarded video ads; here none loads."},
    {"WXRewardedVideo", "The WeChat host's rewarded video ads; here none loads."},
    {"WXGameClub", "The WeChat host's game club button; here none is made."},
    {"WXKeyboardInput", "The WeChat host's keyboard listeners; here none is called."},
    {"WebGLAnalyzeAdapter", "The web page's analysis tools; here never open."},
};

int ReadVersionPiece(const std::vector<std::string_view>& pieces, size_t index) {
    // Past the end the piece is an optional that holds 0, not an empty one, so "1.2" and "1.2.0"
    // compare as equal.
    const std::optional<int> number = index < pieces.size() ? ParseInt(pieces[index]) : 0;
    if (!number) {
        // Reached only for a piece that exists, since a missing one counts as 0 above; the index
        // is therefore in range here.
        throw ScriptException(Format("\"{0}\" in a version is not a number", pieces[index]));
    }
    return *number;
}

/// 1, 0 or -1. Missing pieces count as 0.
int CompareVersion(std::string_view first, std::string_view second) {
    const std::vector<std::string_view> firstPieces = Split(first, '.');
    const std::vector<std::string_view> secondPieces = Split(second, '.');
    // Goes on to the end of the longer version and compares by number, not by text: for "1.10" and
    // "1.9" the first pieces are equal, then 10 is above 9 and the answer is 1. The first
    // difference decides, so the pieces after it are not read.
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
    // A mask of 0 selects no layer, so the interface camera draws nothing while its objects stay
    // in place. The scene must hold GameRoot/UICamera with a Camera on it. Nothing in these
    // bindings sets the mask back.
    GameObject::Find("GameRoot/UICamera")->GetComponent<Camera>()->cullingMask = 0;
}

}  // namespace

// Builds the script classes in passes: first the class descriptions, then the neutral functions
// from the table, then the nil instances, and last the functions that have a real body. The passes
// meet through the class name, so a name must be spelled alike in both tables and in the calls
// below. WebGLDevice has functions but no entry among the class descriptions.
void BindPageHosts(ScriptRegistry& registry) {
    for (const auto& [className, description] : kNeutralClasses) {
        registry.StaticClass(className).Describe(description);
    }
    for (const NeutralFunctions& functions : kNeutralFunctions) {
        // Each name is registered on its own, though all names of a row share one function and one
        // description.
        for (const std::string_view name : Split(functions.names, ' ')) {
            registry.StaticClass(functions.className)
                .Raw(name, functions.answer)
                .Describe(DescribeNeutral(functions.answer));
        }
    }
    // A default ScriptValue reaches the script as nil. It serves as the getter both for the
    // instances here and for FromByteGameShowWithDict below.
    const auto none = [] { return ScriptValue(); };
    // These classes offer an Instance besides their static functions. With the property bound, a
    // script can test it for nil before using it.
    for (const std::string_view className : {"ByteGameRewardedVideo", "WXRewardedVideo", "WXKeyboardInput"}) {
        registry.StaticClass(className).StaticProperty("Instance", none).Describe("nil here, where the host has none.");
    }

    // The few that do something.
    registry.StaticClass("WebGLDevice")
        .StaticProperty("landscape", [] { return std::string_view("landscape"); })
        .Describe("the orientation that the game asks of a host: always \"landscape\".")
        .StaticProperty("FromByteGameShowWithDict", none, [](const ScriptValue&) {})
        .Describe("what the ByteDance host gave when the game was shown again: nil here, and a value set is dropped.")
        .Static("GetSystemBatteryAsync", [](const ScriptFunction& callback) { callback.Call(0); })
        .Describe("calls the function at once with the battery level, which only a mini-game host can tell: 0 here.")
        .Static("GetQueryOptionsStrSync", &GetQueryOptionsStrSync)
        .Describe("the options that the host started the game with, as query text: the empty text here.");
    // Adds to the class that the table has already given its neutral functions. The platform's
    // name has a real answer, while WebJS_GetPlatformNameId answers 0 from the table.
    registry.StaticClass("WebGLJSUtility")
        .Static("GetPlatformName", [] { return std::string_view("pcWeb"); })
        .Describe("the web page's platform name: \"pcWeb\" here.");
    // The one function of this class that acts; Startup, SendMsgToAuditUI and the others come from
    // the table and do nothing.
    registry.StaticClass("IosAuditMgr")
        .Static("SwitchToIosAuditUI", &SwitchToIosAuditUI)
        .Describe("hides the game's interface, so that the host's own review interface shows.");
    // Comparing versions works on the two texts alone and needs no host, so this function gives a
    // true result here, unlike its neighbours from the table.
    registry.StaticClass("AlipayDevice")
        .Static("CompareVersion", &CompareVersion)
        .Describe(
            "1, 0 or -1 as the first dotted version is above, equal to or below the second; missing pieces count as 0, "
            "and a piece that is no number raises an error.");
}

}  // namespace Lightfoot
