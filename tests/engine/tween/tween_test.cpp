/*
 * Drives tweens frame by frame and checks the values their setters receive, how often they
 * complete and when they die. CountToFour starts a linear tween that logs into a shared list; Step
 * advances the clock, by 20 ms a frame unless told otherwise; ExpectValues compares the list and
 * empties it. Each such check thus covers just the frames since the one before, while the
 * completion count runs on through a test.
 */
#include <gmock/gmock.h>

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "tests/support/engine_test.h"
#include "tests/support/log_capture.h"

namespace Vellum {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

TEST(EaseTest, CodesFollowThePublishedCurves) {
    // The values at a quarter of the time, for the codes 0 to 35.
    constexpr float kExpected[] = {0.4375f, 0.25f,    0.0761f, 0.3827f, 0.1464f, 0.0625f,  0.4375f, 0.125f,  0.0156f,
                                   0.5781f, 0.0625f,  0.0039f, 0.6836f, 0.0313f, 0.0010f,  0.7627f, 0.0156f, 0.0055f,
                                   0.8232f, 0.0156f,  0.0318f, 0.6614f, 0.0670f, -0.0055f, 0.9116f, 0.0120f, -0.0641f,
                                   0.8174f, -0.0997f, 0.0273f, 0.4727f, 0.1172f, 0.25f,    0.25f,   0.25f,   0.25f};
    for (int code = 0; code < CountOf(kExpected); ++code) {
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(code), 0.25f), kExpected[code], 1e-4f) << code;
    }
    // A quarter of the time reaches only the first half of an in-out curve; here the second gives
    // 1 - 4 * 0.25^3 = 0.9375.
    EXPECT_NEAR(EvaluateEase(Ease::InOutCubic, 0.75f), 0.9375f, 1e-4f);
    EXPECT_EQ(EvaluateEase(static_cast<Ease>(200), 0.25f), 0.25f);
}

class TweenTest : public EngineTest {
protected:
    /// From 0 to 4 in four frames.
    Tween CountToFour() {
        return Tweens::FromTo(0.0f, 4.0f, 0.08f, [this](float value) { values.push_back(value); })
            .SetEase(Ease::Linear)
            .OnComplete([this] { ++completions; });
    }

    void ExpectValues(const std::vector<float>& expected) {
        EXPECT_THAT(std::exchange(values, {}), Pointwise(FloatNear(1e-4f), expected));
    }

    std::vector<float> values;
    int completions = 0;
};

TEST_F(TweenTest, ReadsItsStartLateAndCallsSetterUpdateAndCompletionInOrder) {
    int64_t number = 0;
    std::vector<std::string> calls;
    const auto set = [&](int64_t value) { calls.push_back(std::to_string(value)); };
    const Tween tween = Tweens::To([&] { return number; }, set, INT64_MAX - 1, 0.04f)
                            .OnUpdate([&] { calls.push_back("update"); })
                            .OnComplete([&] { calls.push_back("complete"); });
    // Set after the tween was made but before its first frame, so the start must be read then:
    // 2^62 - 2. Halfway in time the default ease has covered three quarters, about 8.07045e18. The
    // end must be exact to the last digit, which a double could not hold.
    number = INT64_MAX - 1 - (int64_t{1} << 62);
    Step(3);

    EXPECT_THAT(calls,
                ElementsAre(testing::StartsWith("807045"), "update", "9223372036854775806", "update", "complete"));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, LoopsRestartOrSwingBack) {
    CountToFour().SetLoops(2, LoopType::Yoyo);
    Step(9);
    ExpectValues({1, 2, 3, 4, 3, 2, 1, 0});
    EXPECT_EQ(completions, 1);

    const Tween endless = CountToFour().SetLoops(Tween::kEndless);
    // Time beyond a loop's end carries over: the third frame is at 90 ms, 10 ms into the second
    // loop, hence 0.5. Killing an endless tween with completion adds neither a value nor a
    // completion.
    Step(4, 30ms);
    endless.Kill(true);
    ExpectValues({1.5f, 3, 0.5f, 2});
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, OnlyUnscaledTweensRunWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    CountToFour().SetUnscaledTime().SetSnapping();
    const Tween paused = CountToFour();
    // Unsnapped, the values would be 1.3, 2.6 and 3.9, then 4, where the tween ends.
    Step(4, 26ms);
    ExpectValues({1, 3, 4, 4});
    EXPECT_TRUE(paused.IsActive());
}

TEST_F(TweenTest, IsSelectedByTargetOrId) {
    const Handle<Object> door = GameObject::Create("door");
    CountToFour().SetTarget(door);
    CountToFour().SetId(door);
    CountToFour().SetId("other").SetAutoKill(false);

    // An empty key matches nothing, although each of these tweens lacks a target or an id.
    EXPECT_EQ(Tweens::Kill({}), 0);
    EXPECT_EQ(Tweens::Kill(door, true), 2);
    ExpectValues({4, 4});
    EXPECT_EQ(completions, 2);

    Step(5);
    EXPECT_EQ(Tweens::PlayBackwards("other"), 1);
    // Going back from 80 ms, the times 55, 30 and 5 ms give 2.75, 1.5 and 0.25, then it stops at
    // 0. Reaching the start is no completion.
    Step(6, 25ms);
    EXPECT_EQ(Tweens::PlayForward("other"), 1);
    Step();
    EXPECT_EQ(Tweens::Kill("other"), 1);
    Step();
    ExpectValues({1, 2, 3, 4, 2.75f, 1.5f, 0.25f, 0, 1});
    EXPECT_EQ(completions, 3);
}

TEST_F(TweenTest, CallbacksMayKillEverythingAndStartNewTweens) {
    const auto alive = std::make_shared<int>();
    const Tween first = CountToFour();
    first.OnUpdate([this, alive] {
        // Runs inside the first tween's own update: the second dies before its turn, and the new
        // one waits for the next frame. The capture is still used after the kill, so it may be
        // released only when the call returns.
        EXPECT_EQ(Tweens::KillAll(), 2);
        CountToFour();
        ++*alive;
    });
    const Tween second = CountToFour();
    Step();
    ExpectValues({1});
    EXPECT_EQ(alive.use_count(), 1);

    // The new tween has the storage of an old one.
    first.Kill();
    second.Kill();
    Step(4);
    ExpectValues({1, 2, 3, 4});
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompletesOnceWhenItsCompletionKillsIt) {
    const Tween tween = CountToFour();
    // Replaces the completion set by CountToFour, so the count is 1 only if the nested kill does
    // not complete the tween again.
    tween.OnComplete([&] {
        ++completions;
        tween.Kill(true);
    });
    Tweens::DelayedCall(0.0f, [&] { tween.Kill(true); });
    Step(2);
    ExpectValues({1, 4});
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DiesWithoutCompletingWhenInvalidOrphanedOrFailing) {
    LogCapture log;
    bool isValid = true;
    const Handle<GameObject> object = GameObject::Create();
    CountToFour().SetValidityCheck([&] { return isValid; });
    TweenMove(*object->GetTransform(), Vector3::kOne, 1.0f).OnComplete([&] { ++completions; });
    Tweens::DelayedCall(1.0f, [&] { ++completions; }).OnUpdate([] { throw std::runtime_error("broken"); });
    Step();

    isValid = false;
    Object::DestroyImmediate(object);
    // Longer than the one-second tweens, so a survivor would complete and be counted.
    Advance(2s);
    ExpectValues({1});
    EXPECT_EQ(completions, 0);
    EXPECT_THAT(log.GetErrors(), ElementsAre(testing::HasSubstr("broken")));
    EXPECT_EQ(Tweens::KillAll(), 0);
}

TEST_F(TweenTest, RotatesTheShortWayUnlessToldOtherwise) {
    const Handle<Transform> near = GameObject::Create()->GetTransform();
    const Handle<Transform> far = GameObject::Create()->GetTransform();
    // 340 degrees is 20 backwards, so half the way is -10, read back as 350; the other mode goes
    // forwards to 170.
    TweenRotate(*near, {0, 0, 340}, 0.04f).SetEase(Ease::Linear);
    TweenLocalRotate(*far, {0, 0, 340}, 0.04f, RotateMode::Beyond360).SetEase(Ease::Linear);
    Step();
    EXPECT_NEAR(near->GetEulerAngles().z, 350.0f, 0.01f);
    EXPECT_NEAR(far->GetEulerAngles().z, 170.0f, 0.01f);
}

TEST_F(TweenTest, ShakesAndPunchesStayWithinTheirStrengthAndComeToRest) {
    const Handle<Transform> transform = GameObject::Create()->GetTransform();
    const Vector3 rest{10, 20, 30};
    transform->SetLocalPosition(rest);
    TweenShakePosition(*transform, {.strength = {2, 2, 0}}, 1.0f);
    TweenPunchScale(*transform, {.push = Vector3::kUp, .elasticity = 0.0f}, 1.0f);

    float farthest = 0.0f;
    float tallest = 0.0f;
    for (int frame = 0; frame < 50; ++frame) {
        Step();
        farthest = std::max(farthest, Vector3::Distance(transform->GetLocalPosition(), rest));
        tallest = std::max(tallest, transform->GetLocalScale().y);
        ASSERT_GE(transform->GetLocalScale().y, 1.0f);
    }
    // Accepts 0.499 to 2.001: a real movement, yet within the strength of 2.
    EXPECT_THAT(farthest, FloatNear(1.25f, 0.751f));
    EXPECT_THAT(tallest, FloatNear(2.0f, 0.05f));
    EXPECT_TRUE(transform->GetLocalPosition().Equals(rest));
    EXPECT_TRUE(transform->GetLocalScale().Equals(Vector3::kOne));
}

}  // namespace
}  // namespace Vellum
