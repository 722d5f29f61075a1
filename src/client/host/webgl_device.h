#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "client/host/android/host_tools.h"

namespace Lightfoot {

/// What kind of device the client runs on, within the host that WebGLChannelAgent names. Main thread only.
class WebGLDevice {
public:
    /// After the channel agent. Also classifies the device's memory.
    static void Initialize();
    static void OnGameStop();
    static bool IsInitialized();

    static bool IsWeb() { return IsMobileWeb() || IsPCWeb(); }
    static bool IsMobileWeb() { return IsIosWeb() || IsAndroidWeb(); }
    static bool IsIosWeb();
    static bool IsAndroidWeb();
    static bool IsPCWeb();
    static bool IsIosWx();
    static bool IsAndroidWx();
    static bool IsWindowsWx();
    static bool IsIosByteGame();
    static bool IsAndroidByteGame();
    static bool IsIosMgc();
    static bool IsAndroidMgc();
    static bool IsIosAlipay();
    static bool IsAndroidAlipay();
    static bool IsUseDXT() { return IsWindowsWx(); }
    static bool IsLowMem();

    /// The battery level. Only a mini-game host can tell it, later; every other host, this one included, answers 0 at
    /// once.
    static void GetSystemBatteryAsync(const std::function<void(int level)>& callback);

    static const std::string& GetDeviceModel();
    static const std::string& GetDeviceSystem();

    /// Measured from the bottom.
    static Korbelt::SafeArea GetScreenSafeArea();

    /// Writes below the persistent root. A name that leads out of it, or a failed write, logs an error.
    static void SaveFile(std::string_view fileName, std::string_view text);

    /// The host's name for the platform. Each host spells these in its own way. A stop keeps it, as it keeps the
    /// device's model and system.
    static inline std::string platform;
};

}  // namespace Lightfoot
