/*
 * Holds the program-wide facts of a run, such as folders, platform, focus, pause and exit code, in
 * one file-local state that the static methods read and write. Start fills in the folders and lets
 * stored settings override the platform and the memory class, so those settings have to be
 * readable by then. The focus and pause setters tell listeners about changes, while Quit merely
 * records a code for IsQuitting and GetExitCode to report. Stop returns everything to its
 * defaults.
 */
#include "engine/platform/application.h"

#include "engine/platform/console.h"
#include "engine/platform/stored_settings.h"

namespace Vellum {
namespace {

constexpr const char* kVersion = "1.0.0";

struct State {
    Path packagedRoot;
    Path persistentRoot;
    RuntimePlatform platform = RuntimePlatform::Android;
    std::optional<MemoryClass> memoryClass;
    bool hasFocus = true;
    bool paused = false;
    Event<bool> focusChanged;
    Event<bool> pauseChanged;
    std::optional<int> exitCode;
    int targetFrameRate = Application::kUncappedFrameRate;
};

State state;

template <class Enum>
std::optional<Enum> ReadEnumSetting(const char* key) {
    // A missing key and an unknown name both give nothing, so callers fall back in the same way,
    // but only the unknown name is logged.
    if (!StoredSettings::HasKey(key)) {
        return std::nullopt;
    }
    const std::string name = StoredSettings::GetString(key);
    const std::optional<Enum> value = ParseEnum<Enum>(name);
    if (!value) {
        Log::Error("The setting {0} is ignored: \"{1}\" names no {2}", key, name, EnumInfoOf<Enum>().GetName());
    }
    return value;
}

/// Scripts build paths from the folders and hand them back, which works from any working folder only when the
/// folders are whole.
Path MakeWhole(const Path& folder) {
    std::error_code error;
    // An empty folder means that none was given, so it is not resolved against the working folder.
    Path whole = folder.empty() ? folder : std::filesystem::absolute(folder, error);
    return error ? folder : whole;
}

}  // namespace

void Application::Start(const Path& packagedRoot, const Path& persistentRoot) {
    state.packagedRoot = MakeWhole(packagedRoot);
    state.persistentRoot = MakeWhole(persistentRoot);
    state.platform = ReadEnumSetting<RuntimePlatform>(kPlatformKey).value_or(state.platform);
    // Unlike the platform, which keeps its value when no setting names one, this is overwritten
    // with nothing, so a class set before Start is lost.
    state.memoryClass = ReadEnumSetting<MemoryClass>(kMemoryClassKey);
}

void Application::Stop() {
    state = {};
}

const Path& Application::GetPackagedRoot() {
    return state.packagedRoot;
}

const Path& Application::GetPersistentRoot() {
    return state.persistentRoot;
}

std::string Application::GetVersion() {
    return kVersion;
}

bool Application::IsDevelopmentBuild() {
    return Console::IsVerbose();
}

RuntimePlatform Application::GetPlatform() {
    return state.platform;
}

void Application::SetPlatform(RuntimePlatform platform) {
    state.platform = platform;
}

bool Application::IsMobilePlatform() {
    return state.platform == RuntimePlatform::Android || state.platform == RuntimePlatform::IPhonePlayer;
}

std::optional<MemoryClass> Application::GetMemoryClass() {
    return state.memoryClass;
}

void Application::SetMemoryClass(std::optional<MemoryClass> memoryClass) {
    state.memoryClass = memoryClass;
}

bool Application::HasFocus() {
    return state.hasFocus;
}

bool Application::IsPaused() {
    return state.paused;
}

void Application::SetFocus(bool hasFocus) {
    if (std::exchange(state.hasFocus, hasFocus) != hasFocus) {
        state.focusChanged.Invoke(hasFocus);
    }
}

void Application::SetPaused(bool paused) {
    if (std::exchange(state.paused, paused) == paused) {
        return;
    }
    // The new value is already stored, so a listener that calls IsPaused gets it. Saving comes
    // afterwards and includes the settings that listeners change here.
    state.pauseChanged.Invoke(paused);
    if (paused) {
        StoredSettings::Save();
    }
}

Event<bool>& Application::OnFocusChanged() {
    return state.focusChanged;
}

Event<bool>& Application::OnPauseChanged() {
    return state.pauseChanged;
}

void Application::Quit(int exitCode) {
    // A code that is already there wins: Quit(3) followed by Quit(0) still gives 3.
    state.exitCode = state.exitCode.value_or(exitCode);
}

bool Application::IsQuitting() {
    return state.exitCode.has_value();
}

int Application::GetExitCode() {
    return state.exitCode.value_or(0);
}

int Application::GetTargetFrameRate() {
    return state.targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    state.targetFrameRate = framesPerSecond;
}

}  // namespace Vellum
