#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "client/loading/load_types.h"
#include "serve/content_server.h"
#include "tests/support/cooked_content.h"
#include "tests/support/log_capture.h"
#include "tests/support/script_test.h"
#include "tests/support/temp_folder.h"

namespace Lightfoot {

/// The engine wants to know its folders as it starts, so they come first among the fixture's bases.
struct ClientFolders {
    /// The cooker's output, with "server" and "package" in it.
    TempFolder cooked;
    /// The persistent root.
    TempFolder data;
};

/// The whole client on content of the test's own, which the real cooker cooks and a real server serves:
///
///     StartClient({{"lanterns/red.txt", "glow"}, {"lua/lib/startup.lua", "lit = true"}});
///     EXPECT_TRUE(LoadBundle("lanterns"));
///     Run("assert(lit)");
///
/// A folder is a bundle; docs/content.md has the rest. Unless the test brings a "startup.lua", one is supplied that
/// calls `callbacks[id](number, object)` for the client's calls by function id.
class ClientTest : protected ClientFolders, public EngineTest {
protected:
    explicit ClientTest(EngineOptions options = {});
    void TearDown() override;

    /// Cooks, and boots up to the hand-over to the scripts.
    void StartClient(const SourceFiles& files = {});

    /// The two halves of that. An error in the content throws. After a boot that succeeded, `logs` is empty.
    void CookSources(const SourceFiles& files);
    [[nodiscard]] bool Boot();
    /// The halves of a boot: up to the root's first frame, and from there, or from a restart, to the loader's result.
    void BeginBoot();
    [[nodiscard]] bool FinishBoot();
    /// Ends the run, as a quit does. The folders and the stored settings stay for another Boot.
    void StopClient();
    /// Restarts the running client, as a script may, and boots it again as Boot does.
    [[nodiscard]] bool RestartClient();

    /// Steps short frames, while requests and threads get real time, until the condition holds. Throws after twenty
    /// seconds. Use Advance to let game time pass.
    void StepUntil(const std::function<bool()>& condition);
    /// The same for a Lua expression.
    void StepUntilLua(std::string_view expression);

    /// Through the download queue, without its dependencies. The caller holds a reference; null when it failed.
    BundlePtr LoadBundle(std::string_view name);
    /// Downloads a Lua pack, such as "lua/game_ab", and lets the scripts require what it holds.
    [[nodiscard]] bool LoadLuaPack(std::string_view name);
    /// The path of the served file that is named by the prefix, an md5 and the suffix. Throws unless there is one.
    std::string FindServedFile(std::string_view prefix, std::string_view suffix = {}) const;

    ScriptState& GetLua();
    /// A script error, a failed `assert` among them, fails the test.
    void Run(std::string_view code);
    template <class T>
    T Eval(std::string_view expression) {
        return Evaluate<T>(GetLua(), expression);
    }
    std::string ErrorOf(std::string_view code) { return GetScriptError(GetLua(), code); }

    Serve::ContentServer server;
    LogCapture logs;
    std::string assetVersion;
    /// Whether cooking adds the project's content/ folder, as the command does. Most tests are quicker without.
    bool addsProjectContent = false;
    /// Otherwise the view is off and there is no interface camera, and only what the test itself shows is drawn.
    bool showsLoadingView = false;
    /// Goes into the platform settings, unless the test brings its own. Without it, templates are the engine's.
    bool usesRGUI = true;
    /// Whether the loader goes on to the login pack and the novice scripts, as it does in the game.
    bool preloadsByItself = false;

private:
    /// Waits for the root's script state, and readies the boot as the test wants it.
    void PrepareBoot();
    bool FinishBootAndClearLogs();

    bool isRunning = false;
};

}  // namespace Lightfoot
