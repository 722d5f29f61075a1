/*
 * Runs the built client and server as child processes and judges them from outside, by their
 * output, exit codes, last screenshot and stored settings. The server's first line must be read
 * before a client starts, since its last word is the query address that the client needs. The
 * client is expected to end with 0 when interrupted, 1 when the start fails, 2 when time runs out
 * during the start and 3 when a script hangs. Each test has its own output folder, which all
 * clients of that test share.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/format.h"
#include "engine/graphics/resources/pixel_image.h"
#include "engine/platform/stored_settings.h"
#include "tests/support/child_process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_folder.h"

namespace Lightfoot {
namespace {

using testing::HasSubstr;
using testing::Not;

/// The server and the client on the cooked sample, as ./run starts them.
class ProgramsTest : public testing::Test {
protected:
    // Builds the command without starting it. The time limit ends a client that nothing else
    // stops.
    std::vector<std::string> Play(const std::string& queryUrl, const Path& cooked = GetCookedSample(),
                                  std::string_view seconds = "120") const {
        return {GetProgramPath("lightfoot"),
                "--package",
                cooked / "package",
                "--data",
                out / "data",
                "--query-url",
                queryUrl,
                "--headless",
                "--size",
                "320x180",
                "--seconds",
                std::string(seconds),
                "--screenshot",
                out / "last.png",
                "--verbose"};
    }

    /// The client as Play starts it, with stored settings given on its command line.
    std::vector<std::string> PlaySettings(const std::string& queryUrl,
                                          std::initializer_list<std::string_view> settings) const {
        std::vector<std::string> command = Play(queryUrl);
        for (const std::string_view setting : settings) {
            command.insert(command.end(), {"--set", std::string(setting)});
        }
        return command;
    }

    TempFolder out;
};

TEST_F(ProgramsTest, TheSampleBootsHeadless) {
    // Port 0 lets the system pick free ports, so test runs do not collide. The server is declared
    // before the client and so outlives it.
    ChildProcess server({GetProgramPath("lightfoot-serve"), GetCookedSample(), "--port", "0", "--game-port", "0"});
    const std::string announcement = server.ReadLine().value();
    ChildProcess game(Play(announcement.substr(announcement.rfind(' ') + 1)));
    std::string output;
    while (output.find("the sample is ready") == std::string::npos) {
        const std::optional<std::string> line = game.ReadLine();
        // No line means that the client ended before it was ready; its output so far then explains
        // the failure.
        ASSERT_TRUE(line) << output;
        output += *line + "\n";
    }
    EXPECT_THAT(output, Not(HasSubstr("[Exception]")));
}

TEST_F(ProgramsTest, WithoutAServerTheStartFailsWithItsReasonOnTheScreenAndInTheExitCode) {
    // Nothing is expected to listen on port 1, so the connection fails at once instead of timing
    // out.
    ChildProcess game(Play("http://127.0.0.1:1/query"));
    // The text says that the game failed to start because connecting to the server failed.
    EXPECT_THAT(game.ReadRest(), HasSubstr("【游戏启动失败】 连接服务器失败"));
    EXPECT_EQ(game.Wait(), 1);

    // Read after Wait, when the client has written its last picture.
    const PixelImage screen = PixelImage::Decode(ReadFile(out / "last.png").value()).value();
    const Color32 buttonGold{0xE3, 0xC5, 0x83, 0xFF};
    // The exact colour on more than 200 of the 57,600 pixels shows that the button was drawn.
    EXPECT_GT(std::ranges::count(screen.pixels, buttonGold), 200);
}

/// Waits until the client has shown the sample's first view; false when it ended first.
bool WaitUntilReady(ChildProcess& game) {
    for (std::optional<std::string> line = game.ReadLine(); line; line = game.ReadLine()) {
        if (line->find("the sample is ready") != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST_F(ProgramsTest, TwoClientsOnOneDataFolderKeepEachOthersSettings) {
    ChildProcess server({GetProgramPath("lightfoot-serve"), GetCookedSample(), "--port", "0", "--game-port", "0"});
    const std::string announcement = server.ReadLine().value();
    const std::string queryUrl = announcement.substr(announcement.rfind(' ') + 1);

    // The first client is still running when the second has come and gone, and it saves again as it ends. Each
    // applies the volume and the quality that it read as it starts, which is no change of its own, though the first
    // read no quality and applies the one that the game takes then.
    ChildProcess first(PlaySettings(queryUrl, {"first=1", "volume=0.7"}));
    // The second client may start only now, when the first has read its settings; otherwise the
    // first could pick up the second's values.
    ASSERT_TRUE(WaitUntilReady(first));
    ChildProcess second(PlaySettings(queryUrl, {"second=2", "volume=0.3", "quality=2"}));
    ASSERT_TRUE(WaitUntilReady(second));
    second.Interrupt();
    EXPECT_EQ(second.Wait(), 0);
    first.Interrupt();
    EXPECT_EQ(first.Wait(), 0);

    StoredSettings::Open(out / "data/settings.bin");
    EXPECT_EQ(StoredSettings::GetInt("first"), 1);
    EXPECT_EQ(StoredSettings::GetInt("second"), 2);
    // The first client saves last but must not put its 0.7 back, since the second changed the
    // volume after it.
    EXPECT_EQ(StoredSettings::GetFloat("volume"), 0.3f);
    // The first client never read a quality, so the one it applied by itself must not replace
    // this.
    EXPECT_EQ(StoredSettings::GetInt("quality"), 2);
    // The settings are static, so they are closed before another test opens a different file.
    StoredSettings::Close();
}

TEST_F(ProgramsTest, AClientPlaysOnWhileAnotherHoldsTheSettingsLockAndSavesOnceItIsFree) {
    ChildProcess server({GetProgramPath("lightfoot-serve"), GetCookedSample(), "--port", "0", "--game-port", "0"});
    const std::string announcement = server.ReadLine().value();
    const Path settingsFile = out / "data/settings.bin";
    ChildProcess otherClient({GetProgramPath("lock_holder"), settingsFile});
    // The client must not start before the lock is taken, or its first save would go through.
    ASSERT_EQ(otherClient.ReadLine(), "held");

    // Its first save is at start, before the first frame.
    ChildProcess game(PlaySettings(announcement.substr(announcement.rfind(' ') + 1), {"chosen=1"}));
    constexpr std::string_view kReady = "the sample is ready";
    constexpr std::string_view kWaitTold = "settings.bin.lock, which another client holds";
    std::string output;
    const auto hasShown = [&output](std::string_view text) { return output.find(text) != std::string::npos; };
    // The two texts may come in either order. Once both are there, && stops before ReadLine, which
    // would wait for a line that a quiet client may never write.
    for (std::optional<std::string> line; !(hasShown(kReady) && hasShown(kWaitTold)) && (line = game.ReadLine());) {
        output += *line + "\n";
    }
    ASSERT_TRUE(hasShown(kReady) && hasShown(kWaitTold)) << output;
    otherClient.Kill();
    // The lock is free once its holder is gone, so this wait comes before the interrupt that makes
    // the client save for the last time.
    otherClient.Wait();
    game.Interrupt();
    EXPECT_EQ(game.Wait(), 0);

    StoredSettings::Open(settingsFile);
    EXPECT_EQ(StoredSettings::GetInt("chosen"), 1);
    StoredSettings::Close();
}

/// A query server that takes the connection and never answers.
class SilentServer {
public:
    // The :: picks the system's function, as the member has the same name.
    SilentServer() : socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // The order counts: the address asks for port 0, bind picks a free one, and getsockname
        // then writes the chosen port into the address for the url below. Without an accept, the
        // system still completes connections from the queue, so a client connects and then waits.
        const bool isListening = bind(socket, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                                 listen(socket, 8) == 0 &&
                                 getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        // A constructor cannot use ASSERT_TRUE, which returns from its function.
        EXPECT_TRUE(isListening);
        url = Format("http://127.0.0.1:{0}/query", ntohs(address.sin_port));
    }

    ~SilentServer() { close(socket); }

    // A copy would close the same socket twice.
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string url;

private:
    int socket;
};

TEST_F(ProgramsTest, AStartStillWaitingWhenTheTimeRunsOutEndsWithItsOwnCodeAndSaysWhatItWaitedFor) {
    const SilentServer server;
    ChildProcess game(Play(server.url, GetCookedSample(), "2"));
    EXPECT_THAT(game.ReadRest(), HasSubstr("before the start succeeded; it was waiting for the loading step QueryUrl"));
    // The code 2 stands for this ending and is not the number of seconds, as the 1-second run that
    // ends with 3 shows.
    EXPECT_EQ(game.Wait(), 2);
}

/// The sample, cooked with a startup script that misbehaves as the stored setting "start_fault" asks.
class FaultyStartTest : public ProgramsTest {
protected:
    // Cooks once for all tests of the suite. The fault is picked by a stored setting at run time,
    // so one cooked copy serves them all.
    static void SetUpTestSuite() {
        source = std::make_unique<TempFolder>();
        std::filesystem::copy(GetCookedSample().parent_path() / "source", source->GetPath(),
                              std::filesystem::copy_options::recursive);
        const Path startup = *source / "lua/lib/startup.lua";
        const std::string faults = R"(
            local fault = Vellum.StoredSettings.GetString("start_fault")
            if fault == "raise" then error("the start is broken on purpose") end
            if fault == "hang" then Vellum.Looper.Add(function() while true do end end) end
        )";
        // The faults go in front, so a raise ends the script before any of the sample's own code
        // runs.
        ASSERT_TRUE(WriteTextFile(startup, faults + ReadTextFile(startup).value()));
        ChildProcess cook({GetProgramPath("lightfoot-cook"), source->GetPath(), *source / "cooked"});
        // Reading to the end before Wait keeps the tool from blocking on a full pipe, and gives
        // the assertion its text.
        const std::string output = cook.ReadRest();
        ASSERT_EQ(cook.Wait(), 0) << output;
    }

    // Removes the folder when the suite ends rather than at the end of the whole program.
    static void TearDownTestSuite() { source.reset(); }

    /// Plays with the fault, and gives its exit code and what it wrote.
    std::pair<int, std::string> PlayWithFault(std::string_view fault, std::string_view seconds) {
        ChildProcess server({GetProgramPath("lightfoot-serve"), *source / "cooked", "--port", "0", "--game-port", "0"});
        const std::string announcement = server.ReadLine().value();
        std::vector<std::string> command =
            Play(announcement.substr(announcement.rfind(' ') + 1), *source / "cooked", seconds);
        command.push_back("--set");
        command.push_back(Format("start_fault={0}", fault));
        ChildProcess game(command);
        std::string output = game.ReadRest();
        // The server is still alive here, so the client is not disturbed by its going before it
        // has ended.
        return {game.Wait(), std::move(output)};
    }

    static inline std::unique_ptr<TempFolder> source;
};

TEST_F(FaultyStartTest, AStartupScriptThatRaisesEndsAHeadlessRunWithOne) {
    const auto [code, output] = PlayWithFault("raise", "120");
    EXPECT_THAT(output, HasSubstr("the start is broken on purpose"));
    EXPECT_EQ(code, 1);
}

TEST_F(FaultyStartTest, AnEndlessLooperFunctionIsEndedAtTheDeadlineAndNamed) {
    // Taken before the server starts, so the limit below covers the whole run.
    const auto started = std::chrono::steady_clock::now();
    const auto [code, output] = PlayWithFault("hang", "1");
    EXPECT_EQ(code, 3) << output;
    EXPECT_THAT(output, HasSubstr("still running: the looper's function at"));
    // The line where the hanging function is written, counted with the line break that opens the
    // fault text.
    EXPECT_THAT(output, HasSubstr("startup.lua:4"));
    // The loop never gives control back to the frame, so the run ends in time only if the deadline
    // also acts on a script that is still running.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
}

}  // namespace
}  // namespace Lightfoot
