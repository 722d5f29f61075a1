#include "base/random.h"
#include "engine/scene/game_object.h"
#include "tests/sample/sample_test.h"

namespace Lightfoot {
namespace {

constexpr PixelSize kScreen{160, 90};

/// Downloads in the background may end in any round.
constexpr size_t kLateAssets = 10;

/// A small screen and the lowest quality keep the many frames cheap.
class AbuseTest : public SampleTest {
protected:
    AbuseTest() : SampleTest(kScreen) {
        BeginBoot();
        WaitFor("login");
        Run("require('game/settings').SetQuality(2)");
    }

    static size_t CountObjects() { return Object::FindAll(ClassOf<Object>()).size(); }
};

TEST_F(AbuseTest, RestartsLeaveNothingBehind) {
    constexpr int kRounds = 5;
    std::vector<size_t> counts;
    for (int round = 0; round < kRounds; ++round) {
        LogIn();
        Tap("hud/Settings");
        WaitFor("settings");
        Restart();
        counts.push_back(CountObjects());
    }
    EXPECT_LE(counts.back(), counts[1] + kLateAssets) << testing::PrintToString(counts);
}

TEST_F(AbuseTest, SceneSwitchesLeaveNothingBehind) {
    constexpr int kRoundTrips = 5;
    LogIn();
    std::vector<size_t> counts;
    for (int round = 0; round < kRoundTrips; ++round) {
        for (const char* place : {"summit", "village"}) {
            Tap("hud/Travel");
            WaitForPlace(place);
        }
        counts.push_back(CountObjects());
    }
    EXPECT_LE(counts.back(), counts[1] + kLateAssets) << testing::PrintToString(counts);
}

TEST_F(AbuseTest, RandomTouchesAndKeysLogNoError) {
    constexpr int kFrames = 500;
    constexpr int kEventsPerFrame = 20;
    constexpr int kFingers = 3;
    constexpr KeyCode kKeys[] = {KeyCode::W,         KeyCode::A,         KeyCode::Return,
                                 KeyCode::Backspace, KeyCode::LeftArrow, KeyCode::Escape};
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
