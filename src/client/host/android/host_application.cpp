#include "client/host/android/host_application.h"

#include <unordered_map>

#include "base/format.h"
#include "base/random.h"
#include "client/host/android/sdk_scheduler.h"
#include "client/host/java/java_host.h"
#include "engine/platform/application.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/screen.h"
#include "engine/platform/stored_settings.h"

namespace Lightfoot::Korbelt {
namespace {

/// Answers what a desktop can, and null for everything else. It never calls a listener.
class DesktopHost final : public HostApplication {
public:
    // The class name is ignored, so a method name gets the same answer whatever class it is called
    // on. Copying and quitting act and then fall through to null, as an unknown method does.
    HostValue CallStatic(std::string_view, std::string_view method, const HostArguments& arguments) override {
        if (method == "getDeviceID") {
            return GetDeviceId();
        }
        if (method == "getNotchScreenInfo") {
            return DescribeSafeArea();
        }
        if (method == "getNetworkAccessibility") {
            return true;
        }
        if (method == "getTextClipboard") {
            return Clipboard::GetText();
        }
        if (method == "copyTextToClipboard") {
            // A null argument copies an empty text; a missing one throws from at().
            Clipboard::SetText(arguments.at(0).As<std::string>());
        } else if (method == "finish") {
            Application::Quit();
        }
        return {};
    }

    // CallStatic above hands out no objects, so there is nothing here to call a method on.
    HostValue Call(const HostObject&, std::string_view, const HostArguments&) override { return {}; }

private:
    /// Drawn once and kept, so that it says nothing about the machine.
    static std::string GetDeviceId() {
        constexpr std::string_view kKey = "Host.deviceId";
        if (!StoredSettings::HasKey(kKey)) {
            Random random;
            // Each number is padded to eight hexadecimal digits, 5 giving 00000005, so the ID
            // keeps a fixed length.
            StoredSettings::SetString(kKey, Format("desktop{0:x8}{1:x8}", random.NextUInt(), random.NextUInt()));
        }
        return StoredSettings::GetString(kKey);
    }

    /// As a phone gives it: measured from the top.
    static std::string DescribeSafeArea() {
        const Rect area = Screen::GetSafeArea();
        // YMax is the area's upper edge measured from the bottom. On a screen 1000 high with an
        // area reaching up to 950, top is 50.
        const float top = Screen::GetHeight() - area.YMax();
        return Format("{0}_{1}_{2}_{3}_{4}_{5}", area.x, top, area.width, area.height, Screen::GetWidth(),
                      Screen::GetHeight());
    }
};

struct Registration {
    HostListener::Handler handler;
    bool isForOneCall = false;
};

// Handlers hold script functions, so they stay on the main thread and the host gets only a number.
std::unordered_map<int64_t, Registration> listeners;
// Raised before use, so IDs start at 1 and a default HostListener with ID 0 matches no handler.
int64_t lastListenerId = 0;

HostListener Register(std::string interfaceName, Registration registration) {
    listeners.emplace(++lastListenerId, std::move(registration));
    return {std::move(interfaceName), lastListenerId};
}

}  // namespace

HostListener HostListener::Create(std::string interfaceName, Handler handler) {
    return Register(std::move(interfaceName), {std::move(handler), false});
}

HostListener HostListener::CreateForOneCall(std::string interfaceName, Handler handler) {
    return Register(std::move(interfaceName), {std::move(handler), true});
}

void HostListener::Post(int64_t id, std::string method, HostArguments arguments) {
    // The calling thread may be any, so it only packs the call; the map is read inside the task,
    // on the main thread, and needs no lock.
    SdkScheduler::PostTask([id, method = std::move(method), arguments = std::move(arguments)] {
        const auto found = listeners.find(id);
        // Reached when a one-call listener is called again: the first call removed its entry, so
        // later ones are dropped.
        if (found == listeners.end()) {
            return;
        }
        // A copy is needed because erasing the entry destroys the stored handler. Erasing before
        // the call also means that a handler that throws is still used up.
        const Handler handler = found->second.handler;
        if (found->second.isForOneCall) {
            listeners.erase(found);
        }
        handler(method, arguments);
    });
}

// Looked up on each call, since the answer changes from the desktop to the Java host once a
// virtual machine is there. A caller that keeps the reference would miss that change.
HostApplication& HostApplication::Get() {
    static DesktopHost desktop;
    HostApplication* java = JavaHost::Find();
    return java ? *java : desktop;
}

}  // namespace Lightfoot::Korbelt
