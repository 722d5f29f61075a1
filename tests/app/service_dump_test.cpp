#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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
constexpr std::string_view kFieldsThatMayDiffer[] = {
    // The next check is a time on the game's clock, which stands elsewhere at each login view.
    "WebGLMemory.nextCheckMemTime",
    // Counts the batchers that had to be made: after a stop, the arena hands out the ones released before it.
    "RGUINodeTreeBatcher.incId",
    // Counts the requests that took a download slot: a boot after the first finds bundles in the disk cache, which a
    // stop keeps, and takes no slot for them.
    "WebGLLoadUtility.statistics.totaDownloadCount",
    // The frame scheduler numbers its listeners afresh for each one added and never hands a number out twice.
    "WebGLJobs.listener",
};

EngineOptions WithScreen(PixelSize screen) {
    EngineOptions options;
    options.platform.window.size = screen;
    return options;
}

bool MayDiffer(std::string_view line) {
    return std::ranges::any_of(kFieldsThatMayDiffer, [&](std::string_view field) {
        return line.starts_with(field) && line.substr(field.size()).starts_with(" = ");
    });
}

std::string WithoutFieldsThatMayDiffer(const std::string& dump) {
    std::string compared;
    for (const std::string_view line : Split(dump, '\n', EmptyPieces::Drop)) {
        if (!MayDiffer(line)) {
            compared.append(line).append("\n");
        }
    }
    return compared;
}

/// "name = before -> name = after" for each line that differs, so that a failure names the fields, not the whole dump.
std::string DescribeDifferences(const std::string& before, const std::string& after) {
    const std::vector<std::string_view> beforeLines = Split(before, '\n');
    const std::vector<std::string_view> afterLines = Split(after, '\n');
    if (beforeLines.size() != afterLines.size()) {
        return Format("{0} lines became {1}:\n{2}", beforeLines.size(), afterLines.size(), after);
    }
    std::string differences;
    for (size_t index = 0; index < beforeLines.size(); ++index) {
        if (beforeLines[index] != afterLines[index]) {
            differences += Format("{0} -> {1}\n", beforeLines[index], afterLines[index]);
        }
    }
    return differences;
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
        return WithoutFieldsThatMayDiffer(Base::ServiceStates::Dump());
    }

    Serve::SampleGame game{0, server};
};

TEST_F(ServiceDumpTest, ARestartAndASecondBootReachTheLoginViewAsAColdBootDoes) {
    ASSERT_TRUE(Boot());
    const std::string cold = DumpAtTheLoginView();

    ASSERT_TRUE(RestartClient());
    const std::string restarted = DumpAtTheLoginView();
    EXPECT_TRUE(restarted == cold) << "after a restart:\n" << DescribeDifferences(cold, restarted);

    StopClient();
    ASSERT_TRUE(Boot());
    const std::string second = DumpAtTheLoginView();
    EXPECT_TRUE(second == cold) << "after a second boot:\n" << DescribeDifferences(cold, second);
}

}  // namespace
}  // namespace Lightfoot
