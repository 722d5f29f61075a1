/*
 * Runs the client as a command-line program. main parses the options and hands them to Play, which
 * starts the engine, then the client, steps frames until something asks to quit, and stops them in
 * the reverse order. The frame loop ends through Application's quit state or the interrupt flag,
 * and Application also carries the exit code back to main. A headless run uses that code to report
 * how its start went: 0 for success, 1 for failure, 2 for a start that was unfinished when its
 * time ran out.
 */
#include <CLI/CLI.hpp>
#include <csignal>

#include "app/client.h"
#include "app/game_root.h"
#include "app/watchdog.h"
#include "base/log.h"
#include "base/scope_exit.h"
#include "base/strings.h"
#include "client/host/webgl_channel_agent.h"
#include "engine/graphics/graphics.h"
#include "engine/platform/application.h"
#include "engine/platform/frame_pacer.h"
#include "engine/runtime/engine.h"

namespace Lightfoot {
namespace {

/// Until the scripts choose. Without a display nothing else would hold the loop back.
constexpr int kStartFrameRate = 60;
constexpr int kMaxWindowSide = 8192;

/// A headless run's code beside success, failure and the watchdog's, so that a caller can tell a start that ran out
/// of time from a start that failed.
constexpr int kStartUnfinishedExitCode = 2;

/// What a run may take past its --seconds to save its picture and stop.
constexpr std::chrono::seconds kDeadlineGrace{5};

using Clock = Watchdog::Clock;

// An absent frames or seconds means no such limit. With neither, the run lasts until it is
// interrupted or something calls Quit.
struct Options {
    EngineOptions engine;
    std::string queryUrl;
    std::string reportUrl;
    std::optional<int> frames;
    std::optional<double> seconds;
    Path screenshot;
};

// Of this type because a signal handler may do little more than write such a flag. RunFrames reads
// it between frames, so a frame in progress is finished first.
volatile std::sig_atomic_t isInterrupted = 0;

// An XDG_DATA_HOME that is set but empty counts as unset. With HOME=/home/u the result is
// /home/u/.local/share/lightfoot, and without HOME the same path under the working directory.
Path GetDefaultDataFolder() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
        return Path(dataHome) / "lightfoot";
    }
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / ".local/share/lightfoot";
}

PixelSize ParseSize(const std::string& text) {
    const std::vector<std::string_view> sides = Split(text, 'x');
    // A side that is no number becomes 0 and fails the minimum below. "1280x720" passes; "0x600"
    // fails on its smaller side; "1x2x3" would read as 1 by 3 and is refused only by the count of
    // sides.
    const PixelSize size{ParseInt(sides.front()).value_or(0), ParseInt(sides.back()).value_or(0)};
    if (sides.size() != 2 || std::min(size.width, size.height) < 1 ||
        std::max(size.width, size.height) > kMaxWindowSide) {
        throw CLI::ValidationError("--size", Format("expected WIDTHxHEIGHT, each from 1 to {0}", kMaxWindowSide));
    }
    return size;
}

std::pair<std::string, std::string> ParseSetting(const std::string& text) {
    // Only the first sign divides, so "a=b=c" gives the key "a" and the value "b=c". "a=" is a
    // valid empty value, but "=b" has no key and is refused.
    const size_t sign = text.find('=');
    if (sign == 0 || sign == std::string::npos) {
        throw CLI::ValidationError("--set", "expected KEY=VALUE");
    }
    return {text.substr(0, sign), text.substr(sign + 1)};
}

// The parser writes straight into options while it parses, so options has to outlive it; main
// declares options first.
void DeclareOptions(CLI::App& program, Options& options) {
    PlatformOptions& platform = options.engine.platform;
    // Set before --data is declared, because capture_default_str copies the value of that moment
    // into the help text.
    platform.persistentRoot = GetDefaultDataFolder();
    platform.window.headless = false;
    const auto setSize = [&](const std::string& text) { platform.window.size = ParseSize(text); };
    const auto addSettings = [&](const std::vector<std::string>& texts) {
        std::ranges::transform(texts, std::back_inserter(platform.settings), ParseSetting);
    };
    program.add_option("--package", platform.packagedRoot, "The package folder that lightfoot-cook wrote")
        ->required()
        ->check(CLI::ExistingDirectory);
    program.add_option("--data", platform.persistentRoot, "Where caches and settings are kept")->capture_default_str();
    program.add_option("--query-url", options.queryUrl, "The query server, in place of the package's own");
    program.add_option("--report-url", options.reportUrl,
                       "Where the profile window uploads its reports, in place of the package's address");
    program.add_flag("--headless", platform.window.headless, "Open no window; a failed start then exits with 1");
    program.add_option_function<std::string>("--size", setSize, "The screen's size in pixels")->type_name("WxH");
    program.add_option("--frames", options.frames, "Quit after this many frames")->check(CLI::PositiveNumber);
    program
        .add_option("--seconds", options.seconds,
                    "Quit after this many seconds, and end a run that has not stopped 5 seconds later with 3; a "
                    "headless run whose start has not succeeded by then exits with 2")
        ->check(CLI::PositiveNumber);
    program.add_option("--screenshot", options.screenshot, "Save the last frame as this PNG file");
    program.add_option_function<std::vector<std::string>>("--set", addSettings, "Write a stored setting")
        ->type_name("KEY=VALUE");
    program.add_flag("--verbose", platform.verbose, "Print plain logs and warnings as well as errors");
}

/// A headless run's code says whether its game started, so a run whose time ends first must not read as a success.
void QuitAtTheEnd() {
    const Handle<GameRoot> root = GameRoot::GetInstance();
    // With a window the player can see how the start went, so running out of time is an ordinary
    // end there. An empty root counts as a start that has not succeeded.
    if (Window::IsHeadless() && !(root && root->HasStartSucceeded())) {
        Log::Error("The run's time ran out before the start succeeded; it was waiting for {0}",
                   root ? root->DescribeStartWait() : "the first scene");
        Application::Quit(kStartUnfinishedExitCode);
        return;
    }
    Application::Quit();
}

// Quit only marks the application, and the loop's condition sees the mark before the next frame.
// An interrupt ends the loop the same way without setting an exit code.
void RunFrames(const Options& options, Clock::time_point start, Watchdog& watchdog) {
    FramePacer pacer;
    for (int64_t frameCount = 1; !Application::IsQuitting() && !isInterrupted; ++frameCount) {
        pacer.Wait();
        Engine::Step();
        watchdog.OnFrameEnd();

        // Without a window nobody can press the message box's button.
        const Handle<GameRoot> root = GameRoot::GetInstance();
        // Tested before the limits, so a start that fails in the very frame in which the time runs
        // out exits with 1 and not with 2.
        if (Window::IsHeadless() && root && (root->HasStartFailed() || root->HasStartupScriptFailed())) {
            Application::Quit(EXIT_FAILURE);
        }
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        // frameCount starts at 1 and is compared after the step, so --frames 1 runs exactly one
        // frame. An absent limit compares unequal to any count.
        if (!Application::IsQuitting() &&
            (frameCount == options.frames || (options.seconds && elapsed.count() >= *options.seconds))) {
            QuitAtTheEnd();
        }
    }
}

std::optional<Clock::time_point> GetDeadline(const Options& options, Clock::time_point start) {
    if (!options.seconds) {
        return std::nullopt;
    }
    // The option may hold a fraction, so it is converted to the clock's own ticks. With --seconds
    // 30 the loop quits at about 30 seconds and the watchdog's deadline lies at 35. A run limited
    // only by --frames has no deadline.
    const auto seconds = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*options.seconds));
    return start + seconds + kDeadlineGrace;
}

bool SaveScreenshot(const Path& file) {
    const WriteResult result = Graphics::SaveScreenshot(file);
    if (!result) {
        fmt::print(stderr, "lightfoot: cannot write {}: {}\n", file.string(), result.GetMessage());
    }
    return static_cast<bool>(result);
}

int Play(const Options& options) {
    // An interrupted run still stops its scripts and saves its settings.
    for (const int stopSignal : {SIGINT, SIGTERM}) {
        std::signal(stopSignal, [](int) { isInterrupted = 1; });
    }
    if (!Engine::Start(options.engine)) {
        return EXIT_FAILURE;
    }
    // Declared only after a successful start, so a failed one is not stopped. From here on the
    // engine stops on each way out of Play, exceptions included.
    const ScopeExit stopEngine(Engine::Stop);
    Application::SetTargetFrameRate(kStartFrameRate);
    // Both overrides are in place before Client::Start, so that loading finds them from the first
    // frame on.
    WebGLChannelAgent::queryUrlOverride = options.queryUrl;
    WebGLChannelAgent::reportUrlOverride = options.reportUrl;
    const Clock::time_point start = Clock::now();
    // The time starts after the engine's own start, which --seconds therefore leaves out. The
    // watchdog exists before Client::Start, so that a client that hangs while starting is covered
    // too.
    Watchdog watchdog({.deadline = GetDeadline(options, start)});
    Client::Start();
    RunFrames(options, start, watchdog);
    // Taken before Client::Stop, while the last frame's picture is still there.
    const bool isSaved = options.screenshot.empty() || SaveScreenshot(options.screenshot);
    Client::Stop();
    // A picture that could not be written turns any other code into 1, so a caller that asked for
    // one can rely on a 0.
    return isSaved ? Application::GetExitCode() : EXIT_FAILURE;
}

}  // namespace
}  // namespace Lightfoot

int main(int argc, char** argv) {
    Lightfoot::Options options;
    CLI::App program("Plays a game that lightfoot-cook has cooked.", "lightfoot");
    Lightfoot::DeclareOptions(program, options);
    // Returns from main by itself for --help and for bad options, including the ValidationErrors
    // thrown above, so Play sees only options that passed their checks.
    CLI11_PARSE(program, argc, argv);
    try {
        // Play's locals are already destroyed when the handler runs, so the engine has stopped
        // before the message is printed.
        return Lightfoot::Play(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "lightfoot: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
