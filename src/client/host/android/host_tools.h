#pragma once

#include "base/enum_names.h"
#include "client/host/android/host_application.h"
#include "engine/math/rect.h"

// The small tools of the host application. Calls and callbacks are on the main thread, and a failure of the host comes
// out as a HostException.

namespace Lightfoot::Korbelt {

class ClipboardTool {
public:
    static void CopyTextToClipboard(std::string text);
    static HostText GetTextClipboard();
};

/// The part of a screen that no notch covers, and the size of that screen.
struct SafeArea {
    Rect area;
    int resolutionWidth = 0;
    int resolutionHeight = 0;
};

class DeviceTool {
public:
    static HostText GetDeviceID();
    static bool GetNetworkAccessibility();
    static bool IsEmulator();
    static void Quit();
    static void SetScreenBrightness(float brightness);
    static float GetScreenBrightness();

    /// Measured from the top. All zero when the host does not know.
    static SafeArea GetScreenSafeAreaFix();

    /// Takes the JSON of a package update, and returns whether the host deals with it.
    static bool UpdateApk(std::string data);
    static void OpenWebView(std::string url, int type, std::string tileName);
};

/// Picks may overlap; each keeps its own callback.
class ImagePicker {
public:
    using Completion = std::function<void(HostText pickedPath, HostText scaledPath)>;

    static void PickFromCamera(int pickSize, int scaleSize, Completion complete);
    static void PickFromPhoto(int pickSize, int scaleSize, Completion complete);
};

class NetWorkState {
public:
    using Listener = std::function<void(int state, HostText message)>;

    /// Replaces the listener, and tells it the last known state at once.
    static void SetNetWorkStateListener(Listener callback);
};

class WebView {
public:
    static void Open(std::string url);
};

class LocalNotification {
public:
    /// Quarter is that of an hour.
    LIGHTFOOT_MEMBER_ENUM(CalendarUnit, int, Era, Year, Month, Day, Hour, Minute, Second, Week, Quarter);

    static void SendNotification(int id, int64_t triggerAtMillis, std::string title, std::string message);
    static void SendRepeatingNotification(int id, int64_t triggerAtMillis, CalendarUnit repeatInterval,
                                          std::string title, std::string message);
    static void CancelAllNotifications(int maxID);
};

}  // namespace Lightfoot::Korbelt
