#include <CLI/CLI.hpp>
#include <csignal>

#include "app/client.h"
#include "app/game_root.h"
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

struct Options {
    EngineOptions engine;
    std::string queryUrl;
    std::optional<int> frames;
    std::optional<double> seconds;
    Path screenshot;
};

volatile std::sig_atomic_t isInterrupted = 0;

Path GetDefaultDataFolder() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
        return Path(dataHome) / "lightfoot";
    }
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / ".local/share/lightfoot";
}

PixelSize ParseSize(const std::string& text) {
    const std::vector<std::string_view> sides = Split(text, 'x');
    const PixelSize size{ParseInt(sides.front()).value_or(0), ParseInt(sides.back()).value_or(0)};
    if (sides.size() != 2 || std::min(size.width, size.height) < 1 ||
        std::max(size.width, size.height) > kMaxWindowSide) {
        throw CLI::ValidationError("--size", Format("expected WIDTHxHEIGHT, each from 1 to {0}", kMaxWindowSide));
    }
    return size;
}

std::pair<std::string, std::string> ParseSetting(const std::string& text) {
    const size_t sign = text.find('=');
    if (sign == 0 || sign == std::string::npos) {
        throw CLI::ValidationError("--set", "expected KEY=VALUE");
    }
    return {text.substr(0, sign), text.substr(sign + 1)};
}

void DeclareOptions(CLI::App& program, Options& options) {
    PlatformOptions& platform = options.engine.platform;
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
    program.add_flag("--headless", platform.window.headless, "Open no window; a failed start then exits with 1");
    program.add_option_function<std::string>("--size", setSize, "The screen's size in pixels")->type_name("WxH");
    program.add_option("--frames", options.frames, "Quit after this many frames")->check(CLI::PositiveNumber);
    program.add_option("--seconds", options.seconds, "Quit after this many seconds")->check(CLI::PositiveNumber);
    program.add_option("--screenshot", options.screenshot, "Save the last frame as this PNG file");
    program.add_option_function<std::vector<std::string>>("--set", addSettings, "Write a stored setting")
        ->type_name("KEY=VALUE");
    program.add_flag("--verbose", platform.verbose, "Print plain logs and warnings as well as errors");
}

void RunFrames(const Options& options) {
    const auto start = std::chrono::steady_clock::now();
    FramePacer pacer;
    for (int64_t frameCount = 1; !Application::IsQuitting() && !isInterrupted; ++frameCount) {
        pacer.Wait();
        Engine::Step();

        // Without a window nobody can press the message box's button.
        const Handle<GameRoot> root = GameRoot::GetInstance();
        if (Window::IsHeadless() && root && root->HasStartFailed()) {
            Application::Quit(EXIT_FAILURE);
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (frameCount == options.frames || (options.seconds && elapsed.count() >= *options.seconds)) {
            Application::Quit();
        }
    }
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
    const ScopeExit stopEngine(Engine::Stop);
    Application::SetTargetFrameRate(kStartFrameRate);
    WebGLChannelAgent::queryUrlOverride = options.queryUrl;
    Client::Start();
    RunFrames(options);
    const bool isSaved = options.screenshot.empty() || SaveScreenshot(options.screenshot);
    Client::Stop();
    return isSaved ? Application::GetExitCode() : EXIT_FAILURE;
}

}  // namespace
}  // namespace Lightfoot

int main(int argc, char** argv) {
    Lightfoot::Options options;
    CLI::App program("Plays a game that lightfoot-cook has cooked.", "lightfoot");
    Lightfoot::DeclareOptions(program, options);
    CLI11_PARSE(program, argc, argv);
    try {
        return Lightfoot::Play(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "lightfoot: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
