#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "engine/platform/key_code.h"

namespace Lightfoot {

class ScriptState;

/// How the console tools reach the game: the client fills these as it starts. An empty slot, or a null state, means
/// that no game is running. Main thread only.
struct DeveloperGame {
    static inline std::function<bool()> IsRunning;
    static inline std::function<ScriptState*()> GetLuaState;
    /// Hands a command to the scripts' GM function, when they define one.
    static inline std::function<void(std::string_view command)> ExecuteGm;
};

/// A GM command line for a developer console, with a history that the stored settings keep across launches. The
/// console draws the line and passes on its key events. Main thread only.
class DeveloperGm {
public:
    static const std::string& GetGmContent();
    static void SetGmContent(std::string_view text);

    /// Up and down walk the history, return runs the line. True for those three keys, whether or not they moved.
    static bool OnKeyUp(KeyCode key);

    /// Records the line in the history and hands it to the scripts.
    static void ExecuteGm();

    /// The newest entry of the history; empty when there is none.
    static std::string GetLastGm();

    /// Forgets the history held in memory, as a new launch starts; what is stored stays.
    static void Forget();
};

/// Finds the Lua files under the data folder that changed since they were last reported, and has the scripts load
/// their modules again. Main thread only.
class DeveloperHotupdate {
public:
    /// The data folder followed by "/Game/Lua".
    static std::string LuaDir();

    /// Calls the scripts' "ExecuteHotUpdate" with each changed module, as "ui.login.login_view".
    static void StartHotupdate();

    /// Appends the changed modules' paths below the Lua folder, as "ui/login/login_view".
    static void GetNeedUpdateList(std::vector<std::string>& list);

    /// Appends the full paths of the Lua files below the entry that are new or rewritten since they were last listed.
    /// A file counts as reported once it is listed, whatever becomes of its update.
    static void GetAllLuaFiles(const Path& entry, std::vector<std::string>& list);

    /// Takes note of every Lua file as it is now, so that only later changes are reported.
    static void CacheAllFileModifyTime();

    /// Forgets the write times that have been seen, as a new launch starts.
    static void Forget();
};

/// Restarts the scripts, handing the changed modules to their "ExecuteQuickRestart" as one text "a.b|c|".
class DeveloperQuickRestart {
public:
    static void Restart();
};

/// The values that a quick login fills in, kept in the stored settings.
class DeveloperQuickLogin {
public:
    static std::string GetUserName();
    static void SetUserName(std::string_view name);

    /// "1" when nothing, or an empty text, is stored.
    static std::string GetServerId();
    static void SetServerId(std::string_view id);

    static std::string GetPath();
    static void SetPath(std::string_view path);
};

}  // namespace Lightfoot
