/*
 * Plays one timeline prefab against a puppet and checks poses, clocks and end states at chosen
 * moments. The fixture opens the bundle, instantiates the director and picks out its animator, its
 * Sparks child and its output tracks; the timeline then runs without a call to Play. Advance and
 * Step move the engine's time, after which a test reads the hand's position or the director's
 * state.
 */
#include "engine/animation/timeline/playable_director.h"
#include "engine/scene/time.h"
#include "tests/engine/animation/puppet.h"
#include "tests/support/engine_test.h"

namespace Vellum {
namespace {

constexpr float kTolerance = 1e-3f;

class TimelineTest : public EngineTest {
protected:
    float HandX() { return HandOf(*hero).GetLocalPosition().x; }

    // Members initialise in the order of declaration: the director needs the bundle, and the three
    // below it need the director, so this order must stay.
    Handle<AssetBundle> bundle = OpenPuppetFiles();
    Handle<PlayableDirector> director = Object::Instantiate(bundle->LoadAsset<PlayableDirector>("play.prefab"));
    Handle<Animator> hero = director->GetGameObject()->GetComponentInChildren<Animator>();
    Handle<GameObject> sparks = director->GetTransform()->Find("Sparks")->GetGameObject();
    std::vector<Handle<TrackAsset>> outputs = director->GetPlayableAsset()->GetOutputs();
};

TEST_F(TimelineTest, PosesAnAnimatorWithoutAControllerAndSwitchesObjects) {
    ASSERT_EQ(outputs.size(), 2);
    EXPECT_EQ(outputs[1]->GetName(), "Hero");
    Advance(400ms);
    EXPECT_NEAR(HandX(), 0.4f, kTolerance);
    EXPECT_FALSE(sparks->IsActiveSelf());

    Advance(500ms);
    // At 0.9 s two poses count equally: 0.9, since the hand moves one unit a second as it did up
    // to 0.4, and 10. Their mean is 5.45.
    EXPECT_NEAR(HandX(), (0.9f + 10) / 2, kTolerance);
    EXPECT_TRUE(sparks->IsActiveSelf());

    director->Stop();
    EXPECT_FALSE(sparks->IsActiveSelf());
}

TEST_F(TimelineTest, EndsAsItsWrapModeSays) {
    // The timeline lasts 2 s, so 2.5 s runs past its end: None returns to 0 and pauses, Hold stays
    // at 2.0, and Loop is 2.5 - 2 = 0.5 into its second round.
    const std::tuple<DirectorWrapMode, PlayState, double> kCases[] = {
        {DirectorWrapMode::None, PlayState::Paused, 0.0},
        {DirectorWrapMode::Hold, PlayState::Playing, 2.0},
        {DirectorWrapMode::Loop, PlayState::Playing, 0.5}};
    for (const auto& [mode, state, time] : kCases) {
        director->extrapolationMode = mode;
        director->Stop();
        director->Play();
        Advance(2500ms);
        EXPECT_EQ(director->GetState(), state);
        EXPECT_NEAR(director->GetTime(), time, kTolerance);
    }
    // Loop is still set from the last case. A speed of zero freezes the time without counting as a
    // pause.
    director->SetSpeed(0);
    Step();
    EXPECT_EQ(director->GetState(), PlayState::Playing);
    EXPECT_NEAR(director->GetTime(), 0.5, kTolerance);
}

TEST_F(TimelineTest, RunsOnTheClockOfItsUpdateMode) {
    Time::SetTimeScale(0.5f);
    // At half scale 400 ms gives 0.2 s of game time, while the unscaled and DSP clocks count the
    // full 0.4. Manual stays at 0 but still reports that it is playing.
    const std::pair<DirectorUpdateMode, double> kCases[] = {{DirectorUpdateMode::GameTime, 0.2},
                                                            {DirectorUpdateMode::UnscaledGameTime, 0.4},
                                                            {DirectorUpdateMode::DSPClock, 0.4},
                                                            {DirectorUpdateMode::Manual, 0.0}};
    for (const auto& [mode, time] : kCases) {
        director->timeUpdateMode = mode;
        director->Stop();
        director->Play();
        Advance(400ms);
        EXPECT_EQ(director->GetState(), PlayState::Playing) << ToUnderlying(mode);
        EXPECT_NEAR(director->GetTime(), time, kTolerance) << ToUnderlying(mode);
    }
}

TEST_F(TimelineTest, TakesAnotherActorAndClipAtOnceAndMutesWhenRebuilt) {
    hero = Object::Instantiate(bundle->LoadAsset<Animator>("puppet.prefab"));
    hero->Play("Walk");
    director->SetGenericBinding(outputs[1], hero->GetGameObject());
    outputs[1]->clips[0].animationClip = bundle->LoadAsset<AnimationClip>("idle");
    // The new binding and clip show after one Step, but the mute flag counts only when the graph
    // is built: the hand is at 10 until RebuildGraph, then at 20.
    outputs[1]->childTracks[0]->muted = false;
    Step();
    EXPECT_EQ(HandX(), 10);

    director->RebuildGraph();
    Step();
    EXPECT_EQ(HandX(), 20);

    director->GetPlayableAsset()->tracks[1]->muted = true;
    director->RebuildGraph();
    Step();
    EXPECT_NEAR(HandX(), 0.06f, kTolerance);
}

TEST_F(TimelineTest, AControlClipRunsTheDirectorOfItsObjectInStep) {
    const Handle<PlayableDirector> inner = Object::Instantiate(bundle->LoadAsset<PlayableDirector>("play.prefab"));
    director->references[0].object = inner->GetGameObject();
    Advance(800ms);
    // The inner director follows the control clip and not its own start: 0.8 s outside is 0.3 s
    // inside, an offset of 0.5 s.
    EXPECT_NEAR(inner->GetTime(), 0.3, kTolerance);
}

}  // namespace
}  // namespace Vellum
