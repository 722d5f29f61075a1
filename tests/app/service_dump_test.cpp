#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/game_root.h"
#include "base/service_states.h"
#include "base/strings.h"
#include "client/loading/download/webgl_load_utility.h"
#include "serve/game/sample_game.h"
#include "tests/support/client_test.h"
#include "tests/support/project_paths.h"
#include "tests/support/sample_process.h"

namespace Lightfoot {
namespace {

/// Small, since the sample draws the login view on every frame that the test steps.
constexpr PixelSize kScreen{160, 90};
/// Some services start the downloads asked of them only in their next pass, and what arrives is built a frame later.
constexpr int kSettlingFrames = 4;

/// Fields that may differ between boots, and why.
constexpr std::string_view kKeptAcrossBoots[] = {
    // A time on the game's clock, which runs on across a restart and stands elsewhere at each login view.
    "WebGLMemory.nextCheckMemTime",
    // Counts the batchers that the arena had to make; the arena keeps its released records across a stop.
    "RGUINodeTreeBatcher.incId",
    // Counts the slots that requests took: the cold boot fetches its bundles in packs, and the boots after it find
    // them in the disk cache, which a stop keeps, and open them one by one.
    "WebGLLoadUtility.statistics.totaDownloadCount",
};

EngineOptions WithScreen(PixelSize screen) {
    EngineOptions options;
    options.platform.window.size = screen;
    return options;
}

bool IsKept(std::string_view line) {
    return std::ranges::any_of(kKeptAcrossBoots, [&](std::string_view field) {
        return line.starts_with(field) && line.substr(field.size()).starts_with(" = ");
    });
}

std::string WithoutKept(const std::string& dump) {
    std::string kept;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        if (!IsKept(line)) {
            kept.append(line).append("\n");
        }
    }
    return kept;
}

/// A restart and a second boot must bring every service to where a cold process brings it: a field that differs at
/// the login view was left behind by a stop, or set twice by a start.
class ServiceDumpTest : public ClientTest {
protected:
    ServiceDumpTest() : ClientTest(WithScreen(kScreen)) {
        showsLoadingView = true;
        preloadsByItself = true;
        for (const char* folder : {"server", "package"}) {
            std::filesystem::create_directory_symlink(GetCookedSample() / folder, cooked / folder);
        }
    }

    /// Once the login view is up and what it asked for has arrived.
    std::string DumpAtTheLoginView() {
        StepUntil([] { return IsLoginShown() && WebGLLoadUtility::downloadingCount == 0; });
        Step(kSettlingFrames);
        return WithoutKept(Base::ServiceStates::Dump());
    }

    Serve::SampleGame game{0, server};
};

TEST_F(ServiceDumpTest, ARestartAndASecondBootReachTheLoginViewAsAColdBootDoes) {
    ASSERT_TRUE(Boot());
    const std::string cold = DumpAtTheLoginView();

    ASSERT_TRUE(RestartClient());
    EXPECT_EQ(DumpAtTheLoginView(), cold) << "after a restart";

    StopClient();
    ASSERT_TRUE(Boot());
    EXPECT_EQ(DumpAtTheLoginView(), cold) << "after a second boot";
}

}  // namespace
}  // namespace Lightfoot
