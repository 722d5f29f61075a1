// killed_start PACKAGE DATA QUERY-URL N [village]: starts the client headless from the package, and is killed at the
// Nth file write. With "village", the writes are counted only once the login view is ready, from when the hero goes
// into the village. Exits with 0 when the start reached the login view or gave its reason, or when the hero stood in
// the village among the townsfolk, before that write; the kill sweep then ends. Writes only its errors.

#include <fmt/format.h>

#include <chrono>
#include <functional>
#include <optional>

#include "app/client.h"
#include "app/game_root.h"
#include "client/loading/download/webgl_load_utility.h"
#include "script/script_state.h"
#include "tests/support/patience.h"
#include "tests/support/sample_process.h"

namespace Lightfoot {
namespace {

constexpr int kArgumentCount = 5;
constexpr std::string_view kVillageMode = "village";

bool HasBooted() {
    const Handle<GameRoot> root = GameRoot::GetInstance();
    return root && (root->HasStartFailed() || (IsLoginShown() && WebGLLoadUtility::downloadingCount == 0));
}

/// The scripts' own entry, as a login that the server accepted makes it.
constexpr const char* kEnterTheVillage = R"(
    entered = false
    require('game/world').Enter(require('game/places').Get(1), function() entered = true end))";

/// Steps until the run has ended, or until it hangs.
bool StepUntil(const std::function<bool()>& hasEnded) {
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    while (!hasEnded() && std::chrono::steady_clock::now() < deadline) {
        Engine::Step();
    }
    return hasEnded();
}

bool Play(int nth, bool entersTheVillage) {
    std::optional<WriteFault> kill;
    if (!entersTheVillage) {
        kill.emplace(nth, WriteFault::Strike::Kill);
    }
    Client::Start();
    if (!StepUntil(HasBooted) || !entersTheVillage) {
        return HasBooted();
    }
    if (GameRoot::GetInstance()->HasStartFailed()) {
        return false;
    }
    kill.emplace(nth, WriteFault::Strike::Kill);
    GameRoot::GetInstance()->GetLuaState()->DoString(kEnterTheVillage);
    return StepUntil([] {
        const Handle<GameRoot> root = GameRoot::GetInstance();
        return root && root->GetLuaState()->DoString("return entered").As<bool>() && IsSampleViewShown("plates") &&
               WebGLLoadUtility::downloadingCount == 0;
    });
}

int Start(int argc, char** arguments) {
    if (!StartSampleEngine(arguments, {160, 90})) {
        return EXIT_FAILURE;
    }
    const bool hasEnded = Play(std::stoi(arguments[4]), argc > kArgumentCount && arguments[5] == kVillageMode);
    Client::Stop();
    Engine::Stop();
    return hasEnded ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace Lightfoot

int main(int argc, char** argv) {
    if (argc != Lightfoot::kArgumentCount && argc != Lightfoot::kArgumentCount + 1) {
        fmt::print(stderr, "usage: killed_start PACKAGE DATA QUERY-URL N [village]\n");
        return EXIT_FAILURE;
    }
    return Lightfoot::Start(argc, argv);
}
