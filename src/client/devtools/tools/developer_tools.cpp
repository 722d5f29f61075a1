/*
 * Backs a developer console: it runs GM commands with a stored history, has the scripts reload or
 * restart with the Lua files that changed, and keeps the quick login values. The game is reached
 * through the DeveloperGame slots, which are tested first because calling an empty std::function
 * throws. The command history and the table of seen write times last between calls without a lock,
 * so calls belong on the main thread. Hot update and quick restart share that table, so a change
 * taken by one is not offered to the other.
 */
#include "client/devtools/tools/developer_tools.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/stored_settings.h"
#include "script/script_state.h"

namespace Lightfoot {
namespace {

// The history keeps at most this many entries, and one more for the command being added.
constexpr size_t kMaxKeptHistory = 20;
constexpr std::string_view kHistoryCountKey = "history_gm_count";
// A decimal index follows, as in "history_gm_3", so an entry can never take the key of the count.
constexpr std::string_view kHistoryEntryKey = "history_gm_";
constexpr std::string_view kLuaExtension = ".lua";

struct GmState {
    // The entry that the arrow keys move from. It can be 0 or -1 while the list is empty, so check
    // it against the list before using it as an index.
    int history_index = 0;
    std::vector<std::string> historyList;
    std::string GmContent;
    bool is_reloaded = false;
};

GmState gm;

/// Full path to the write time that was last reported for it.
std::unordered_map<std::string, int64_t> fileModifyTimeDic;

std::string HistoryKey(size_t index) {
    return std::string(kHistoryEntryKey) + std::to_string(index);
}

void LoadHistory() {
    if (gm.is_reloaded) {
        return;
    }
    // Set even when nothing is stored, so that entries are not loaded a second time behind those
    // already in memory.
    gm.is_reloaded = true;
    const int count = StoredSettings::GetInt(kHistoryCountKey, 0);
    for (int index = 0; index < count; ++index) {
        std::string entry = StoredSettings::GetString(HistoryKey(index));
        // Entries that read back empty are left out and later ones move down: "a", "", "b" under a
        // count of 3 becomes "a", "b" with the index at 1.
        if (!entry.empty()) {
            gm.historyList.push_back(std::move(entry));
        }
        gm.history_index = static_cast<int>(gm.historyList.size()) - 1;
    }
}

// The index must lie within historyList, which OnKeyUp checks. The line is a copy, so editing it
// leaves the entry as it was.
void Recall(int index) {
    gm.history_index = index;
    gm.GmContent = gm.historyList[index];
}

/// Every entry under its own index, so that the stored history matches the one in memory once the oldest is dropped.
void StoreHistory() {
    StoredSettings::SetInt(kHistoryCountKey, static_cast<int>(gm.historyList.size()));
    for (size_t index = 0; index < gm.historyList.size(); ++index) {
        StoredSettings::SetString(HistoryKey(index), gm.historyList[index]);
    }
}

/// The root's Lua state while a game runs, else null.
ScriptState* RunningLuaState() {
    if (!DeveloperGame::IsRunning || !DeveloperGame::IsRunning() || !DeveloperGame::GetLuaState) {
        return nullptr;
    }
    return DeveloperGame::GetLuaState();
}

std::string ToModuleName(std::string modulePath) {
    std::replace(modulePath.begin(), modulePath.end(), '/', '.');
    return modulePath;
}

}  // namespace

const std::string& DeveloperGm::GetGmContent() {
    return gm.GmContent;
}

void DeveloperGm::SetGmContent(std::string_view text) {
    gm.GmContent = text;
}

bool DeveloperGm::OnKeyUp(KeyCode key) {
    LoadHistory();
    const int count = static_cast<int>(gm.historyList.size());
    switch (key) {
        case KeyCode::UpArrow:
            // With three entries and the index at 2, up recalls entry 1, then 0, and then stays;
            // down walks back to 2 and stays there.
            if (gm.history_index >= 1) {
                Recall(gm.history_index - 1);
            }
            return true;
        case KeyCode::DownArrow:
            if (gm.history_index < count - 1) {
                Recall(gm.history_index + 1);
            }
            return true;
        case KeyCode::Return:
            ExecuteGm();
            return true;
        default:
            return false;
    }
}

void DeveloperGm::ExecuteGm() {
    // Without the stored history first, a first command would be stored over its count and its oldest entry.
    LoadHistory();
    // Only an immediate repeat is dropped: "a", "a", "b", "a" is kept as "a", "b", "a".
    if (gm.historyList.empty() || gm.historyList.back() != gm.GmContent) {
        // At 21 entries the oldest goes before the new one is added, so the list stays at 21.
        if (gm.historyList.size() > kMaxKeptHistory) {
            gm.historyList.erase(gm.historyList.begin());
        }
        gm.historyList.push_back(gm.GmContent);
    }
    gm.history_index = static_cast<int>(gm.historyList.size()) - 1;
    // By now the line is in the history in memory. Without a running game, or with an empty line,
    // it is neither stored nor sent, but the next command that does run stores the whole list,
    // this entry included.
    if (!DeveloperGame::IsRunning || !DeveloperGame::IsRunning() || gm.GmContent.empty()) {
        return;
    }
    StoreHistory();
    if (DeveloperGame::ExecuteGm) {
        DeveloperGame::ExecuteGm(gm.GmContent);
    }
}

std::string DeveloperGm::GetLastGm() {
    LoadHistory();
    return gm.historyList.empty() ? std::string() : gm.historyList.back();
}

void DeveloperGm::Forget() {
    // This clears is_reloaded too, so the next use reads the stored history again. Commands
    // entered without a running game and not stored since are lost.
    gm = {};
}

std::string DeveloperHotupdate::LuaDir() {
    return Application::GetPersistentRoot().generic_string() + "/Game/Lua";
}

void DeveloperHotupdate::StartHotupdate() {
    ScriptState* state = RunningLuaState();
    if (!state) {
        return;
    }
    Log::Info("Start Hotupdate");
    std::vector<std::string> modules;
    // Listing also marks the files as seen, before the script function is looked up, so after a
    // failed run the same files are not offered again until their write time changes.
    GetNeedUpdateList(modules);
    const ScriptFunction update = state->GetFunction("ExecuteHotUpdate", false);
    if (modules.empty() || !update) {
        Log::Info("Hotupdate Fail");
        return;
    }
    try {
        for (const std::string& modulePath : modules) {
            // The call reports a script's fault itself, as a caller would; the modules after it are left alone.
            if (!update.TryCall(ToModuleName(modulePath))) {
                Log::Info("Hotupdate Error");
                return;
            }
        }
    } catch (...) {
        Log::Info("Hotupdate Error");
        throw;
    }
    Log::Info("Hotupdate Succ");
}

void DeveloperHotupdate::GetNeedUpdateList(std::vector<std::string>& list) {
    std::vector<std::string> files;
    GetAllLuaFiles(LuaDir(), files);
    // The comparison is on path text alone, so the root and the listed files must both come from
    // LuaDir. A file "ui/login.lua" below it ends up as "ui/login".
    const Path root = LuaDir();
    for (const std::string& file : files) {
        std::string relative = Path(file).lexically_relative(root).generic_string();
        for (size_t found = relative.find(kLuaExtension); found != std::string::npos;
             found = relative.find(kLuaExtension, found)) {
            relative.erase(found, kLuaExtension.size());
        }
        list.push_back(std::move(relative));
    }
}

void DeveloperHotupdate::GetAllLuaFiles(const Path& entry, std::vector<std::string>& list) {
    std::error_code error;
    // The overload with an error code makes a missing folder yield an empty list instead of an
    // exception.
    if (!std::filesystem::is_directory(entry, error)) {
        return;
    }
    for (const FolderEntry& listed : ListFolder(entry)) {
        if (listed.isFolder) {
            GetAllLuaFiles(listed.path, list);
            continue;
        }
        if (listed.path.extension() != kLuaExtension) {
            continue;
        }
        std::string fullPath = listed.path.generic_string();
        const auto known = fileModifyTimeDic.find(fullPath);
        // Any difference counts, an older time included, so putting back an earlier copy of a file
        // is reported as a change.
        if (known != fileModifyTimeDic.end() && known->second == listed.lastWriteTicks) {
            continue;
        }
        fileModifyTimeDic[fullPath] = listed.lastWriteTicks;
        list.push_back(std::move(fullPath));
    }
}

// Without this pass the table starts empty and the first update reports every Lua file. The logged
// time is cut to whole seconds, so 0.9 seconds shows as 0.
void DeveloperHotupdate::CacheAllFileModifyTime() {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> ignored;
    GetAllLuaFiles(LuaDir(), ignored);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    Log::Info("[CacheAllFileModifyTime] cost time:{0}", seconds.count());
}

void DeveloperHotupdate::Forget() {
    fileModifyTimeDic.clear();
}

void DeveloperQuickRestart::Restart() {
    ScriptState* state = RunningLuaState();
    if (!state) {
        return;
    }
    Log::Info("Start Hotupdate");
    std::vector<std::string> modules;
    DeveloperHotupdate::GetNeedUpdateList(modules);
    const ScriptFunction restart = state->GetFunction("ExecuteQuickRestart", false);
    // Unlike in a hot update, an empty module list is no failure here: the scripts are then
    // restarted with an empty text.
    if (!restart) {
        Log::Info("QuickRestart Fail");
        return;
    }
    try {
        std::string text;
        for (const std::string& modulePath : modules) {
            text += ToModuleName(modulePath);
            text += '|';
        }
        // The call reports a script's fault itself, as a caller would.
        if (!restart.TryCall(text)) {
            Log::Info("QuickRestart Error");
            return;
        }
    } catch (...) {
        Log::Info("QuickRestart Error");
        throw;
    }
    Log::Info("QuickRestart Succ");
}

namespace {

// Values stored by earlier launches are found under these names, so renaming a key leaves its old
// value unread.
constexpr std::string_view kUserNameKey = "quick_login_user_name";
constexpr std::string_view kServerIdKey = "quick_login_server_id";
constexpr std::string_view kPathKey = "quick_login_screen_shot_path";
constexpr std::string_view kDefaultServerId = "1";

}  // namespace

std::string DeveloperQuickLogin::GetUserName() {
    return StoredSettings::GetString(kUserNameKey);
}

void DeveloperQuickLogin::SetUserName(std::string_view name) {
    StoredSettings::SetString(kUserNameKey, name);
}

std::string DeveloperQuickLogin::GetServerId() {
    std::string id = StoredSettings::GetString(kServerIdKey);
    return id.empty() ? std::string(kDefaultServerId) : id;
}

void DeveloperQuickLogin::SetServerId(std::string_view id) {
    StoredSettings::SetString(kServerIdKey, id);
}

std::string DeveloperQuickLogin::GetPath() {
    return StoredSettings::GetString(kPathKey);
}

void DeveloperQuickLogin::SetPath(std::string_view path) {
    StoredSettings::SetString(kPathKey, path);
}

}  // namespace Lightfoot
