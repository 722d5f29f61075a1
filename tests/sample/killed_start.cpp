// killed_start PACKAGE DATA QUERY-URL N: starts the client headless from the package, and is killed at the Nth file
// write. Exits with 0 when the start reached the login view or gave its reason before that write; the kill sweep
// then ends. Writes only its errors.

#include <fmt/format.h>

#include <chrono>

#include "app/client.h"
#include "app/game_root.h"
#include "client/loading/download/webgl_load_utility.h"
#include "tests/support/patience.h"
#include "tests/support/sample_process.h"

namespace Lightfoot {
namespace {

constexpr int kArgumentCount = 5;

bool HasEnded() {
    const Handle<GameRoot> root = GameRoot::GetInstance();
    return root && (root->HasStartFailed() || (IsLoginShown() && WebGLLoadUtility::downloadingCount == 0));
}

int Start(char** arguments) {
    if (!StartSampleEngine(arguments, {160, 90})) {
        return EXIT_FAILURE;
    }
    const WriteFault kill(std::stoi(arguments[4]), WriteFault::Strike::Kill);
    Client::Start();
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    while (!HasEnded() && std::chrono::steady_clock::now() < deadline) {
        Engine::Step();
    }
    const bool hasEnded = HasEnded();
    Client::Stop();
    Engine::Stop();
    return hasEnded ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace Lightfoot

int main(int argc, char** argv) {
    if (argc != Lightfoot::kArgumentCount) {
        fmt::print(stderr, "usage: killed_start PACKAGE DATA QUERY-URL N\n");
        return EXIT_FAILURE;
    }
    return Lightfoot::Start(argv);
}
