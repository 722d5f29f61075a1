/*
 * Finds out what kind of device the client runs on inside its host, and derives the phone flags,
 * the memory class and the safe area from that. Initialize drives it: FindPlatform settles the
 * platform name, and the later steps compare that name. The tests pair it with the host from
 * WebGLChannelAgent, since several hosts share names such as "android". A stop clears the flag in
 * state, while the name, model and system stay.
 */
#include "client/host/webgl_device.h"

#include "base/files.h"
#include "base/log.h"
#include "base/state_text.h"
#include "client/host/webgl_channel_agent.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/shell/io/script_paths.h"
#include "client/shell/system_infos.h"
#include "engine/math/formatters.h"
#include "engine/platform/application.h"
#include "engine/platform/device_info.h"
#include "engine/platform/screen.h"

namespace Lightfoot {
namespace {

using Agent = WebGLChannelAgent;
using MemoryCapacity = WebGLMemory::MemoryCapacity;

// OnGameStop assigns a fresh State, so a member added here returns to its initializer at a stop.
// What must outlive a stop belongs outside it.
struct State {
    bool isInitialized = false;

    bool operator==(const State&) const = default;
};

State state;
const ServiceStates::Entry stateEntry("WebGLDevice", state);

// What the device reports is found again at every start, and a stop leaves it.
std::string deviceModel;
std::string deviceSystem;

// The comparison is case-sensitive, and an empty name matches neither platform, so on Alipay it is
// logged along with the asking method. Initialize reaches this too, so the host's name has to be
// in place by then.
bool IsOnAlipay(std::string_view platformName, std::string_view asker) {
    if (Agent::IsAlipay() && WebGLDevice::platform.empty()) {
        Log::Error("[{0}] 平台还没有值，请检查:{1}", asker, WebGLDevice::platform);
    }
    return Agent::IsAlipay() && WebGLDevice::platform == platformName;
}

/// The mini-game hosts report their platform themselves.
void FindPlatform() {
    // A web start overwrites the name with "pcWeb". WeChat, ByteGame, MGC and Alipay match neither
    // branch: platform keeps what it held, and the model and system are not filled in.
    if (Agent::IsWeb()) {
        WebGLDevice::platform = "pcWeb";
        Log::Info("[WebGLDevice] Web Initialize, platform={0} ", WebGLDevice::platform);
    } else if (!Agent::IsWeixin() && !Agent::IsByteGame() && !Agent::IsMgc() && !Agent::IsAlipay()) {
        WebGLDevice::platform = EnumName(Application::GetPlatform());
        deviceModel = DeviceInfo::Get().model;
        deviceSystem = DeviceInfo::Get().operatingSystem;
        Log::Info("[WebGLDevice] Initialize, platform={0}", WebGLDevice::platform);
    }
}

bool IsOnPhone() {
    using Device = WebGLDevice;
    return Application::IsMobilePlatform() || Device::IsMobileWeb() || Device::IsIosWx() || Device::IsAndroidWx() ||
           Device::IsAndroidByteGame() || Device::IsIosByteGame() || Device::IsIosAlipay() || Device::IsAndroidAlipay();
}

// The first match wins: a class forced by the application, then the Low list, then Big, and Normal
// for the rest. In WeChat "ios" gives Low, "android" gives Big, and "windows" gives Normal as long
// as IsApp is false.
MemoryCapacity CalcMemoryCapacity() {
    using Device = WebGLDevice;
    if (const std::optional<MemoryClass> forced = Application::GetMemoryClass()) {
        // The number is carried over as it is, so MemoryClass and MemoryCapacity must give a class
        // the same value.
        return MemoryCapacity{ToUnderlying(*forced)};
    }
    if (Device::IsIosWx() || Device::platform == "WxDevTools" || Device::IsIosWeb() || Device::IsIosByteGame() ||
        Device::IsIosMgc() || Device::IsIosAlipay()) {
        return MemoryCapacity::Low;
    }
    return Device::IsAndroidWx() || Agent::IsApp() || Device::IsAndroidWeb() ? MemoryCapacity::Big
                                                                             : MemoryCapacity::Normal;
}

/// For hosts that do not say where the notch is: the screen less a share of its height at each end.
Korbelt::SafeArea GuessSafeArea(float topShare) {
    constexpr float kBottomShare = 0.02f;
    const Vector2 size = Screen::GetSize();
    // On a 1000 by 2000 screen with a top share of 0.05, 40 is kept free below and 100 above,
    // which leaves y = 40 and a height of 1860.
    const Rect area{0, kBottomShare * size.y, size.x, size.y - topShare * size.y - kBottomShare * size.y};
    return {area, Screen::GetWidth(), Screen::GetHeight()};
}

}  // namespace

void WebGLDevice::Initialize() {
    state.isInitialized = true;
    WebGLLoadUtility::SetIsUseSyncLoadFromWxCache(Agent::IsWeixin());
    // Comes before the tests below, since they compare the platform name.
    FindPlatform();
    // Sets true only; on other devices SystemInfos keeps the value it has.
    if (IsOnPhone()) {
        SystemInfos::SetIsMobileDevice(true);
    }
    SystemInfos::SetIsMobileWeb(IsMobileWeb());
    WebGLMemory::SetMemoryCapacity(CalcMemoryCapacity());
}

void WebGLDevice::OnGameStop() {
    state = {};
}

bool WebGLDevice::IsInitialized() {
    return state.isInitialized;
}

bool WebGLDevice::IsIosWeb() {
    return Agent::IsWeb() && platform == "iosWeb";
}

bool WebGLDevice::IsAndroidWeb() {
    return Agent::IsWeb() && platform == "androidWeb";
}

bool WebGLDevice::IsPCWeb() {
    return Agent::IsWeb() && platform == "pcWeb";
}

bool WebGLDevice::IsIosWx() {
    return Agent::IsWeixin() && platform == "ios";
}

bool WebGLDevice::IsAndroidWx() {
    return Agent::IsWeixin() && platform == "android";
}

bool WebGLDevice::IsWindowsWx() {
    return Agent::IsWeixin() && platform == "windows";
}

bool WebGLDevice::IsIosByteGame() {
    return Agent::IsByteGame() && platform == "ios";
}

bool WebGLDevice::IsAndroidByteGame() {
    return Agent::IsByteGame() && platform == "android";
}

bool WebGLDevice::IsIosMgc() {
    return Agent::IsMgc() && platform == "iOS";
}

bool WebGLDevice::IsAndroidMgc() {
    return Agent::IsMgc() && platform == "android";
}

bool WebGLDevice::IsIosAlipay() {
    return IsOnAlipay("iOS", "IsIosAlipay");
}

bool WebGLDevice::IsAndroidAlipay() {
    return IsOnAlipay("Android", "IsAndroidAlipay");
}

bool WebGLDevice::IsLowMem() {
    return WebGLMemory::memoryCapacity == MemoryCapacity::Low;
}

// The callback runs before this returns, so the caller must be ready for the answer by then. An
// empty function throws std::bad_function_call.
void WebGLDevice::GetSystemBatteryAsync(const std::function<void(int level)>& callback) {
    callback(0);
}

const std::string& WebGLDevice::GetDeviceModel() {
    return deviceModel;
}

const std::string& WebGLDevice::GetDeviceSystem() {
    return deviceSystem;
}

Korbelt::SafeArea WebGLDevice::GetScreenSafeArea() {
    constexpr float kQuickAppTopShare = 0.05f;
    constexpr float kMobileWebTopShare = 0.07f;
    constexpr float kBottomMargin = 10;
    if (Agent::IsWeixin() || Agent::IsByteGame()) {
        return {};
    }
    if (Agent::IsHwQuick()) {
        const Korbelt::SafeArea guessed = GuessSafeArea(kQuickAppTopShare);
        Log::Info("safeArea2:{0}", ToString(guessed.area));
        return guessed;
    }
    if (IsMobileWeb()) {
        return GuessSafeArea(kMobileWebTopShare);
    }
    Korbelt::SafeArea safe = Korbelt::DeviceTool::GetScreenSafeAreaFix();
    // Turns a y counted from the top into one counted from the bottom, then lifts it by the
    // margin. This needs the height before it is reduced: with a resolution height of 2000, y 80
    // and height 1900, y becomes 30 and the height then 1890, so the upper edge stays at 1920.
    safe.area.y = safe.resolutionHeight - safe.area.height - safe.area.y + kBottomMargin;
    safe.area.height -= kBottomMargin;
    return safe;
}

void WebGLDevice::SaveFile(std::string_view fileName, std::string_view text) {
    const ScriptPath path = ResolveScriptWrite("WebGLDevice.SaveFile", fileName);
    if (!path) {
        Log::Error("{0}", path.refusal);
        return;
    }
    if (const WriteResult written = Agent::IsWeixin() ? WriteResult() : WriteTextFile(*path, text); !written) {
        Log::Error("[WebGLDevice] SaveFile, cannot write {0}: {1}", *path, written.GetMessage());
        return;
    }
    Log::Info("[WebGLChannelAgent] 保存文件成功 {0}", *path);
}

}  // namespace Lightfoot
