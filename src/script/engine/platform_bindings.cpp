#include "base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/http_request.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/platform/stored_settings.h"
#include "script/engine/bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

void BindApplication(ScriptRegistry& registry) {
    registry.Enum<LogType>("Vellum.LogType");
    registry.Enum<RuntimePlatform>("Vellum.RuntimePlatform");

    registry.StaticClass("Vellum.Application")
        .StaticProperty("platform", &Application::GetPlatform)
        .StaticProperty("isMobilePlatform", &Application::IsMobilePlatform)
        .StaticProperty("version", &Application::GetVersion)
        .StaticProperty("isFocused", &Application::HasFocus)
        .StaticProperty("packagedRoot", [] { return Application::GetPackagedRoot().string(); })
        .StaticProperty("persistentRoot", [] { return Application::GetPersistentRoot().string(); })
        .StaticProperty("targetFrameRate", &Application::GetTargetFrameRate, &Application::SetTargetFrameRate)
        .Static("Quit", &Application::Quit, 0);

    registry.StaticClass("Vellum.Screen")
        .StaticProperty("width", &Screen::GetWidth)
        .StaticProperty("height", &Screen::GetHeight)
        .StaticProperty("safeArea", &Screen::GetSafeArea)
        .StaticProperty("sleepTimeout", &Screen::GetSleepTimeout, &Screen::SetSleepTimeout);

    registry.StaticClass("Vellum.StoredSettings")
        .Static("GetInt", &StoredSettings::GetInt, 0)
        .Static("GetFloat", &StoredSettings::GetFloat, 0)
        .Static("GetString", &StoredSettings::GetString, "")
        .Static("SetInt", &StoredSettings::SetInt)
        .Static("SetFloat", &StoredSettings::SetFloat)
        .Static("SetString", &StoredSettings::SetString)
        .Static("HasKey", &StoredSettings::HasKey)
        .Static("DeleteKey", &StoredSettings::DeleteKey)
        .Static("Save", &StoredSettings::Save);
}

void BindInput(ScriptRegistry& registry) {
    registry.Enum<KeyCode>("Vellum.KeyCode");
    registry.Enum<MouseButton>("Vellum.MouseButton");
    registry.Enum<TouchPhase>("Vellum.TouchPhase");

    // The phase goes as a plain number: its enum has no code, and hosts report such enums as a mistake.
    registry.Class<Touch>("Vellum.Touch")
        .ReadOnlyField("fingerId", &Touch::fingerId)
        .ReadOnlyField("position", &Touch::position)
        .ReadOnlyField("deltaPosition", &Touch::deltaPosition)
        .Property("phase", [](Touch& touch) { return ToUnderlying(touch.phase); });

    registry.StaticClass("Vellum.Input")
        .StaticProperty("mousePosition", &Input::GetMousePosition)
        .StaticProperty("mouseScrollDelta", &Input::GetMouseScrollDelta)
        .StaticProperty("touchCount", &Input::GetTouchCount)
        .Static("GetTouch", &Input::GetTouch)
        .Static("GetKey", &Input::GetKey)
        .Static("GetKeyDown", &Input::GetKeyDown)
        .Static("GetKeyUp", &Input::GetKeyUp)
        .Static("GetMouseButton", &Input::GetMouseButton)
        .Static("GetMouseButtonDown", &Input::GetMouseButtonDown)
        .Static("GetMouseButtonUp", &Input::GetMouseButtonUp);
}

}  // namespace

/// Only as an argument: the file helpers take a finished request.
void BindHttpRequest(ScriptRegistry& registry) {
    registry.Class<HttpRequest>("Vellum.HttpRequest");
}

void BindPlatform(ScriptRegistry& registry) {
    BindHttpRequest(registry);
    BindApplication(registry);
    BindInput(registry);
}

}  // namespace Lightfoot
