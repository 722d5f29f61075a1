#include "client/shell/logs/webgl_login_log.h"
#include "client/shell/lua/lua_log.h"
#include "engine/platform/console.h"
#include "script/script_state.h"
#include "tests/client/shell/shell_test.h"

namespace Lightfoot {
namespace {

class LogsTest : public ShellTest {
protected:
    ~LogsTest() override { Console::SetEnabled(true); }

    /// Which of the repeated calls, counted from 1, print something.
    std::vector<int> FindPrinted(int times, const Action& call) {
        std::vector<int> printed;
        for (int n = 1; n <= times; ++n) {
            call();
            if (!log.TakeErrors().empty()) {
                printed.push_back(n);
            }
        }
        return printed;
    }
};

TEST_F(LogsTest, RepeatedErrorsAreThinnedOutByKind) {
    using enum WebGLLogType;
    EXPECT_EQ(FindPrinted(40, [] { WebGLLogs::LogError(Error, "a"); }).size(), 40u);
    EXPECT_THAT(FindPrinted(40, [] { WebGLLogs::LogError(Error_One, "a"); }), ElementsAre(1, 30));
    EXPECT_THAT(FindPrinted(40, [] { WebGLLogs::LogError(Error_More, "a", "tag"); }),
                ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 30));
    EXPECT_THAT(FindPrinted(600, [] { WebGLLogs::LogLuaError("a", "a", true); }),
                ElementsAre(1, 2, 3, 32, 64, 128, 256));
}

TEST_F(LogsTest, ScriptErrorsFallSilentAtTwoHundredKeysUntilTheRestart) {
    for (int key = 0; key < 250; ++key) {
        WebGLLogs::LogLuaError("bad {0}", std::to_string(key), true);
    }
    WebGLLogs::LogLuaError("bad {0}", "0", true);
    EXPECT_EQ(log.Count("[Lua报错] bad {0}"), 200);
    EXPECT_EQ(log.Count("LuaError日志超过200条"), 1);

    WebGLLogs::OnGameStop();
    WebGLLogs::LogLuaError("again", "0", false);
    EXPECT_EQ(log.Count("】 again"), 1);
}

TEST_F(LogsTest, AnErrorTextIsThrownInDetailOnce) {
    EXPECT_TRUE(WebGLLogs::IsCanThrowDetailLuaException("text"));
    EXPECT_THROW(WebGLLogs::ThrowLuaException(std::make_exception_ptr(std::range_error("")), "text"), std::range_error);
    EXPECT_FALSE(WebGLLogs::IsCanThrowDetailLuaException("text"));
    WebGLLogs::SetIsUseLogLimit(false);
    EXPECT_TRUE(WebGLLogs::IsCanThrowDetailLuaException("text"));
}

TEST_F(LogsTest, AFloodInTheGameSceneSwitchesTheConsoleOff) {
    const auto burst = [] { WebGLLogs::OnVellumErrorMessageReceived(); };
    const auto twicePerFrame = [&] {
        Step();
        burst();
        burst();
    };
    EXPECT_THAT(FindPrinted(400, burst), IsEmpty());

    WebGLLogs::OnEnterGameScene();
    EXPECT_THAT(FindPrinted(49, twicePerFrame), IsEmpty());
    Step();
    EXPECT_THAT(FindPrinted(50, twicePerFrame), ElementsAre(50));
    EXPECT_FALSE(Console::IsEnabled());
    EXPECT_THAT(FindPrinted(102, burst), ElementsAre(102));
}

TEST_F(LogsTest, QueuedErrorsAreReportedHalfASecondApart) {
    std::string reported;
    FrameLoop::Add(FramePhase::End, WebGLLogs::Update);
    WebGLLogs::OnEnterGameScene();
    for (const char* text : {"a", "b"}) {
        WebGLLogs::OnVellumErrorMessageReceived(text, [&](const std::string& error) { reported += error; });
    }
    Advance(500ms);
    EXPECT_EQ(reported, "a");
    Advance(60ms);
    EXPECT_EQ(reported, "ab");
}

TEST_F(LogsTest, TheLoginLogRecordsOnlyWhileOpen) {
    WebGLLoginLog::OnGameStop();
    WebGLLoginLog::LogReqDownload("pack", 1);
    WebGLLoginLog::Open();
    for (int request = 0; request < 2; ++request) {
        clock.Advance(500ms);
        WebGLLoginLog::LogReqDownload("pack", 1023);
    }
    clock.Advance(1s);
    WebGLLoginLog::LogDownloadComplete("pack", 2'621'440);
    WebGLLoginLog::LogWWW("http://user:secret@cdn/query", 0);
    WebGLLoginLog::TryCompleteLoginLog();
    WebGLLoginLog::Open();
    WebGLLoginLog::LogStep("late");

    EXPECT_EQ(WebGLLoginLog::BuildReportText(),
              "下载总数:3, 总大小:2M, 总时间:1.5\nWWW总数:1\nCPU耗时:0\n"
              "【ReqDownload 0.5】pack, size=0kb\n【ReqDownload 1】pack, size=0kb\n"
              "【DownloadEnd 2】pack, size=2560kb, time=1.5\n【WWW 2】http://***@cdn/query, size=0kb\n");
    WebGLLoginLog::OnGameStop();
}

/// A script's failure can quote a server's answer of any length, and ends in a traceback that must stay readable.
TEST_F(LogsTest, AScriptFailureIsCutOnlyPastWhatItsTracebackNeeds) {
    LuaLog::FailureHooks hooks = LuaLog::MakeFailureHooks();
    ScriptState state(ScriptHooks{.onNativeFailure = std::move(hooks.onNativeFailure),
                                  .onCallFailure = std::move(hooks.onCallFailure)});
    const std::string answer = "answer " + std::string(1 << 20, 'a');
    state.SetGlobalFunction("quote_native", [&](ScriptStack&) -> int { throw std::runtime_error(answer); });
    state.DoString(R"(
        function descend(depth) if depth == 0 then error("deep down") end descend(depth - 1) end
        function quote() error("answer " .. string.rep("a", 1000000)) end
        function relay() quote_native() end
    )");
    SRPScheduler::AddFrameListener([&] { throw std::runtime_error(answer); });

    state.GetFunction("descend").TryCall(40);
    const std::vector<std::string> deep = log.TakeErrors();
    ASSERT_EQ(deep.size(), 1U);
    EXPECT_GT(deep.front().size(), Log::kMaxArgumentLength);
    EXPECT_THAT(deep.front(), HasSubstr("stack traceback:"));
    EXPECT_THAT(deep.front(), testing::Not(HasSubstr(" bytes)"))) << "the whole traceback is kept";

    // A failure of native code is thrown in detail the first time, and logged as a script error the second.
    state.GetFunction("quote").TryCall();
    state.GetFunction("relay").TryCall();
    state.GetFunction("relay").TryCall();
    Step();
    EXPECT_EQ(log.Count("answer aaaa"), 4) << "the two script errors, the detailed one, and the frame listener's";
    for (const std::string& line : log.GetErrors()) {
        EXPECT_LT(line.size(), Log::kMaxTracebackLength + 100) << line.substr(0, 100);
    }
}

/// A state's scripts may catch a failure of native code themselves; its cause then waits for that state's next failed
/// call. A state made after a restart must not report it as the cause of its own failures.
TEST_F(LogsTest, ANativeFailureIsGivenAsACauseOnlyInItsOwnState) {
    const auto makeState = [] {
        LuaLog::FailureHooks hooks = LuaLog::MakeFailureHooks();
        auto state = std::make_unique<ScriptState>(ScriptHooks{.onNativeFailure = std::move(hooks.onNativeFailure),
                                                               .onCallFailure = std::move(hooks.onCallFailure)});
        state->SetGlobalFunction("break_native", [](ScriptStack&) -> int { throw std::runtime_error("worn gear"); });
        state->DoString("function fail() error('plain') end");
        return state;
    };
    const std::unique_ptr<ScriptState> old = makeState();
    old->DoString("pcall(break_native)");
    const std::unique_ptr<ScriptState> next = makeState();

    next->GetFunction("fail").TryCall();
    EXPECT_EQ(log.Count("Cause:"), 0);
    old->GetFunction("fail").TryCall();
    EXPECT_EQ(log.Count("Cause:"), 1);
    EXPECT_EQ(log.Count("worn gear"), 1);
}

}  // namespace
}  // namespace Lightfoot
