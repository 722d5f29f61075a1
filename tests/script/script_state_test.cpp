/*
 * Tests the Lua state on its own and, at the end, within a running engine. The first tests cover
 * where scripts are read from and what the standard libraries still let them do. The next ones
 * call between C++ and Lua and look at failures, at a state disposed of in the middle of a call,
 * and at when released values can be collected. The last ones check that os.exit and print go
 * through the engine.
 */
#include <gmock/gmock.h>

#include <lua.hpp>

#include "base/scope_exit.h"
#include "engine/platform/application.h"
#include "script/script_file_loader.h"
#include "tests/support/log_capture.h"
#include "tests/support/script_test.h"
#include "tests/support/temp_folder.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Hands each script out once, as packs do.
struct OnceLoader : ScriptFileLoader {
    // Extracting the entry makes a second request for the same name fail. The text moves on to a
    // member because the result is only a view: it stays valid until the next call overwrites it.
    // Names are recorded even when nothing is found.
    std::optional<ByteSpan> ReadFile(std::string_view fileName) override {
        asked.emplace_back(fileName);
        const auto script = scripts.extract(asked.back());
        served = script ? script.mapped() : "";
        return script ? std::optional(AsBytes(served)) : std::nullopt;
    }

    std::map<std::string, std::string> scripts;
    std::vector<std::string> asked;
    std::string served;
};

TEST(ScriptStateTest, AsksOnceForEachScriptBeforeAnyClassIsBound) {
    OnceLoader loader;
    ScriptState state;
    // The view script is compiled code that returns 21, so requiring it twice gives 42. The name
    // 'game.view' is asked for as "game/view", and only once, since require keeps the first
    // result.
    loader.scripts = {{"lib/startup.lua", "return require('game.view') + require('game.view')"},
                      {"game/view", Evaluate<std::string>(state, "string.dump(function() return 21 end)")},
                      {"broken", "return +"}};

    EXPECT_EQ(state.DoFile("lib/startup.lua").As<int>(), 42);
    EXPECT_THAT(loader.asked, ElementsAre("lib/startup.lua", "game/view"));
    // DoFile keeps no result as require does, so it asks the loader again, which has already given
    // the script away.
    EXPECT_THROW(state.DoFile("lib/startup.lua"), ScriptException);
    EXPECT_THAT(GetScriptError(state, "require 'a.b'"), HasSubstr("no script 'a/b'"));
    EXPECT_THAT(GetScriptError(state, "require 'broken'"), HasSubstr("broken:1:"));
}

TEST(ScriptStateTest, TheDiskLoaderStaysInsideItsFolders) {
    TempFolder folder;
    ASSERT_TRUE(WriteTextFile(folder.GetPath() / "lua/ui/main.lua", "return 1, 2"));
    ASSERT_TRUE(WriteTextFile(folder.GetPath() / "secret.lua", "return 3"));
    ScriptFileLoader loader;
    loader.AddSearchFolder(folder.GetPath() / "lua");
    ScriptState state;

    // As an operand, require yields just its first result, 1, and select picks the 2 from dofile,
    // which makes 3. The module name and the path with its extension lead to the same file.
    EXPECT_EQ(Evaluate<int>(state, "require('ui.main') + select(2, dofile('ui/main.lua'))"), 3);
    EXPECT_TRUE(Evaluate<bool>(state, "loadfile('../secret.lua') == nil"));
    loader.Dispose();
    // The file is still on disk, so the failure shows that a disposed loader no longer serves its
    // folders.
    EXPECT_THROW(state.DoFile("ui/main"), ScriptException);
}

// Scripts come from the server: were the standard libraries whole, a script would pass by every call that holds its
// paths to the client's folders.
TEST(ScriptStateTest, AScriptOpensNoFileRunsNoProgramAndLoadsNoNativeCode) {
    const TempFolder folder;
    const Path secret = folder.Write("secret.txt", "secret");
    ScriptState state;
    state.SetGlobal("path", secret.string());
    state.SetGlobal("made", (folder / "made.txt").string());

    const char* const waysOut[] = {
        "io.open(path):read('*a')",
        "for line in io.lines(path) do end",
        "io.input(path)",
        "io.output(made)",
        "io.popen('cat ' .. path)",
        "os.execute('rm ' .. path)",
        "os.remove(path)",
        "os.rename(path, made)",
        "os.tmpname()",
        "package.loadlib(path, '*')",
        "local ffi = require('ffi') ffi.cdef('int remove(const char*);') ffi.C.remove(path)",
    };
    // A call to a function that isn't there raises an error too, so this holds whether a way out
    // was removed or refuses its arguments.
    for (const char* code : waysOut) {
        EXPECT_THAT(GetScriptError(state, code), testing::Not(testing::IsEmpty())) << code;
    }
    // An error alone would not prove much, since a call could act first and fail afterwards. The
    // folder must therefore hold the same single file with the same text.
    EXPECT_THAT(folder.ListFiles(), ElementsAre("secret.txt"));
    EXPECT_EQ(ReadTextFile(secret), "secret");
    EXPECT_TRUE(Evaluate<bool>(state, "os.time() > 0 and os.clock() >= 0 and io.type(io.stdout) == 'file'"));
}

// The interpreter trusts compiled code, so a compiled chunk that a script has changed by a byte or two crashes it. The
// packs' compiled scripts come through the file loader instead, as the first test shows.
TEST(ScriptStateTest, LoadAndLoadstringTakeOnlyText) {
    ScriptState state;
    // ReadOnce builds the kind of reader that load accepts in place of a string: it returns its
    // piece on the first call and nil on the next, which ends the chunk.
    state.DoString(R"(compiled = string.dump(function() return 1 end)
                      function ReadOnce(text) return function() local piece = text text = nil return piece end end)");

    // Asking for mode 'b' must not help, and neither must handing the chunk over through a reader.
    // load returns nil and a message instead of raising an error, hence the select(2, ...) below.
    for (const char* load :
         {"load(compiled)", "loadstring(compiled)", "load(compiled, 'chunk', 'b')", "load(ReadOnce(compiled))"}) {
        SCOPED_TRACE(load);
        EXPECT_THAT(Evaluate<std::string>(state, std::string("select(2, ") + load + ")"), HasSubstr("wrong mode"));
    }
    // The four chunks give 2 + 3 + 4 + 5 = 14. Mode 'bt' is accepted as long as the chunk is text.
    EXPECT_EQ(Evaluate<int>(state,
                            "load('return 1 + ...')(1) + loadstring('return 3', 'three')() + "
                            "load(ReadOnce('return 4'))() + load('return x', 'x', 'bt', {x = 5})()"),
              14);
}

TEST(ScriptStateTest, CallsGiveResultsAndReportFailures) {
    // Both hooks write to one list, so the order of printed lines and failures is checked as well.
    // It is declared before the state because the hooks hold a reference to it.
    std::vector<std::string> reports;
    ScriptState state({.print = [&](LogType, std::string_view text) { reports.emplace_back(text); },
                       .onCallFailure = [&](std::string_view text) { reports.emplace_back(text); }});
    state.DoString("Game = {Echo = function(...) return ... end} function Fail() error({}) end print(1, nil)");
    const ScriptFunction echo = state.GetFunction("Game.Echo");

    using Pair = std::tuple<std::string, double>;
    EXPECT_EQ(echo.Call<Pair>("a", 2.5), Pair("a", 2.5));
    // A missing result becomes false without a report, whereas text where a number is wanted gives
    // 0 and a report.
    EXPECT_FALSE(echo.Call<bool>());
    EXPECT_EQ(echo.Call<int>("text"), 0);
    state.GetFunction("Fail").Call();
    state.GetFunction("Game.Echo.Missing").Call();

    EXPECT_THAT(reports, ElementsAre("1\tnil", HasSubstr("number expected"), HasSubstr("stack traceback"),
                                     HasSubstr("no function Game.Echo.Missing")));
    // Anything left on the stack by a failed call would pile up over the life of the state.
    EXPECT_EQ(state.GetStack().GetCount(), 0);
}

TEST(ScriptStateTest, MayBeDisposedInsideACall) {
    // The script destroys the ScriptState while its own function is still running. Lua has to live
    // until that call returns, as the string is built after Dispose. From then on the function
    // tests false and calling it gives an empty result.
    auto state = std::make_unique<ScriptState>();
    state->SetGlobal("Dispose", std::function<void()>([&] { state.reset(); }));
    state->DoString("function Run() Dispose() return ('x'):rep(3) end");
    const ScriptFunction run = state->GetFunction("Run");

    EXPECT_EQ(run.Call<std::string>(), "xxx");
    EXPECT_FALSE(run);
    EXPECT_EQ(run.Call<std::string>(), "");
}

TEST(ScriptStateTest, ACallThatDisposesOfItsStateAndFailsIsStillReported) {
    std::vector<std::string> reports;
    auto state = std::make_unique<ScriptState>(
        ScriptHooks{.onCallFailure = [&](std::string_view text) { reports.emplace_back(text); }});
    state->SetGlobal("Dispose", std::function<void()>([&] { state.reset(); }));
    state->DoString("function Fail() Dispose() error('late') end");
    const ScriptFunction fail = state->GetFunction("Fail");

    // The error is raised after the state has been disposed of, so the hook has to last as long as
    // the call does. The second call finds no state and adds no report.
    fail.Call();
    fail.Call();
    EXPECT_THAT(reports, ElementsAre(HasSubstr("late")));
}

TEST(ScriptStateTest, DestructorsRunAcrossScriptErrors) {
    ScriptState state;
    bool wasUnwound = false;
    // luaL_error never returns to its caller, so the ScopeExit runs only if the error unwinds the
    // C++ stack on its way out.
    state.SetGlobalFunction("Guarded", [&](ScriptStack& stack) {
        const ScopeExit note([&] { wasUnwound = true; });
        return luaL_error(stack.GetLua(), "raised");
    });

    EXPECT_THAT(GetScriptError(state, "Guarded()"), HasSubstr("raised"));
    EXPECT_TRUE(wasUnwound);
}

TEST(ScriptStateTest, EndlessCallsBackAndForthEndInAnError) {
    LogCapture log;
    ScriptState state;
    // Each round passes through Lua and C++ once more. The innermost Call reports the overflow and
    // returns normally, so the outer ones finish without errors of their own and the log holds
    // exactly one.
    state.SetGlobal("Bounce", std::function([](const ScriptFunction& function) { function.Call(); }));

    state.DoString("local function again() Bounce(again) end again()");

    EXPECT_THAT(log.GetErrors(), ElementsAre(HasSubstr("stack overflow")));
}

TEST(ScriptStateTest, ReleasedValuesWaitForTheCollectionStep) {
    ScriptState state;
    // The weak table lets the test watch t without keeping it alive. The returned t is dropped at
    // once on the C++ side, yet its reference is given up only in Collect, so a full garbage
    // collection before that must still find it.
    state.DoString("watched = setmetatable({}, {__mode = 'v'}) local t = {} watched[1] = t return t");
    state.DoString("collectgarbage() assert(watched[1])");
    state.Collect();
    state.DoString("collectgarbage() assert(not watched[1])");
}

/// A state in a running engine whose console prints every line.
class ScriptStateInAnEngineTest : public ScriptTest {
protected:
    ScriptStateInAnEngineTest() : ScriptTest({}, {.platform = {.verbose = true}}) {}
};

// Ending the process at once would save nothing of the run, the stored settings among them.
TEST_F(ScriptStateInAnEngineTest, OsExitEndsThroughTheProgramsOwnQuit) {
    // os.exit comes back to the script with no value, so the expression falls through to 'went
    // on'. The call only records the quit and its code.
    EXPECT_EQ(Eval<std::string>("os.exit(3) or 'went on'"), "went on");
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_EQ(Application::GetExitCode(), 3);
}

// Written as C text, a NUL ended the line early and glued the next one onto it.
TEST_F(ScriptStateInAnEngineTest, ALineWithANulStaysOneLine) {
    testing::internal::CaptureStderr();
    Run(R"(print("a\0b", "c") print("next"))");
    // The explicit length keeps the NUL in the string; built from the literal alone, it would end
    // after the d.
    Log::Error("native {0}", std::string("d\0e", 3));
    const std::string written = testing::internal::GetCapturedStderr();

    // One match across all three lines also shows that nothing comes between them.
    EXPECT_THAT(written, HasSubstr("[Log] a\\0b\tc\n[Log] next\n[Error] native d\\0e\n"));
}

}  // namespace
}  // namespace Lightfoot
