#pragma once

#include <optional>
#include <string>

#include "base/enum_names.h"
#include "base/event.h"
#include "base/files.h"

namespace Vellum {

LIGHTFOOT_ENUM(RuntimePlatform, int, OSXPlayer = 1, WindowsPlayer = 2, WindowsEditor = 7, IPhonePlayer = 8,
               Android = 11, LinuxPlayer = 13, WebGLPlayer = 17, tvOS = 31);

LIGHTFOOT_ENUM(MemoryClass, int, Big, Normal, Low);

/// The running program as its system sees it. Main thread only.
class Application {
public:
    /// Stored settings, read at the start, that make a desktop behave as another device. Each holds an enum's name.
    static constexpr const char* kPlatformKey = "Application.platform";
    static constexpr const char* kMemoryClassKey = "Application.memoryClass";

    static constexpr int kUncappedFrameRate = -1;

    static void Start(const Path& packagedRoot, const Path& persistentRoot);
    static void Stop();

    /// The read-only files that came with the program. Both folders are absolute, or empty when none was given.
    static const Path& GetPackagedRoot();

    /// Where caches, settings and saved files live.
    static const Path& GetPersistentRoot();

    static std::string GetVersion();

    /// A development build keeps logs that a release build filters and limits. A verbose run counts as one.
    static bool IsDevelopmentBuild();

    /// Android unless a setting says otherwise, because that is what the game's scripts are written for.
    static RuntimePlatform GetPlatform();
    static void SetPlatform(RuntimePlatform platform);
    static bool IsMobilePlatform();

    /// Nothing unless a setting forces a class; the client then derives one from its host.
    static std::optional<MemoryClass> GetMemoryClass();
    static void SetMemoryClass(std::optional<MemoryClass> memoryClass);

    static bool HasFocus();
    static bool IsPaused();

    /// The events are raised for changes only. Pausing saves the stored settings, since a paused program may be
    /// killed without another word.
    static void SetFocus(bool hasFocus);
    static void SetPaused(bool paused);
    static Event<bool>& OnFocusChanged();
    static Event<bool>& OnPauseChanged();

    /// The main loop ends after this frame. The first code stands.
    static void Quit(int exitCode = 0);
    static bool IsQuitting();
    static int GetExitCode();

    /// What a FramePacer keeps to. Zero or less is no limit beyond the display's.
    static int GetTargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace Vellum
