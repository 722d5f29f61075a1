/*
 * Drives the GM console, hot update, quick restart and quick login helpers through a running
 * client and checks what arrives in Lua. The start script defines three global functions that
 * append one line per call to the table heard, and Heard() reads that table back and empties it.
 * The helpers are called statically and keep state between calls, so the fixture has them forget
 * it before the client starts and again before it is torn down. Command history also lives in
 * StoredSettings, which is how it outlasts Forget() within a test.
 */
#include "client/devtools/tools/developer_tools.h"

#include <gmock/gmock.h>

#include "base/strings.h"
#include "engine/platform/stored_settings.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

/// A running client whose scripts note every GM command, module update and quick restart that reach them.
class DeveloperToolsTest : public ClientTest {
protected:
    void SetUp() override {
        DeveloperGm::Forget();
        DeveloperHotupdate::Forget();
        StartClient({{"lua/lib/startup.lua", R"(
            heard = {}
            function ExecuteGm(command) heard[#heard + 1] = "gm " .. command end
            function ExecuteHotUpdate(module) heard[#heard + 1] = "update " .. module end
            function ExecuteQuickRestart(modules) heard[#heard + 1] = "restart " .. modules end
        )"}});
    }

    void TearDown() override {
        DeveloperGm::Forget();
        DeveloperHotupdate::Forget();
        ClientTest::TearDown();
    }

    // Lua counts from 1, so the loop runs from 1 to #heard inclusive. The table is replaced
    // afterwards, so a second call in one test returns only what came in between, which lets a
    // test prove that a step sent nothing.
    std::vector<std::string> Heard() {
        std::vector<std::string> lines;
        const int count = Eval<int>("#heard");
        for (int index = 1; index <= count; ++index) {
            lines.push_back(Eval<std::string>("heard[" + std::to_string(index) + "]"));
        }
        Run("heard = {}");
        return lines;
    }

    // A command is sent by the release of Return, not by setting the text, and the key must be
    // reported as handled.
    static void Type(std::string_view command) {
        DeveloperGm::SetGmContent(command);
        EXPECT_TRUE(DeveloperGm::OnKeyUp(KeyCode::Return));
    }

    /// A Lua file under the data folder, written a second later than any before it, so that its time surely changes.
    void WriteLua(std::string_view relative, std::string_view text) {
        // LuaDir() is asked for on each write because it depends on the client that is running.
        const Path path = Path(DeveloperHotupdate::LuaDir()) / relative;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(WriteTextFile(path, text));
        // The counter grows before it is used, so the first write is stamped one second ahead of
        // the clock and the third three seconds. Rewriting a file within one tick of the file
        // clock would otherwise look like no change.
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() + ++edits * 1s);
    }

    int edits = 0;
};

// Repeating a command still sends it, so the scripts hear three lines, but the stored history
// holds two entries.
TEST_F(DeveloperToolsTest, EachCommandReachesTheScriptsAndARepeatIsKeptOnce) {
    Type("additem 1");
    Type("additem 1");
    Type("level 10");
    EXPECT_THAT(Heard(), ElementsAre("gm additem 1", "gm additem 1", "gm level 10"));
    EXPECT_EQ(DeveloperGm::GetLastGm(), "level 10");
    EXPECT_EQ(StoredSettings::GetInt("history_gm_count"), 2);
}

TEST_F(DeveloperToolsTest, TheArrowsWalkTheHistoryAndStopAtItsEnds) {
    for (const char* command : {"a", "b", "c"}) {
        Type(command);
    }
    const auto press = [](KeyCode key) {
        EXPECT_TRUE(DeveloperGm::OnKeyUp(key));
        return DeveloperGm::GetGmContent();
    };
    // With "c" typed last, going down has nowhere to go and gives "c" again. Three steps up then
    // give "b", "a" and "a" once more, and a step down returns to "b".
    EXPECT_EQ(press(KeyCode::DownArrow), "c");
    EXPECT_EQ(press(KeyCode::UpArrow), "b");
    EXPECT_EQ(press(KeyCode::UpArrow), "a");
    EXPECT_EQ(press(KeyCode::UpArrow), "a");
    EXPECT_EQ(press(KeyCode::DownArrow), "b");
    EXPECT_FALSE(DeveloperGm::OnKeyUp(KeyCode::A));
}

TEST_F(DeveloperToolsTest, AfterTwentyFiveCommandsARelaunchRecallsTheLastTwentyOneInOrder) {
    std::vector<std::string> commands;
    for (int index = 1; index <= 25; ++index) {
        commands.push_back("cmd " + std::to_string(index));
        Type(commands.back());
    }
    // Forgetting the state in memory stands for the relaunch, so what follows can only come from
    // StoredSettings.
    DeveloperGm::Forget();

    // The walk starts at the newest command and presses up more often than there are entries. Only
    // a changed text is recorded, so the presses that stay on the oldest entry add nothing.
    std::vector<std::string> recalled = {DeveloperGm::GetLastGm()};
    for (int step = 0; step < 25; ++step) {
        DeveloperGm::OnKeyUp(KeyCode::UpArrow);
        if (DeveloperGm::GetGmContent() != recalled.back()) {
            recalled.push_back(DeveloperGm::GetGmContent());
        }
    }
    std::reverse(recalled.begin(), recalled.end());
    // The list was gathered newest first, hence the reversal. Of 25 commands 21 remain, so the
    // expected range skips four and runs from "cmd 5" to "cmd 25".
    EXPECT_THAT(recalled, ElementsAreArray(commands.begin() + 4, commands.end()));
}

TEST_F(DeveloperToolsTest, AFirstCommandOfALaunchKeepsTheStoredHistory) {
    // Stored entries are numbered from 0, so with a count of 2 the next command belongs at index
    // 2. Starting from an empty history would overwrite "old 1" instead.
    StoredSettings::SetInt("history_gm_count", 2);
    StoredSettings::SetString("history_gm_0", "old 1");
    StoredSettings::SetString("history_gm_1", "old 2");
    Type("new");
    EXPECT_EQ(StoredSettings::GetInt("history_gm_count"), 3);
    EXPECT_EQ(StoredSettings::GetString("history_gm_0"), "old 1");
    EXPECT_EQ(StoredSettings::GetString("history_gm_2"), "new");
}

TEST_F(DeveloperToolsTest, AHotUpdateLoadsEachChangedModuleOnce) {
    WriteLua("a/b.lua", "return 1");
    WriteLua("old.lua", "return 2");
    WriteLua("notes.LUA", "not a module");
    DeveloperHotupdate::CacheAllFileModifyTime();

    WriteLua("a/b.lua", "return 3");
    logs.Clear();
    DeveloperHotupdate::StartHotupdate();
    // The path a/b.lua reaches the script as the module name a.b.
    EXPECT_THAT(Heard(), ElementsAre("update a.b"));
    EXPECT_EQ(logs.Count("Hotupdate Succ"), 1);

    // The first update also recorded the new file times, so a second one finds no change, calls no
    // script and logs a failure.
    DeveloperHotupdate::StartHotupdate();
    EXPECT_THAT(Heard(), IsEmpty());
    EXPECT_EQ(logs.Count("Hotupdate Fail"), 1);
}

TEST_F(DeveloperToolsTest, AScriptFaultInAnUpdateStopsTheModulesAfterItAndIsNoSuccess) {
    WriteLua("a.lua", "return 1");
    WriteLua("b.lua", "return 2");
    DeveloperHotupdate::CacheAllFileModifyTime();
    WriteLua("a.lua", "return 3");
    WriteLua("b.lua", "return 4");
    Run(R"(function ExecuteHotUpdate(module) heard[#heard + 1] = "update " .. module; error("broken " .. module) end
           function ExecuteQuickRestart(modules) error("broken restart") end)");
    logs.Clear();
    DeveloperHotupdate::StartHotupdate();
    // The handler notes its module before it raises the error, so a single line shows that the
    // other module was not tried. Which of the two came first is left open.
    EXPECT_EQ(Heard().size(), 1u);
    EXPECT_EQ(logs.Count("Hotupdate Error"), 1);
    EXPECT_EQ(logs.Count("Hotupdate Succ"), 0);

    DeveloperQuickRestart::Restart();
    EXPECT_EQ(logs.Count("broken restart"), 1);
    EXPECT_EQ(logs.Count("QuickRestart Error"), 1);
    EXPECT_EQ(logs.Count("QuickRestart Succ"), 0);
}

TEST_F(DeveloperToolsTest, AQuickRestartHandsOverEveryChangedModuleInOneText) {
    WriteLua("a/b.lua", "return 1");
    WriteLua("c.lua", "return 2");
    std::vector<std::string> modules;
    // No file times were cached before, so both files count as changed. This call records their
    // times too, which is why only c.lua is handed over below.
    DeveloperHotupdate::GetNeedUpdateList(modules);
    EXPECT_THAT(modules, testing::UnorderedElementsAre("a/b", "c"));

    WriteLua("c.lua", "return 3");
    DeveloperQuickRestart::Restart();
    DeveloperQuickRestart::Restart();
    // Each module name is followed by a bar. With nothing changed the script is still called, with
    // an empty text.
    EXPECT_THAT(Heard(), ElementsAre("restart c|", "restart "));
}

TEST_F(DeveloperToolsTest, TheQuickLoginServerDefaultsToOne) {
    EXPECT_EQ(DeveloperQuickLogin::GetServerId(), "1");
    DeveloperQuickLogin::SetServerId("");
    EXPECT_EQ(DeveloperQuickLogin::GetServerId(), "1");
    DeveloperQuickLogin::SetServerId("7");
    DeveloperQuickLogin::SetUserName("hero");
    EXPECT_EQ(DeveloperQuickLogin::GetServerId(), "7");
    EXPECT_EQ(DeveloperQuickLogin::GetUserName(), "hero");
    EXPECT_EQ(DeveloperQuickLogin::GetPath(), "");
}

}  // namespace
}  // namespace Lightfoot
