/*
 * Repeats restarts and journeys many times and compares counts of what is alive, then floods the
 * sample with random input and looks for errors in the log. The fixtures boot to the login and
 * lower the quality, and the tests go on from there. A round always ends in the same place, at the
 * login or in the village, where a census is taken, so the counts can be compared with each other.
 * The growth check runs once, after the last round.
 */
#include "app/game_root.h"
#include "base/format.h"
#include "base/random.h"
#include "client/actors/animation/actor_anim_controller.h"
#include "client/actors/render/actor_render.h"
#include "client/assets/typed/animation_pools.h"
#include "client/devtools/inspector/rgui_runtime_debug_window.h"
#include "client/devtools/profiling/webgl_effect_profile.h"
#include "client/devtools/profiling/webgl_skin_profile.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "engine/animation/clips/animation_clip.h"
#include "engine/assets/asset.h"
#include "engine/assets/memory_counters.h"
#include "engine/debuggui/recording_gui_backend.h"
#include "engine/graphics/resources/texture.h"
#include "engine/platform/stored_settings.h"
#include "engine/scene/game_object.h"
#include "tests/sample/sample_test.h"

namespace Lightfoot {
namespace {

constexpr PixelSize kScreen{160, 90};

template <class T>
int64_t CountLive() {
    return CountOf(Object::FindAll(ClassOf<T>()));
}

/// What the profiles follow by the object, which they must let go of when it goes.
int64_t CountProfiled() {
    // The casts are to references, so a profile of another type throws instead of giving a count
    // of nothing.
    const auto& skin =
        dynamic_cast<const WebGLSkinProfile&>(WebGLProfiles::GetProfile(WebGLProfileType::WebGLSkinProfile));
    const auto& effects =
        dynamic_cast<const WebGLEffectProfile&>(WebGLProfiles::GetProfile(WebGLProfileType::WebGLEffectProfile));
    return static_cast<int64_t>(skin.GetFollowedCount() + effects.GetFollowedCount());
}

/// What is alive after a round.
struct Census {
    int64_t objects = 0;
    int64_t assets = 0;
    int64_t nodes = 0;
    int64_t actors = 0;
    int64_t clips = 0;
    int64_t pooledClips = 0;
    int64_t textures = 0;
    int64_t profiled = 0;
    int64_t memory = 0;  ///< As the engine counts it.

    // The initialisers must keep the order of the fields, as C++ asks of designated ones. A field
    // that is left out stays zero, which is how the allowance for late downloads grants nothing
    // for nodes, actors or clips.
    static Census Take() {
        return {.objects = CountLive<Object>(),
                .assets = CountLive<Asset>(),
                .nodes = RGUINodeTree::GetLiveNodeCount(),
                .actors = CountLive<ActorRender>() + CountLive<ActorAnimController>(),
                .clips = CountLive<AnimationClip>(),
                .pooledClips = AnimationClipPools::GetClipCount(),
                .textures = CountLive<Texture>(),
                .profiled = CountProfiled(),
                .memory = MemoryCounters::GetTotalReserved()};
    }

    // GoogleTest finds this by its name and argument type, and uses it to print the whole history
    // when a check fails.
    friend void PrintTo(const Census& census, std::ostream* stream) {
        *stream << Format(
            "{0} objects, {1} assets, {2} nodes, {3} actors, {4} clips, {5} pooled clips, {6} textures, {7} profiled, "
            "{8} bytes",
            census.objects, census.assets, census.nodes, census.actors, census.clips, census.pooledClips,
            census.textures, census.profiled, census.memory);
    }
};

/// Downloads in the background may end in any round.
constexpr Census kLateAssets{.objects = 10, .assets = 4, .textures = 4, .memory = 2 << 20};

/// Against the second round, since the first one fills the pools.
void ExpectNoGrowth(const std::vector<Census>& rounds) {
    // Throws if there are fewer than two rounds. With exactly two, the second would be compared
    // with itself.
    const Census& second = rounds.at(1);
    const Census& last = rounds.back();
    const std::string history = testing::PrintToString(rounds);
    // With 5000 objects after the second round, 5010 still pass and 5011 fail. Only the last round
    // is judged, so a peak in between shows in the history but does not fail.
    EXPECT_LE(last.objects, second.objects + kLateAssets.objects) << history;
    EXPECT_LE(last.assets, second.assets + kLateAssets.assets) << history;
    EXPECT_LE(last.memory, second.memory + kLateAssets.memory) << history;
    // Nodes, actors, clips and profiled objects get no allowance: one more than in the second
    // round is a failure, while fewer is fine.
    EXPECT_LE(last.nodes, second.nodes) << history;
    EXPECT_LE(last.actors, second.actors) << history;
    EXPECT_LE(last.clips, second.clips) << history;
    EXPECT_LE(last.pooledClips, second.pooledClips) << history;
    EXPECT_LE(last.textures, second.textures + kLateAssets.textures) << history;
    EXPECT_LE(last.profiled, second.profiled) << history;
}

/// A small screen and the lowest quality keep the many frames cheap.
class AbuseTest : public SampleTest {
protected:
    AbuseTest() : SampleTest(kScreen) {
        // The quality script comes after the login shows, because the game's scripts must have
        // been loaded by then.
        BeginBoot();
        WaitFor("login");
        Run("require('game/settings').SetQuality(2)");
    }
};

/// The same with the profile window up, whose profiles follow what the game makes, and the inspector open on the
/// hero. The open inspector takes the taps, so the scripts travel and restart, as the server's word and a lost
/// connection make them do.
class WatchedAbuseTest : public SampleTest {
protected:
    WatchedAbuseTest() : SampleTest(kScreen) {
        // Stored before the boot begins, so the setting is already there when the game starts.
        StoredSettings::SetInt("openprofile_v2", 1);
        BeginBoot();
        WaitFor("login");
        Run("require('game/settings').SetQuality(2)");
        DebugGui::SetBackend(std::make_unique<RecordingGuiBackend>());
        RGUIEngine::SetIsOpenDebug(true);
    }

    /// Into the village, and the inspector on the hero there.
    void LogInAndInspect() {
        // Logging in needs taps, which the open window would take, so it is closed first and
        // opened again in the village.
        RGUIRuntimeDebugWindow::GetInstance()->Close();
        LogIn();
        InspectTheHero();
    }

    void InspectTheHero() {
        RGUIRuntimeDebugWindow& window = *RGUIRuntimeDebugWindow::GetInstance();
        window.ShowWindow();
        // The hero is looked up anew at each call, so the inspector is given the one that exists
        // now and not one from an earlier place or run.
        window.ShowInspector(GameObject::Find("Hero"));
        Step(2);
    }

    void Travel(std::string_view place) {
        // The script goes wherever the current place leads on to. The argument does not choose the
        // destination, it only names the place to wait for, so callers must pass the places in the
        // order of the journey.
        Run("require('game/connection').Travel(require('game/world').place.onward)");
        WaitForPlace(place);
    }

    void RestartWithTheInspectorOpen() {
        // The handle turns false when the old root is destroyed. Waiting for that first makes sure
        // that the login found afterwards belongs to the new run.
        const Handle<GameRoot> root = GameRoot::GetInstance();
        Run("GameRoot.Instance:Restart()");
        StepUntil([&] { return !root; });
        WaitFor("login");
    }
};

TEST_F(AbuseTest, RestartsLeaveNothingBehind) {
    constexpr int kRounds = 20;
    std::vector<Census> rounds;
    for (int round = 0; round < kRounds; ++round) {
        LogIn();
        // The settings view is opened so that the restart has more than the bare village to clear
        // away.
        Tap("hud/Settings");
        WaitFor("settings");
        Restart();
        rounds.push_back(Census::Take());
    }
    ExpectNoGrowth(rounds);
}

TEST_F(WatchedAbuseTest, RestartsWithTheProfilesAndTheInspectorLeaveNothingBehind) {
    constexpr int kRounds = 20;
    std::vector<Census> rounds;
    for (int round = 0; round < kRounds; ++round) {
        // This closes the inspector that the previous round left open across its restart, so the
        // window itself lives through all the rounds.
        LogInAndInspect();
        RestartWithTheInspectorOpen();
        rounds.push_back(Census::Take());
    }
    ExpectNoGrowth(rounds);
}

TEST_F(AbuseTest, SceneSwitchesLeaveNothingBehind) {
    constexpr int kRoundTrips = 25;
    LogIn();
    std::vector<Census> rounds;
    for (int round = 0; round < kRoundTrips; ++round) {
        // The login leads into the village, so the summit comes first. Each round ends back in the
        // village, after two switches, and 25 rounds make 50.
        for (const char* place : {"summit", "village"}) {
            Tap("hud/Travel");
            WaitForPlace(place);
        }
        rounds.push_back(Census::Take());
    }
    ExpectNoGrowth(rounds);
}

TEST_F(WatchedAbuseTest, SceneSwitchesWithTheProfilesAndTheInspectorLeaveNothingBehind) {
    constexpr int kRoundTrips = 25;
    LogInAndInspect();
    std::vector<Census> rounds;
    for (int round = 0; round < kRoundTrips; ++round) {
        for (const char* place : {"summit", "village"}) {
            Travel(place);
            // The inspector is pointed at the hero after every journey, so each switch takes away
            // an object that is being inspected.
            InspectTheHero();
        }
        rounds.push_back(Census::Take());
    }
    ExpectNoGrowth(rounds);
}

/// With RGUI on and off, from the village. Any error, such as a "BigBug" that a service writes when it finds its state
/// broken, fails the test.
class RandomInputTest : public SampleTest, public testing::WithParamInterface<bool> {
protected:
    RandomInputTest() : SampleTest(kScreen) {
        // The setting is stored ahead of the boot, and the test's parameter decides it.
        StoredSettings::SetInt("open_rgui", GetParam() ? 1 : 0);
        BeginBoot();
        StepUntil([&] { return IsLoginReady(); });
        Run("require('game/settings').SetQuality(2)");
    }
};

TEST_P(RandomInputTest, TenThousandTouchesAndKeysLogNoError) {
    constexpr int kFrames = 500;
    constexpr int kEventsPerFrame = 20;
    constexpr int kFingers = 3;
    constexpr KeyCode kKeys[] = {KeyCode::W,         KeyCode::A,      KeyCode::S,
                                 KeyCode::D,         KeyCode::Return, KeyCode::Backspace,
                                 KeyCode::LeftArrow, KeyCode::Escape, KeyCode::Space};
    LogIn();
    // The fixed seed gives the same events in every run, so a failure can be repeated.
    Random random(1);
    for (int event = 0; event < kFrames * kEventsPerFrame; ++event) {
        const Vector2 place{random.NextFloat() * kScreen.width, random.NextFloat() * kScreen.height};
        // All five are built although one is used, so each event draws the same number of values
        // up to the choice, in an order that the braces fix. A phase is picked without regard to
        // the last one, so a finger may end or move without having begun.
        const InputEvent choices[] = {
            TouchInput{random.Range(0, kFingers), TouchPhase(random.Range(0, ToUnderlying(TouchPhase::Canceled) + 1)),
                       place},
            MouseMoveInput{place},
            MouseButtonInput{MouseButton::Left, random.Range(0, 2) == 0},
            KeyInput{kKeys[random.Range(0, CountOf(kKeys))], random.Range(0, 2) == 0},
            TextInput{"[<"},
        };
        input.Add(choices[random.Range(0, CountOf(choices))]);
        // The script moves on after events 0, 20, 40 and so on, and the others share a frame. The
        // first frame thus holds one event and the last, closed after the loop, 19.
        input.NextFrame(event % kEventsPerFrame == 0 ? 1 : 0);
    }
    input.NextFrame();
    // Nothing has been played until here: the loop only writes the script.
    Play();
    EXPECT_EQ(logs.Count("BigBug"), 0);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutRGUI, RandomInputTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "RGUI" : "Engine"; });

}  // namespace
}  // namespace Lightfoot
