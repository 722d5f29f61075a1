/*
 * Checks the timed effect, the shadow projector and the circle as components of template views,
 * plus the byte layout of two of their records. Each view test shows a template, finds the
 * component by node path and type, calls it and then steps the clock by fixed amounts. The
 * effect's state is the result of its own timer, which moves with those steps, so the expected
 * states follow from adding up step lengths.
 */
#include <gmock/gmock.h>

#include "client/actors/render/fazhen.h"
#include "client/actors/render/rgui_effect_control.h"
#include "client/actors/render/rgui_shadow_projector.h"
#include "engine/graphics/renderers/projector.h"
#include "engine/particles/particle_system.h"
#include "tests/client/rgui/read_item.h"
#include "tests/support/template_test.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;
using PlayState = RGUIEffectControl::PlayState;

TEST(RGUIEffectRecordsTest, HoldTheirFieldsInTheOrderOfTheFile) {
    // Floats are four little-endian bytes: 0, 0, 0, 0x3F is 0x3F000000, which is 0.5. A flag is
    // true for a byte of 1 alone, so the 2 reads as false.
    const EffectControlItem control = ReadItem<EffectControlItem>({
        1, 2,              // looping, and a byte other than 1 for no scaling
        0, 0, 0, 0x3F,     // delay 0.5
        0, 0, 0, 0x40,     // duration 2
        0, 0, 0x80, 0x3F,  // fadeout 1
    });
    EXPECT_TRUE(control.looping);
    EXPECT_FALSE(control.noScalable);
    EXPECT_EQ(control.delay, 0.5f);
    EXPECT_EQ(control.duration, 2.0f);
    EXPECT_EQ(control.fadeout, 1.0f);

    // The first four bytes form 0xC1200000, which is -10. The ids are signed 16-bit numbers, so
    // 0xFF, 0xFF is -1. The last byte is the size as a percentage.
    const ShadowProjectorItem shadow = ReadItem<ShadowProjectorItem>({0, 0, 0x20, 0xC1, 5, 0, 0xFF, 0xFF, 1, 50});
    EXPECT_EQ(shadow.offset, -10.0f);
    EXPECT_EQ(shadow.shadowCasterMaterialId, 5);
    EXPECT_EQ(shadow.shadowReceiveMaterialId, -1);
    EXPECT_TRUE(shadow.isUIProjector);
    EXPECT_EQ(shadow.rtDimensionSize, RtDimensionSize::Percent50);
}

class RGUIEffectsTest : public TemplateTest {};

TEST_F(RGUIEffectsTest, AnEffectStartsStopsAndFinishesOnItsTimes) {
    Show(R"({"components": [{"class": "EffectControl", "delay": 0.5, "duration": 2, "fadeout": 1}],
             "children": [{"name": "Sparks", "components": [{"class": "ParticleSystem"}]}]})");
    RGUIEffectControl& effect = Find<RGUIEffectControl>("", ComType::EffectControl);
    const Handle<ParticleSystem> sparks = Find("Sparks").GetGameObject()->GetComponent<ParticleSystem>();
    int finished = 0;
    effect.WaitFinsh([&] { ++finished; });
    effect.Play();
    std::vector<std::pair<int, PlayState>> changes;
    // Quarter seconds add up exactly.
    for (int step = 1; step <= 14; ++step) {
        const PlayState before = effect.GetState();
        Step(1, 250ms);
        // Only changes are noted, together with the step they fell in, so a state entered too
        // early, too late or twice would show in the list.
        if (effect.GetState() != before) {
            changes.emplace_back(step, effect.GetState());
        }
    }
    // The duration is counted from the start and includes the delay. Playing begins at 0.5 s (step
    // 2), fading at 2 s (step 8, not 2.5 s), and the stop comes at 2 + 1 = 3 s (step 12).
    EXPECT_THAT(changes,
                testing::ElementsAre(testing::Pair(2, PlayState::Playing), testing::Pair(8, PlayState::Fadeouting),
                                     testing::Pair(12, PlayState::Stopping)));
    // The loop runs two steps past the stop, so this also shows that the callback is not repeated.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(sparks->IsEmitting());

    // Without a reset the timer is already past the end, so a replay is over within one step.
    effect.Play();
    Step(1, 100ms);
    EXPECT_EQ(effect.GetState(), PlayState::Stopping);
    effect.Reset();
    effect.Play();
    Step(1, 100ms);
    // After the reset the timer stands at 0.1 s, which is still short of the delay of 0.5 s.
    EXPECT_EQ(effect.GetState(), PlayState::Pending);
}

TEST_F(RGUIEffectsTest, AScriptFindsANodesEffectByTheLibrarysClass) {
    Show(R"({"components": [{"class": "EffectControl", "delay": 0, "duration": 1, "fadeout": 0}]})");
    Run(R"(local effect = view:GetComponent(Korbelt.EffectControl)
           effect:Reset()
           effect:Play())");
    Step(1, 100ms);
    EXPECT_EQ(Find<RGUIEffectControl>("", ComType::EffectControl).GetState(), PlayState::Playing);
}

TEST_F(RGUIEffectsTest, APausedEffectHoldsItsTime) {
    Show(R"({"components": [{"class": "EffectControl", "delay": 0, "duration": 1, "fadeout": 0}]})");
    RGUIEffectControl& effect = Find<RGUIEffectControl>("", ComType::EffectControl);
    // A pause before the effect plays must not hold it back once it does.
    effect.Pause();
    effect.Play();
    Step(1, 100ms);
    ASSERT_EQ(effect.GetState(), PlayState::Playing);
    effect.Pause();
    // Twenty steps are 2 seconds, twice the duration. Had the timer gone on, the effect would be
    // over.
    Step(20, 100ms);
    EXPECT_EQ(effect.GetState(), PlayState::Pausing);
    effect.Resume();
    // The time before the pause counts on: 0.1 + 0.8 = 0.9 s is still within the duration of 1 s.
    Step(8, 100ms);
    EXPECT_EQ(effect.GetState(), PlayState::Playing);
    // Two more steps reach 1.1 s. Going clearly past the end avoids relying on how tenths of a
    // second add up, and with no fadeout the effect stops directly.
    Step(2, 100ms);
    EXPECT_EQ(effect.GetState(), PlayState::Stopping);
}

TEST_F(RGUIEffectsTest, AShadowProjectorFollowsItsTargetFromTheLight) {
    Show(R"({"components": [{"class": "Projector"}, {"class": "ShadowProjector", "offset": -10}]})");
    RGUIShadowProjector& shadow = Find<RGUIShadowProjector>("", ComType::ShadowProjector);
    const Handle<GameObject> target = GameObject::Create("Target");
    target->GetTransform()->SetPosition({5.0f, 0.0f, 5.0f});
    shadow.SetTarget(target->GetTransform());
    Step();
    // Without a hero light the light comes from one side, down and forwards.
    const Vector3 from = Vector3(1.0f, -1.0f, 1.0f).Normalized() * -10.0f;
    // The negative offset moves the projector back against the light. Each part of the direction
    // is about 0.577 in size, so it is shifted by about (-5.77, 5.77, -5.77) and stands near
    // (-0.77, 5.77, -0.77), looking along the light at the target.
    EXPECT_EQ(view->transform->GetPosition(), Vector3(5.0f, 0.0f, 5.0f) + from);
    EXPECT_EQ(view->transform->GetForward(), Vector3(1.0f, -1.0f, 1.0f).Normalized());
}

TEST_F(RGUIEffectsTest, ACircleWithoutAnAnimatorPlaysTheClipPlayersBelowItInactiveOnesToo) {
    Show(R"({"components": [{"class": "Fazhen", "originalSize": [2, 4]}],
             "children": [{"name": "Off", "active": false, "components": [{"class": "Animation"}]}]})");
    RGUIFazhen& circle = Find<RGUIFazhen>("", ComType::Fazhen);
    const Handle<Animation> animation = Find("Off").GetGameObject()->GetComponent<Animation>();
    // The clips are added after the view has opened, so the speeds can only come from what the
    // player holds when Play is called.
    animation->AddClip(Object::Create<AnimationClip>(AnimationClipData{.length = 1.0f}), "one");
    animation->AddClip(Object::Create<AnimationClip>(AnimationClipData{.length = 2.0f}), "two");
    circle.Play(0.0f, 4.0f);
    const std::span<AnimationState> states = animation->GetStates();
    ASSERT_EQ(states.size(), 2u);
    // Both clips are stretched to the 4 seconds asked for, 1 / 4 and 2 / 4, although their node is
    // inactive.
    EXPECT_EQ(states[0].speed, 0.25f);
    EXPECT_EQ(states[1].speed, 0.5f);

    circle.SetSize({3.0f, 2.0f});
    EXPECT_EQ(view->transform->GetLocalScale(), Vector3(1.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace Lightfoot
