#include "engine/graphics/resources/pixel_image.h"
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
    std::vector<std::string> Play(const std::string& queryUrl) const {
        return {GetProgramPath("lightfoot"),
                "--package",
                GetCookedSample() / "package",
                "--data",
                out / "data",
                "--query-url",
                queryUrl,
                "--headless",
                "--size",
                "320x180",
                "--seconds",
                "120",
                "--screenshot",
                out / "last.png",
                "--verbose"};
    }

    TempFolder out;
};

TEST_F(ProgramsTest, TheSampleBootsHeadless) {
    ChildProcess server({GetProgramPath("lightfoot-serve"), GetCookedSample(), "--port", "0", "--game-port", "0"});
    const std::string announcement = server.ReadLine().value();
    ChildProcess game(Play(announcement.substr(announcement.rfind(' ') + 1)));
    std::string output;
    while (output.find("the sample is ready") == std::string::npos) {
        const std::optional<std::string> line = game.ReadLine();
        ASSERT_TRUE(line) << output;
        output += *line + "\n";
    }
    EXPECT_THAT(output, Not(HasSubstr("[Exception]")));
}

TEST_F(ProgramsTest, WithoutAServerTheStartFailsWithItsReasonOnTheScreenAndInTheExitCode) {
    ChildProcess game(Play("http://127.0.0.1:1/query"));
    EXPECT_THAT(game.ReadRest(), HasSubstr("【游戏启动失败】 连接服务器失败"));
    EXPECT_EQ(game.Wait(), 1);

    const PixelImage screen = PixelImage::Decode(ReadFile(out / "last.png").value()).value();
    const Color32 buttonGold{0xE3, 0xC5, 0x83, 0xFF};
    EXPECT_GT(std::ranges::count(screen.pixels, buttonGold), 200);
}

}  // namespace
}  // namespace Lightfoot
