/*
 * Starts an HTTP content server and a game peer for a cooked folder, then sleeps until it is told
 * to stop. The stop signals are blocked before the servers start and collected with sigwait, so a
 * stop is an ordinary return that runs the destructors. The game is built after the server it is
 * given, and so is destroyed before it.
 */
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "serve/content_server.h"
#include "serve/game/sample_game.h"

namespace Lightfoot::Serve {
namespace {

constexpr int kDefaultPort = 6001;
constexpr int kDefaultGamePort = 6002;
constexpr int kLastPort = 65535;

/// Threads inherit the mask, so this comes before the first one starts.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

int ServeUntilStopped(const Path& cooked, int port, int gamePort) {
    const Path content = cooked / "server";
    if (!FileExists(content / "version.txt")) {
        fmt::print(stderr, "lightfoot-serve: {} holds no content; run lightfoot-cook first\n", cooked.string());
        return EXIT_FAILURE;
    }
    const sigset_t stopSignals = BlockStopSignals();
    ContentServer server({.port = port, .contentFolder = content, .reportFolder = cooked / "reports"});
    server.SetKeepsHistory(false);
    const SampleGame game(gamePort, server);
    fmt::print("listening on {}\n", server.GetQueryUrl());
    fmt::print("game peer on port {}\n", game.GetPort());
    // Into a pipe, the lines would otherwise stay in the buffer while the process waits.
    std::fflush(stdout);

    int received = 0;
    // Takes a blocked SIGINT or SIGTERM as soon as one is pending, so no signal handler is needed.
    // Either one ends the wait alike.
    sigwait(&stopSignals, &received);
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace Lightfoot::Serve

int main(int argc, char** argv) {
    using namespace Lightfoot::Serve;

    std::string cooked;
    int port = kDefaultPort;
    int gamePort = kDefaultGamePort;
    CLI::App program("Serves cooked content, the start-up query and reports on loopback.", "lightfoot-serve");
    program.add_option("OUT", cooked, "The output folder of lightfoot-cook")->required();
    program.add_option("--port", port, "The HTTP port; 0 picks a free one")
        ->check(CLI::Range(0, kLastPort))
        ->capture_default_str();
    program.add_option("--game-port", gamePort, "The game peer's port, for TCP and WebSocket; 0 picks a free one")
        ->check(CLI::Range(0, kLastPort))
        ->capture_default_str();
    // Returns from main by itself after a parse error or --help.
    CLI11_PARSE(program, argc, argv);

    try {
        return ServeUntilStopped(cooked, port, gamePort);
    } catch (const std::system_error& error) {
        fmt::print(stderr, "lightfoot-serve: {}; choose another with --port or --game-port\n", error.what());
        return EXIT_FAILURE;
    }
}
