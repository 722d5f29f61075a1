/*
 * Turns typed C++ calls into static calls on the host's classes, and the host's answers back into
 * C++ values. The public functions go through Call with a class and a method given as text, so a
 * wrong spelling shows only when the call is made. Answers that come later arrive through a
 * HostListener: one for each pick of a picture, and a single one for the network, whose last
 * report stays in curState and curMsg for a listener set afterwards.
 */
#include "client/host/android/host_tools.h"

#include <array>
#include <chrono>

#include "base/format.h"
#include "base/numbers.h"
#include "base/strings.h"

namespace Lightfoot::Korbelt {
namespace {

constexpr std::string_view kClipboardTool = "com.korbelt.android.ClipboardTool";
constexpr std::string_view kDeviceTool = "com.korbelt.android.DeviceTool";
constexpr std::string_view kLocalNotification = "com.korbelt.android.LocalNotification";

// The last report of the network and its one listener live for the process, as the host's classes do.
int curState = 0;
HostText curMsg = "";
NetWorkState::Listener netWorkListener;

HostValue Call(std::string_view className, std::string_view method, const HostArguments& arguments = {}) {
    return HostApplication::Get().CallStatic(className, method, arguments);
}

template <class Number>
Number RequireNumber(std::optional<Number> number, std::string_view text) {
    if (!number) {
        throw HostException(Format("The host's description of the screen is not six numbers: {0}", text));
    }
    return *number;
}

// The completion moves into a listener made for this one pick, which is what keeps overlapping
// picks apart. An empty completion is allowed; the answer is then ignored.
void Pick(std::string_view method, int pickSize, int scaleSize, ImagePicker::Completion complete) {
    const auto onPick = [complete = std::move(complete)](std::string_view, const HostArguments& paths) {
        if (complete) {
            complete(paths.at(0).AsText(), paths.at(1).AsText());
        }
    };
    Call("com.korbelt.android.ImagePicker", method,
         {pickSize, scaleSize, HostListener::CreateForOneCall("com.korbelt.android.ImagePickListener", onPick)});
}

// Calls a copy, because a listener may set another one while it runs, and that would destroy the
// function in mid-call if netWorkListener itself were called.
void TellNetWorkListener() {
    if (const NetWorkState::Listener listener = netWorkListener) {
        listener(curState, curMsg);
    }
}

// Stores the report before telling it, so that it is kept even while no listener is set.
void OnNetWorkStateChanged(std::string_view, const HostArguments& arguments) {
    curState = arguments.at(0).As<int>();
    curMsg = arguments.at(1).AsText();
    TellNetWorkListener();
}

// The unit's value is the index into the table, so the table must keep the enum's order: Week is 7
// and gives 604800000, Quarter is 8 and gives 900000. A value outside the table gives 0.
int64_t ToMilliseconds(LocalNotification::CalendarUnit unit) {
    using namespace std::chrono_literals;
    constexpr auto kDay = 24h;
    constexpr std::array<std::chrono::milliseconds, 9> kIntervals = {
        100 * 365 * kDay, 365 * kDay, 30 * kDay, kDay, 1h, 1min, 1s, 7 * kDay, 15min};
    return IsIndexOf(ToUnderlying(unit), kIntervals) ? kIntervals[ToUnderlying(unit)].count() : 0;
}

}  // namespace

void ClipboardTool::CopyTextToClipboard(std::string text) {
    Call(kClipboardTool, "copyTextToClipboard", {std::move(text)});
}

HostText ClipboardTool::GetTextClipboard() {
    return Call(kClipboardTool, "getTextClipboard").AsText();
}

HostText DeviceTool::GetDeviceID() {
    return Call(kDeviceTool, "getDeviceID").AsText();
}

bool DeviceTool::GetNetworkAccessibility() {
    return Call(kDeviceTool, "getNetworkAccessibility").As<bool>();
}

bool DeviceTool::IsEmulator() {
    return Call(kDeviceTool, "isEmulator").As<bool>();
}

void DeviceTool::Quit() {
    Call(kDeviceTool, "finish");
}

void DeviceTool::SetScreenBrightness(float brightness) {
    Call(kDeviceTool, "setScreenBrightness", {brightness});
}

float DeviceTool::GetScreenBrightness() {
    return Call(kDeviceTool, "getScreenBrightness").As<float>();
}

// The host answers with numbers joined by underscores: "0_80_1080_2260_1080_2340" gives the area
// 0, 80, 1080, 2260 on a screen of 1080 by 2340. Fewer than six pieces give zeros, further pieces
// are ignored, and one of the six that is no number throws.
SafeArea DeviceTool::GetScreenSafeAreaFix() {
    constexpr size_t kNumberCount = 6;
    const auto text = Call(kDeviceTool, "getNotchScreenInfo").As<std::string>();
    const std::vector<std::string_view> pieces = Split(text, '_');
    if (pieces.size() < kNumberCount) {
        return {};
    }
    const auto real = [&](size_t index) { return RequireNumber(ParseFloat(pieces[index]), text); };
    const auto whole = [&](size_t index) { return RequireNumber(ParseInt(pieces[index]), text); };
    return {{real(0), real(1), real(2), real(3)}, whole(4), whole(5)};
}

bool DeviceTool::UpdateApk(std::string data) {
    return Call(kDeviceTool, "UpdateApk", {std::move(data)}).As<bool>();
}

void DeviceTool::OpenWebView(std::string url, int type, std::string tileName) {
    Call(kDeviceTool, "openWeb", {std::move(url), type, std::move(tileName)});
}

void ImagePicker::PickFromCamera(int pickSize, int scaleSize, Completion complete) {
    Pick("pickFromCamera", pickSize, scaleSize, std::move(complete));
}

void ImagePicker::PickFromPhoto(int pickSize, int scaleSize, Completion complete) {
    Pick("pickFromPhoto", pickSize, scaleSize, std::move(complete));
}

// The receiver is made on the first call and handed to the host again on later ones. The listener
// is stored first, so it hears the last known state, 0 and an empty text before any report, even
// if the host call then throws.
void NetWorkState::SetNetWorkStateListener(Listener callback) {
    static const HostListener receiver =
        HostListener::Create("com.korbelt.android.NetWorkStateReceiverListener", OnNetWorkStateChanged);
    netWorkListener = std::move(callback);
    TellNetWorkListener();
    Call("com.korbelt.android.NetWorkState", "setListener", {receiver});
}

void WebView::Open(std::string url) {
    Call("com.korbelt.android.GameWebView", "open", {std::move(url)});
}

// The host takes the message twice.

void LocalNotification::SendNotification(int id, int64_t triggerAtMillis, std::string title, std::string message) {
    // The message is copied both times, since moving the first would leave the second without its
    // text.
    Call(kLocalNotification, "SetNotification", {id, triggerAtMillis, std::move(title), message, message});
}

void LocalNotification::SendRepeatingNotification(int id, int64_t triggerAtMillis, CalendarUnit repeatInterval,
                                                  std::string title, std::string message) {
    Call(kLocalNotification, "SetRepeatingNotification",
         {id, triggerAtMillis, ToMilliseconds(repeatInterval), std::move(title), message, message});
}

void LocalNotification::CancelAllNotifications(int maxID) {
    Call(kLocalNotification, "CancelAllNotifications", {maxID});
}

}  // namespace Lightfoot::Korbelt
