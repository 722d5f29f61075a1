/*
 * Runs the client's Java bridge against a real virtual machine and a jar of test classes. Scripts
 * call into Java, the host answers from its own threads, and the answers reach script callbacks on
 * the main thread while the test steps frames. Both fixtures start the machine with the same
 * options, since a process can hold only one. They also capture standard output, where the machine
 * reports wrong use of JNI, and check it when the test ends. How the process exits is tested in
 * child processes, because it cannot be seen from inside.
 */
#include "client/host/java/java_host.h"

#include <gmock/gmock.h>

#include <deque>
#include <thread>

#include "app/game_root.h"
#include "client/host/android/channel_agent.h"
#include "client/host/android/sdk_scheduler.h"
#include "client/host/bindings.h"
#include "client/host/webgl_device.h"
#include "client/startup/webgl_loader.h"
#include "tests/support/child_process.h"
#include "tests/support/client_test.h"
#include "tests/support/patience.h"
#include "tests/support/project_paths.h"
#include "tests/support/script_test.h"

namespace Lightfoot::Korbelt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class JavaHostTest : public ScriptTest {
protected:
    JavaHostTest() {
        JavaHost::StartVirtualMachine(TEST_JVM_LIBRARY, {"-Xcheck:jni", "-Djava.class.path=" TEST_HOST_JAR});
        // Called for its effect alone, on the test's thread and before a script can ask the host
        // for anything.
        SdkScheduler::Instance();
        state->Bind(BindHost);
        // Remembers the thread that builds the fixture and checks each call against it. As long as
        // that holds, the vector needs no lock.
        state->SetGlobal("note", std::function([this, mainThread = std::this_thread::get_id()](std::string text) {
                             EXPECT_EQ(std::this_thread::get_id(), mainThread);
                             notes.push_back(std::move(text));
                         }));
        // The machine prints what -Xcheck:jni finds, and goes on.
        testing::internal::CaptureStdout();
    }

    // Any output at all fails the test, so tests of this fixture must not print to standard output
    // themselves. Fetching the text also ends the capture, which must happen before another one
    // can begin.
    ~JavaHostTest() override { EXPECT_EQ(testing::internal::GetCapturedStdout(), ""); }

    // The count is the total since the test began, not the number still to come. On reaching the
    // time limit it returns without a failure of its own, so the caller has to check the notes
    // afterwards. The short sleep gives the host's threads time to work between frames.
    void StepUntilNoted(size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
        while (notes.size() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
            Step();
        }
    }

    std::vector<std::string> notes;
};

TEST_F(JavaHostTest, ALoginDeliversItsExactJsonAndIsAnsweredOnTheMainThread) {
    // The event outlives this fixture and the listener holds its address, so the test clears the
    // event before it ends.
    ChannelAgentEvent::PayEvent.Add([this](bool, HostText json) { notes.push_back(*json); });
    Run(R"(
        Korbelt.ChannelAgent.LoginEvent:AddListener(note)
        user = Korbelt.ChannelUserInfo.New()
        user.RoleName = '令狐"冲"😀\n'
        user.RoleLevel = 12
        user.CreateTime = 1700000000000
        Korbelt.ChannelAgent.Login(user)
    )");
    // Waiting for the login before paying fixes the order of the two notes.
    StepUntilNoted(1);
    Run("Korbelt.ChannelAgent.Pay(user, 'order', 'product', 0.1)");
    StepUntilNoted(2);
    ChannelAgentEvent::PayEvent.Clear();

    EXPECT_THAT(notes, ElementsAre(R"({"ZoneID": 0, "ZoneName": "", "RoleID": 0, "RoleName": "令狐\"冲\"😀\u000a", )"
                                   R"("RoleLevel": 12, "Currency": 0, "Diamond": 0, "VIP": 0, "GuildName": "", )"
                                   R"("UserID": "", "CreateTime": "1700000000000","ProductName": "", )"
                                   R"("ProductDesc": "", "Ratio": "", "paramStr": "", "roleCapability": ""})",
                                   "orderproduct0.1"));
}

TEST_F(JavaHostTest, FourThreadsLoseNoCallbackAndKeepTheirOwnOrder) {
    Run("Korbelt.ChannelAgent.LoginEvent:AddListener(note) Korbelt.ChannelAgent.Reserve('')");
    StepUntilNoted(4000);
    // Each thread counts through its own thousand, so the thousands digit tells the sender: 2345
    // belongs to entry 2 and must be the number that entry expects next. Threads may mix freely,
    // but a lost, repeated or swapped number within one thread fails at once.
    std::array<int, 4> next{0, 1000, 2000, 3000};
    for (const std::string& note : notes) {
        const int number = std::stoi(note);
        ASSERT_EQ(number, next.at(number / 1000)++);
    }
    EXPECT_THAT(next, ElementsAre(1000, 2000, 3000, 4000));
}

TEST_F(JavaHostTest, ValuesKeepTheirTypes) {
    // An empty string and a missing one stay apart, as "" and nil. The time is too large for 32
    // bits and must arrive whole. A quarter is 15 * 60 * 1000 = 900000 milliseconds. The value 0.5
    // is exact in binary, so it survives a change of float width.
    Run(R"(
        assert(Korbelt.ChannelAgent.GetChannelID() == "" and Korbelt.ChannelAgent.GetAgentID() == nil)
        Korbelt.DeviceTool.SetScreenBrightness(0.5)
        assert(Korbelt.DeviceTool.GetScreenBrightness() == 0.5)

        local Notification = Korbelt.LocalNotification
        Notification.SendRepeatingNotification(1, 1700000000000, Notification.CalendarUnit.Quarter, "title", "text")
        assert(Korbelt.ClipboardTool.GetTextClipboard() == "1 1700000000000 900000 title text text")
    )");
    const SafeArea safe = WebGLDevice::GetScreenSafeArea();
    EXPECT_EQ(safe.area, (Rect{0, 130, 1080, 2190}));
    EXPECT_EQ(safe.resolutionHeight, 2400);
}

TEST_F(JavaHostTest, AFailureOfTheHostIsAScriptError) {
    // Covers an exception thrown by the host, a class it does not have, and an error that names
    // the Java method behind the script's call.
    EXPECT_THAT(ErrorOf("Korbelt.ChannelAgent.Logout(Korbelt.ChannelUserInfo.New())"),
                HasSubstr("IllegalStateException: 未登录"));
    EXPECT_THAT(ErrorOf("Korbelt.WebView.Open('x')"), HasSubstr("ClassNotFoundException"));
    EXPECT_THAT(ErrorOf("Korbelt.DeviceTool.IsEmulator()"), HasSubstr("DeviceTool.isEmulator()"));
}

TEST_F(JavaHostTest, EachAnswerFindsItsCallback) {
    // The two photo requests go through the same method, so their answers can be told apart only
    // by request. Missing arguments are written as nil.
    Run(R"(
        function NoteAs(name)
            return function(a, b, c) note(("%s %s %s %s"):format(name, a, b, c)) end
        end
        Korbelt.ImagePicker.PickFromPhoto(1, 0, NoteAs("first"))
        Korbelt.ImagePicker.PickFromPhoto(2, 0, NoteAs("second"))
        Korbelt.NetWorkState.SetNetWorkStateListener(NoteAs("network"))
        Korbelt.AudioVoice.InitFeesVoice("app", "key", "me", "server", 3, NoteAs("init"))
        Korbelt.AudioVoice.StopRecorder(NoteAs("stop"))
    )");
    // Five calls give six notes, because the network listener hears the state at once and again
    // when it changes to wifi.
    StepUntilNoted(6);
    EXPECT_THAT(notes, ElementsAre("network 0  nil", "first /photos/1 nil nil", "second /photos/2 nil nil",
                                   "network 2 wifi nil", "init true me server3", "stop false 7 no microphone"));
}

TEST(JavaHostExitTest, AProcessEndsCleanlyWhileAThreadOfTheHostStillCallsBack) {
    // Side by side, since most of each run is the machine's start.
    constexpr int kRuns = 4;
    // A deque does not move its elements as it grows at the end, so the running children stay
    // where they were made.
    std::deque<ChildProcess> runs;
    for (int run = 0; run < kRuns; ++run) {
        runs.emplace_back(
            std::vector<std::string>{GetProgramPath("exit_during_callbacks"), TEST_JVM_LIBRARY, TEST_HOST_JAR});
    }
    // A callback that breaks the exit does so on the host's thread, whose report of it the exit may outrun.
    for (ChildProcess& run : runs) {
        // The output is read to its end before the wait, so a child with much to print cannot
        // block on a full pipe.
        EXPECT_EQ(run.ReadRest(), "");
        EXPECT_EQ(run.Wait(), EXIT_SUCCESS);
    }
}

class JavaBootTest : public ClientTest {
protected:
    JavaBootTest() {
        JavaHost::StartVirtualMachine(TEST_JVM_LIBRARY, {"-Xcheck:jni", "-Djava.class.path=" TEST_HOST_JAR});
        testing::internal::CaptureStdout();
    }

    /// The HTTP layers change the handling of broken pipes behind the machine's back, which it reports too.
    ~JavaBootTest() override {
        // Reports on JNI calls contain these words, while the notes on changed signal handling do
        // not.
        EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::Not(HasSubstr("in native method")));
    }

    static LoadStepState StateOf(LoadStepType step) { return GameRoot::GetInstance()->GetLoader().GetState(step); }
};

TEST_F(JavaBootTest, APackageThatTheHostTakesOverLeavesTheStartWaitingForGood) {
    CookSources({});
    server.PatchQueryAnswer(R"({"param_list": {"switch_list": {"update_package": true}},
                                "version_info": {"package_info": {"version": "99.0", "url": "http:\/\/a\/game.apk",
                                                                  "md5": "ff", "name": "轻功", "size": 7}}})");
    BeginBoot();
    StepUntil([] { return StateOf(LoadStepType::ApkUpdate) == LoadStepState::LoadSucc; });
    // Gives the next step time to begin if it were going to. The loader must still count as
    // loading, with the version step waiting and no content requested.
    Advance(1s);
    EXPECT_EQ(StateOf(LoadStepType::VersionTxt), LoadStepState::WaitLoad);
    EXPECT_TRUE(GameRoot::GetInstance()->GetLoader().GetLoadResult().isLoading);
    EXPECT_EQ(server.CountRequests("/content/"), 0);
    // The test host leaves the text it was handed on the clipboard. The escaped slashes have
    // become plain ones, and the description, which the answer lacks, is sent empty.
    EXPECT_EQ(ClipboardTool::GetTextClipboard(),
              R"({"ApkUrl":"http://a/game.apk","ApkMD5":"ff","ApkVersion":"99.0","ApkName":"轻功","ApkDesc":"",)"
              R"("ApkSize":7,"Msg":"","ClearCache":false})");
}

}  // namespace
}  // namespace Lightfoot::Korbelt
