#include "base/format.h"
#include "base/random.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "engine/assets/asset.h"
#include "engine/assets/memory_counters.h"
#include "engine/scene/game_object.h"
#include "tests/sample/sample_test.h"

namespace Lightfoot {
namespace {

constexpr PixelSize kScreen{160, 90};

/// What is alive after a round.
struct Census {
    int64_t objects = 0;
    int64_t assets = 0;
    int64_t nodes = 0;
    int64_t memory = 0;  ///< As the engine counts it.

    static Census Take() {
        return {.objects = CountOf(Object::FindAll(ClassOf<Object>())),
                .assets = CountOf(Object::FindAll(ClassOf<Asset>())),
                .nodes = RGUINodeTree::GetLiveNodeCount(),
                .memory = MemoryCounters::GetTotalReserved()};
    }

    friend void PrintTo(const Census& census, std::ostream* stream) {
        *stream << Format("{0} objects, {1} assets, {2} nodes, {3} bytes", census.objects, census.assets, census.nodes,
                          census.memory);
    }
};

/// Downloads in the background may end in any round.
constexpr Census kLateAssets{.objects = 10, .assets = 4, .nodes = 0, .memory = 2 << 20};

/// Against the second round, since the first one fills the pools.
void ExpectNoGrowth(const std::vector<Census>& rounds) {
    const Census& second = rounds.at(1);
    const Census& last = rounds.back();
    const std::string history = testing::PrintToString(rounds);
    EXPECT_LE(last.objects, second.objects + kLateAssets.objects) << history;
    EXPECT_LE(last.assets, second.assets + kLateAssets.assets) << history;
    EXPECT_LE(last.memory, second.memory + kLateAssets.memory) << history;
    EXPECT_LE(last.nodes, second.nodes + kLateAssets.nodes) << history;
}

/// A small screen and the lowest quality keep the many frames cheap.
class AbuseTest : public SampleTest {
protected:
    AbuseTest() : SampleTest(kScreen) {
        BeginBoot();
        WaitFor("login");
        Run("require('game/settings').SetQuality(2)");
    }
};

TEST_F(AbuseTest, RestartsLeaveNothingBehind) {
    constexpr int kRounds = 20;
    std::vector<Census> rounds;
    for (int round = 0; round < kRounds; ++round) {
        LogIn();
        Tap("hud/Settings");
        WaitFor("settings");
        Restart();
        rounds.push_back(Census::Take());
    }
    ExpectNoGrowth(rounds);
}

TEST_F(AbuseTest, SceneSwitchesLeaveNothingBehind) {
    constexpr int kRoundTrips = 25;
    LogIn();
    std::vector<Census> rounds;
    for (int round = 0; round < kRoundTrips; ++round) {
        for (const char* place : {"summit", "village"}) {
            Tap("hud/Travel");
            WaitForPlace(place);
        }
        rounds.push_back(Census::Take());
    }
    ExpectNoGrowth(rounds);
}

TEST_F(AbuseTest, RandomTouchesAndKeysLogNoError) {
    constexpr int kFrames = 500;
    constexpr int kEventsPerFrame = 20;
    constexpr int kFingers = 3;
    constexpr KeyCode kKeys[] = {KeyCode::W,         KeyCode::A,      KeyCode::Return, KeyCode::Backspace,
                                 KeyCode::LeftArrow, KeyCode::Escape, KeyCode::Space};
    LogIn();
    Random random(1);
    for (int event = 0; event < kFrames * kEventsPerFrame; ++event) {
        const Vector2 place{random.NextFloat() * kScreen.width, random.NextFloat() * kScreen.height};
        const InputEvent choices[] = {
            TouchInput{random.Range(0, kFingers), TouchPhase(random.Range(0, ToUnderlying(TouchPhase::Canceled) + 1)),
                       place},
            MouseMoveInput{place},
            MouseButtonInput{MouseButton::Left, random.Range(0, 2) == 0},
            KeyInput{kKeys[random.Range(0, CountOf(kKeys))], random.Range(0, 2) == 0},
            TextInput{"[<"},
        };
        input.Add(choices[random.Range(0, CountOf(choices))]);
        input.NextFrame(event % kEventsPerFrame == 0 ? 1 : 0);
    }
    input.NextFrame();
    Play();
}

}  // namespace
}  // namespace Lightfoot
