#include "client/devtools/tools/fps_sampler.h"

#include <gmock/gmock.h>

#include "app/game_root.h"
#include "engine/scene/time.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto kThirtyFps = std::chrono::nanoseconds(1s) / 30;

/// The sampler that the scripts reach through the root, with a script listener that keeps what it hears.
class FPSSamplerTest : public ClientTest {
protected:
    void SetUp() override {
        StartClient();
        Run(R"(
            heard = {}
            sampler = GameRoot.Instance:GetFPSSampler()
            sampler.FPSEvent = function(rate) heard[#heard + 1] = rate end
        )");
    }

    ScriptState& Lua() { return GetLua(); }

    std::vector<int> Heard() {
        std::vector<int> rates;
        const int count = Evaluate<int>(Lua(), "#heard");
        for (int index = 1; index <= count; ++index) {
            rates.push_back(Evaluate<int>(Lua(), "heard[" + std::to_string(index) + "]"));
        }
        return rates;
    }
};

TEST_F(FPSSamplerTest, TheRootKeepsOneSamplerThatTheScriptsShare) {
    EXPECT_TRUE(Evaluate<bool>(Lua(), "sampler == GameRoot.Instance:GetFPSSampler()"));
    EXPECT_EQ(GameRoot::GetInstance()->GetFPSSampler(), GameRoot::GetInstance()->GetFPSSampler());
    EXPECT_FLOAT_EQ(Evaluate<float>(Lua(), "sampler.SamplePeriod"), 60.0f);
    EXPECT_FLOAT_EQ(Evaluate<float>(Lua(), "sampler.ThresholdDeltaTime"), 0.1f);
}

TEST_F(FPSSamplerTest, ASteadyThirtyFramesASecondIsHeardOncePerMinute) {
    // A thirtieth of a second is not exact in single precision, so the window may take a frame more than its minute.
    Step(30 * 59, kThirtyFps);
    EXPECT_THAT(Heard(), IsEmpty());
    Step(30 * 2, kThirtyFps);
    EXPECT_THAT(Heard(), ElementsAre(30));
    Step(30 * 60, kThirtyFps);
    EXPECT_THAT(Heard(), ElementsAre(30, 30));
}

TEST_F(FPSSamplerTest, AHitchCountsOnlyUpToTheThreshold) {
    // Eight frames a second, each counting in full, so that the window's sums are exact.
    Lua().DoString("sampler.ThresholdDeltaTime = 0.125");
    Step(470, 125ms);
    Step(1, 2s);
    // Counted in full, the hitch would have closed the window already.
    Step(8, 125ms);
    EXPECT_THAT(Heard(), IsEmpty());
    Step(1, 125ms);
    EXPECT_THAT(Heard(), ElementsAre(8));
}

TEST_F(FPSSamplerTest, ANewPeriodStartsWithTheNextWindow) {
    Lua().DoString("sampler.SamplePeriod = 10 sampler.ThresholdDeltaTime = 1");
    // The frame that brings the running window's time left to zero closes it and is counted in it.
    Step(2 * 60 - 1, 500ms);
    EXPECT_THAT(Heard(), IsEmpty());
    Step(1, 500ms);
    EXPECT_THAT(Heard(), ElementsAre(2));
    Step(2 * 10, 500ms);
    EXPECT_THAT(Heard(), ElementsAre(2, 2));
}

TEST_F(FPSSamplerTest, AWindowWithoutListenersEndsInSilenceAndTheNextStartsAsUsual) {
    Lua().DoString("sampler.FPSEvent:RemoveAllListeners()");
    Step(30 * 60, kThirtyFps);
    Lua().DoString("sampler.FPSEvent:AddListener(function(rate) heard[#heard + 1] = rate * 10 end)");
    Step(30 * 60, kThirtyFps);
    EXPECT_THAT(Heard(), ElementsAre(300));
}

}  // namespace
}  // namespace Lightfoot
