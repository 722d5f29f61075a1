/*
 * Drives an effect that starts particles, an animator and a legacy animation after a delay, fades
 * them out and finishes, all by one timer. The tests step frames of an eighth of a second, so that
 * each change can be pinned to an exact frame, and listen for the fadeout and finish events from
 * scripts or from C++. Play does not rewind the timer, which is why tests that replay from the
 * start call Reset first. The last test covers a separate component that follows a target.
 */
#include "client/korbelt/effects/effect_control.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/clips/animation.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/game_object.h"
#include "tests/client/korbelt/korbelt_test.h"

namespace Lightfoot {
namespace {

using Korbelt::EffectControl;
using Korbelt::FollowConstraint;
using State = EffectControl::PlayState;

/// A frame that float time adds up exactly.
constexpr std::chrono::milliseconds kFrame{125};

// The duration is counted from the start of the timer and includes the delay. At normal speed the
// parts start at 0.5 s, the fadeout begins at 2 s, and the finish comes a fadeout later, at 3 s.
constexpr std::string_view kSparks = R"({
    "components": [{"class": "EffectControl", "delay": 0.5, "duration": 2, "fadeout": 1}],
    "children": [
        {"name": "Sparks", "components": [
            {"class": "ParticleSystem", "main": {"playOnAwake": false, "startLifetime": {"constantMax": 0.5}}},
            {"class": "ParticleSystemRenderer"}]},
        {"name": "Body", "active": false, "components": [{"class": "Animator"}]},
        {"name": "Flag", "components": [
            {"class": "Animation", "clip": {"$asset": "fx/wave.anim"}, "playAutomatically": false}]}]})";

// The clip loops, so it would not end by itself after its one second; when it is found stopped,
// the effect has stopped it.
constexpr std::string_view kWave =
    R"({"isLooping": true, "length": 1, "curves": [{"path": "", "keys": [{"time": 0}]}]})";

/// Counts the frames in the scripts from here on, and notes at which frame each event comes.
constexpr std::string_view kListen = R"(
    frame, fadeouts, finishes = 0, {}, {}
    effect:WaitFadout(function() table.insert(fadeouts, frame) end)
    effect:WaitFinsh(function() table.insert(finishes, frame) end)
    if not counting then
        counting = true
        Vellum.Looper.Add(function() frame = frame + 1 end)
    end)";

class EffectControlTest : public KorbeltTest {
protected:
    void StartSparks() {
        StartClient({{"fx/sparks.prefab", std::string(kSparks)}, {"fx/wave.anim", std::string(kWave)}});
        object = Create("sparks.prefab");
        effect = object->GetComponent<EffectControl>();
        GetLua().SetGlobal("effectObject", object);
        // With RGUI off, the scripts' searches find the engine component.
        Run("effect = effectObject:GetComponent(Korbelt.EffectControl) assert(effect)");
        // The searches take in inactive objects, as Body is switched off in the template.
        sparks = object->GetComponentInChildren<ParticleSystem>(true);
        body = object->GetComponentInChildren<Animator>(true);
        flag = object->GetComponentInChildren<Animation>(true);
    }

    /// Steps until the frame counter of kListen reaches the frame.
    void StepTo(int frame) {
        // Stepping singly stops exactly on the wanted frame, as the looper adds one for each step.
        // A frame already reached takes no step.
        while (Eval<int>("frame") < frame) {
            Step(1, kFrame);
        }
    }

    Handle<GameObject> object;
    Handle<EffectControl> effect;
    Handle<ParticleSystem> sparks;
    Handle<Animator> body;
    Handle<Animation> flag;
};

TEST_F(EffectControlTest, StartsFadesAndFinishesOnItsTimerAtEitherSpeed) {
    StartSparks();
    for (const int speed : {1, 2}) {
        Run(Format("effect:Reset() effect.PlaybackSpeed = {0} effect:Play()", speed));
        // The second pass runs this again to zero the frame and empty the tables. The counting
        // flag keeps it from adding a second looper callback, which would count two for every
        // frame.
        Run(kListen);
        // The looper counts before the late update, so the frame that reaches a time has that number.
        const int framesPerSecond = 8 / speed;
        StepTo(framesPerSecond / 2 - 1);
        EXPECT_FALSE(sparks->IsPlaying()) << speed;
        EXPECT_FALSE(flag->IsPlaying()) << speed;
        StepTo(framesPerSecond / 2);
        EXPECT_TRUE(flag->IsPlaying()) << speed;
        EXPECT_EQ(flag->FindState("wave")->speed, static_cast<float>(speed));
        EXPECT_TRUE(sparks->IsEmitting()) << speed;
        EXPECT_EQ(sparks->main.simulationSpeed, static_cast<float>(speed));
        EXPECT_EQ(body->speed, static_cast<float>(speed));
        EXPECT_TRUE(body->IsEnabled());
        EXPECT_EQ(effect->GetState(), State::Playing);

        StepTo(3 * framesPerSecond);
        // Joining the tables also proves that each event came just once. At speed 1 the frames are
        // 16 and 24, at speed 2 they are 8 and 12.
        EXPECT_EQ(Eval<std::string>("table.concat(fadeouts, ',')"), std::to_string(2 * framesPerSecond)) << speed;
        EXPECT_EQ(Eval<std::string>("table.concat(finishes, ',')"), std::to_string(3 * framesPerSecond)) << speed;
        EXPECT_FALSE(sparks->IsEmitting());
        EXPECT_FALSE(body->IsEnabled());
        EXPECT_FALSE(flag->IsPlaying());
        EXPECT_TRUE(Eval<bool>("effect.IsStopped"));
    }
}

TEST_F(EffectControlTest, AFinishCallbackThatReplaysHearsTheNextFinish) {
    StartSparks();
    // A finish drops the callbacks it has called, so onFinish has to add itself again. It does so
    // while the finish is still being reported, and that new entry must survive.
    Run(R"(
        finishes = 0
        local function onFinish()
            finishes = finishes + 1
            effect:Reset()
            effect:Play()
            effect:WaitFinsh(onFinish)
        end
        effect:WaitFinsh(onFinish)
        effect:Play())");
    Advance(3s + kFrame);
    EXPECT_EQ(Eval<int>("finishes"), 1);
    Advance(3s);
    EXPECT_EQ(Eval<int>("finishes"), 2);
    // The second finish has replayed the effect too, which may still be waiting out its delay at
    // this point.
    EXPECT_TRUE(sparks->IsEmitting() || effect->GetState() == State::Pending);
}

TEST_F(EffectControlTest, AnswersEachCallInEachState) {
    StartSparks();
    int fadeouts = 0;
    int finishes = 0;
    effect->FadeoutEvent.Add([&] { ++fadeouts; });
    effect->FinishEvent.Add([&] { ++finishes; });
    effect->FinishEvent.Add([&] { ++finishes; });

    effect->Stop();
    effect->Pause();
    effect->Resume();
    EXPECT_EQ(effect->GetState(), State::Stopping);
    EXPECT_EQ(fadeouts, 0);

    effect->Play();
    // A pause during the delay is ignored: the timer runs on, and four frames later it stands at
    // 0.5 and the parts have started. The next pause does hold it, through eight frames.
    effect->Pause();
    EXPECT_EQ(effect->GetState(), State::Pending);
    Step(4, kFrame);
    effect->Pause();
    EXPECT_TRUE(sparks->IsPaused());
    Step(8, kFrame);
    EXPECT_EQ(effect->GetTimer(), 0.5f);
    effect->Resume();
    EXPECT_TRUE(sparks->IsEmitting());

    // Playing again stops at once and starts in the next frame, the timer being past the delay.
    effect->Play();
    EXPECT_EQ(fadeouts, 1);
    EXPECT_FALSE(sparks->IsEmitting());
    Step(1, kFrame);
    EXPECT_TRUE(sparks->IsEmitting());
    effect->WaitFadout([&] { fadeouts += 10; });
    // The timer goes from 0.625 to 2 here. The first listener was dropped when it was called, so
    // only the new one adds its 10; with both the sum would be 12.
    Step(11, kFrame);
    EXPECT_EQ(fadeouts, 11);
    Step(8, kFrame);
    EXPECT_EQ(finishes, 2);

    // Without Reset, a replay starts, stops and finishes in one step, for nobody now.
    effect->Play();
    Step(1, kFrame);
    EXPECT_EQ(effect->GetState(), State::Stopping);
    EXPECT_EQ(finishes, 2);
}

TEST_F(EffectControlTest, ALoopingEffectEndsOnlyWhenStopped) {
    StartSparks();
    effect->looping = true;
    effect->Play();
    Advance(10s);
    EXPECT_TRUE(sparks->IsEmitting());
    int finishes = 0;
    effect->WaitFinsh([&] { ++finishes; });
    effect->Stop();
    EXPECT_EQ(effect->GetState(), State::Fadeouting);
    EXPECT_EQ(finishes, 0);
    // The timer is far past the finish time after ten seconds, so one frame is enough and no
    // further second of fading is waited for.
    Step(1, kFrame);
    EXPECT_EQ(finishes, 1);
}

TEST_F(EffectControlTest, FollowStandsOnTheTargetsTurnedOffset) {
    const Handle<GameObject> target = GameObject::Create("Target");
    target->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    const Handle<FollowConstraint> follow = GameObject::Create("Follower")->AddComponent<FollowConstraint>();
    follow->target = target->GetTransform();
    follow->offset = {0, 1, 0};
    follow->rotation = {0, 90, 0};
    Step();
    // The offset lies along the axis that the target is turned about, so the turn leaves it as it
    // is, while the two turns of 90 degrees add up.
    EXPECT_EQ(follow->GetTransform()->GetPosition(), (Vector3{0, 1, 0}));
    EXPECT_NEAR(follow->GetTransform()->GetEulerAngles().y, 180.0f, 1e-3f);
}

}  // namespace
}  // namespace Lightfoot
