/*
 * Registers the application, screen, stored settings, input and web request types with the script
 * registry. BindPlatform is the entry point and runs one helper per group, with the screen and the
 * stored settings handled inside the application helper. Most entries point straight at static
 * engine functions, so a script's read or call goes to the engine at that moment and no state is
 * kept here. Lambdas stand in where a value must change form first: folder paths become strings
 * and a touch phase becomes a number.
 */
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

// Covers three static classes, Application, Screen and StoredSettings, after the two enums.
void BindApplication(ScriptRegistry& registry) {
    registry.Enum<LogType>("Vellum.LogType").Describe("The kind of a log entry, from error to plain log.");
    registry.Enum<RuntimePlatform>("Vellum.RuntimePlatform")
        .Describe("The device family that the client presents itself as.");

    // A property given one function is read-only; targetFrameRate has a second one and can be set.
    // The two folder getters go through lambdas because scripts receive text, not a path object. A
    // targetFrameRate of 50 means 20 ms a frame. Since the first exit code stands, Quit(3)
    // followed by Quit() in the same frame still ends with 3.
    registry.StaticClass("Vellum.Application")
        .Describe("The running program: its platform, version, folders, focus, frame rate and end.")
        .StaticProperty("platform", &Application::GetPlatform)
        .Describe(
            "the platform presented to scripts: Android unless the stored setting \"Application.platform\" names "
            "another.")
        .StaticProperty("isMobilePlatform", &Application::IsMobilePlatform)
        .Describe("true when that platform is a phone or tablet.")
        .StaticProperty("version", &Application::GetVersion)
        .Describe("the version of the client program.")
        .StaticProperty("isFocused", &Application::HasFocus)
        .Describe("true while the window has the focus.")
        .StaticProperty("packagedRoot", [] { return Application::GetPackagedRoot().string(); })
        .Describe("the folder of read-only files that came with the program.")
        .StaticProperty("persistentRoot", [] { return Application::GetPersistentRoot().string(); })
        .Describe("the folder where caches, settings and saved files live.")
        .StaticProperty("targetFrameRate", &Application::GetTargetFrameRate, &Application::SetTargetFrameRate)
        .Describe("the frames per second that the main loop keeps to; 0 or less is no limit beyond the display's.")
        .Static("Quit", &Application::Quit, 0)
        .Describe("ends the main loop after this frame with an exit code (default 0); the first code given stands.");

    // The sleepTimeout value is a switch rather than a duration: 0 and 60 have the same effect,
    // and -1 is the one value that keeps the screen on.
    registry.StaticClass("Vellum.Screen")
        .Describe("The window or screen that the game draws to.")
        .StaticProperty("width", &Screen::GetWidth)
        .Describe("the width in pixels.")
        .StaticProperty("height", &Screen::GetHeight)
        .Describe("the height in pixels.")
        .StaticProperty("safeArea", &Screen::GetSafeArea)
        .Describe(
            "the area in pixels that no notch or rounded corner covers; the whole screen unless the host set one.")
        .StaticProperty("sleepTimeout", &Screen::GetSleepTimeout, &Screen::SetSleepTimeout)
        .Describe("-1 keeps the screen awake; any other value leaves the screen saver to the system.");

    // The trailing value in the three getters is the fallback used when a script passes just the
    // key. Kinds matter when reading: after SetInt("a", 3), GetInt gives 3, GetFloat gives 3 and
    // GetString gives its fallback; after SetFloat("a", 2.5), GetInt gives its fallback. HasKey
    // tells a stored 0 from a missing key, which GetInt alone cannot. Save returns before the
    // writing is done, so true means that the save was accepted, not that the file is already on
    // disk.
    registry.StaticClass("Vellum.StoredSettings")
        .Describe("The player's small values that outlast the process, each key an integer, a number or a string.")
        .Static("GetInt", &StoredSettings::GetInt, 0)
        .Describe("the integer under a key, or the fallback (default 0) when the key is missing or holds another kind.")
        .Static("GetFloat", &StoredSettings::GetFloat, 0)
        .Describe(
            "the number under a key (an integer reads as one too), or the fallback (default 0) when the key is missing "
            "or holds a string.")
        .Static("GetString", &StoredSettings::GetString, "")
        .Describe(
            "the string under a key, or the fallback (default empty) when the key is missing or holds another kind.")
        .Static("SetInt", &StoredSettings::SetInt)
        .Describe("stores an integer under a key, replacing whatever it held.")
        .Static("SetFloat", &StoredSettings::SetFloat)
        .Describe("stores a number under a key, replacing whatever it held.")
        .Static("SetString", &StoredSettings::SetString)
        .Describe("stores a string under a key, replacing whatever it held.")
        .Static("HasKey", &StoredSettings::HasKey)
        .Describe("true when the key holds a value.")
        .Static("DeleteKey", &StoredSettings::DeleteKey)
        .Describe("forgets the key and its value.")
        .Static("Save", &StoredSettings::Save)
        .Describe(
            "hands what changed since the last save to the writer, which saves it on a thread of its own over what "
            "other clients on the same data folder saved meanwhile, and returns at once: true when the save was taken "
            "on, false when the file there could not be read and nothing is saved over it. A failed save, or one that "
            "waits for another client's lock for over a second, is logged and left for the next save, and the last "
            "save stays whole. Pausing also saves, and an exit waits a few seconds for the saves.");
}

void BindInput(ScriptRegistry& registry) {
    // KeyCode and MouseButton name the arguments of the key and button queries below. TouchPhase
    // is registered as well, but a touch reports its phase as a number, so scripts compare it with
    // values such as 3 for Ended.
    registry.Enum<KeyCode>("Vellum.KeyCode").Describe("A key of the keyboard.");
    registry.Enum<MouseButton>("Vellum.MouseButton").Describe("A button of the mouse: Left, Right or Middle.");
    registry.Enum<TouchPhase>("Vellum.TouchPhase")
        .Describe("The stage of a finger on the screen, from Began to Ended or Canceled.");

    // The phase goes as a plain number: its enum has no code, and hosts report such enums as a mistake.
    registry.Class<Touch>("Vellum.Touch")
        .Describe("One finger on the screen in this frame. The left mouse button also acts as finger 0.")
        .ReadOnlyField("fingerId", &Touch::fingerId)
        .Describe("the finger's number, the same in each frame while it stays down.")
        .ReadOnlyField("position", &Touch::position)
        .Describe("where the finger is, in screen pixels from the bottom left.")
        .ReadOnlyField("deltaPosition", &Touch::deltaPosition)
        .Describe("how far the finger moved since the last frame, in pixels.")
        .Property("phase", [](Touch& touch) { return ToUnderlying(touch.phase); })
        .Describe("the stage as a number: 0 Began, 1 Moved, 2 Stationary, 3 Ended, 4 Canceled.");

    // An index for GetTouch is not a fingerId. If fingers 0 and 1 are down and finger 0 lifts,
    // touchCount is still 2 in that frame, so a loop sees the Ended touch; in the next frame it is
    // 1, and index 0 holds finger 1. The held queries stay true over many frames, while the Down
    // and Up ones mark a single frame. Because the left button and the first finger stand in for
    // each other, a script that handles both touches and mouse buttons sees one press twice.
    registry.StaticClass("Vellum.Input")
        .Describe("The keys, mouse and fingers as they are in this frame.")
        .StaticProperty("mousePosition", &Input::GetMousePosition)
        .Describe("the pointer's position in screen pixels from the bottom left; the first finger down also moves it.")
        .StaticProperty("mouseScrollDelta", &Input::GetMouseScrollDelta)
        .Describe("how far the wheel turned in this frame.")
        .StaticProperty("touchCount", &Input::GetTouchCount)
        .Describe("the number of fingers in this frame, a finger lifted in it included.")
        .Static("GetTouch", &Input::GetTouch)
        .Describe(
            "the touch with an index from 0 to touchCount - 1, in the order they began; an error for any other index.")
        .Static("GetKey", &Input::GetKey)
        .Describe("true while the key is held.")
        .Static("GetKeyDown", &Input::GetKeyDown)
        .Describe("true in the frame in which the key went down.")
        .Static("GetKeyUp", &Input::GetKeyUp)
        .Describe("true in the frame in which the key came up.")
        .Static("GetMouseButton", &Input::GetMouseButton)
        .Describe("true while the mouse button is held; the first finger also holds the left one.")
        .Static("GetMouseButtonDown", &Input::GetMouseButtonDown)
        .Describe("true in the frame in which the mouse button went down.")
        .Static("GetMouseButtonUp", &Input::GetMouseButtonUp)
        .Describe("true in the frame in which the mouse button came up.");
}

}  // namespace

/// Only as an argument: the file helpers take a finished request.
void BindHttpRequest(ScriptRegistry& registry) {
    // No properties or methods are registered, so through this class a script can hold a request
    // and pass it on but not look inside it.
    registry.Class<HttpRequest>("Vellum.HttpRequest")
        .Describe("A finished web request, handed to callbacks that read its answer.");
}

// The helpers share nothing but the registry. A new group of platform bindings has to be called
// from here, or from a helper that is, for this function to register it.
void BindPlatform(ScriptRegistry& registry) {
    BindHttpRequest(registry);
    BindApplication(registry);
    BindInput(registry);
}

}  // namespace Lightfoot
