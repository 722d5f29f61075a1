/*
 * Plays the puppet's clips through an Animator or an Animation component and reads the outcome
 * from the hand's position, the state infos, and what behaviours and listeners wrote down. Idle
 * holds the hand at x = 10, Strike at 20, and Walk takes it from 0 to 1 in a second, so x tells
 * which clips play and in what mix. The fixture opens the cooked files and adds one puppet before
 * a test's body runs. A test then sets parameters or states, lets time pass with Step() or
 * Advance(), and looks. The expected numbers count 20 ms to a step.
 */
#include <gmock/gmock.h>

#include "engine/animation/clips/animation.h"
#include "engine/scene/time.h"
#include "tests/engine/animation/puppet.h"
#include "tests/support/graphics_test.h"

namespace Vellum {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Fine enough to tell neighbouring steps apart, as a step moves the walking hand by 0.02.
constexpr float kTolerance = 1e-3f;

/// Hears animation events, and looks at its object's animator as it is switched.
class Listener : public Behaviour {
    VELLUM_CLASS(Listener, Behaviour)
public:
    std::vector<int> steps;
    std::vector<bool> wasIdle;

private:
    void OnEnable() override { Look(); }
    void OnDisable() override { Look(); }

    void Look() {
        // Without an animator nothing is written down, as in the clip player's test, which
        // destroys the animator before it adds a listener.
        if (const Handle<Animator> animator = GetGameObject()->GetComponent<Animator>()) {
            wasIdle.push_back(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
        }
    }

    bool OnMessage(std::string_view, const MessageArgument& argument) override {
        // The name of the message is not looked at. std::get throws if the argument is not an int,
        // so a clip heard here must give its events an intParameter, as the puppet's clips do.
        steps.push_back(std::get<int>(argument));
        return true;
    }
};

class AnimatorTest : public GraphicsTest {
protected:
    Handle<Animator> AddPuppet() { return Object::Instantiate(bundle->LoadAsset<Animator>("puppet.prefab")); }
    Handle<AnimationClip> Clip(std::string_view name) { return bundle->LoadAsset<AnimationClip>(name); }
    float HandX() { return HandOf(*animator).GetLocalPosition().x; }
    AnimatorStateInfo Current() { return animator->GetCurrentAnimatorStateInfo(0); }

    // Has to be declared before the animator: members are initialised in order of declaration, and
    // AddPuppet() loads from this bundle.
    Handle<AssetBundle> bundle = OpenPuppetFiles();
    Handle<Animator> animator = AddPuppet();
};

TEST_F(AnimatorTest, CrossFadesWhenAConditionHoldsAndTellsItsOwnBehaviours) {
    const Handle<Animator> bystander = AddPuppet();
    const std::vector<Handle<StateDiary>> diaries = animator->GetBehaviours<StateDiary>();
    // Exactly the threshold of the transition to Walk, whose mode is Greater, so no fade may
    // start.
    animator->SetFloat("speed", 0.1f);
    Step();
    EXPECT_FALSE(animator->IsInTransition(0));

    animator->SetFloat("speed", 1);
    // The first step starts the fade and the other five carry it 0.1 s into its 0.2 s. Idle's 10
    // and Walk's 0.1 are then mixed half and half, which gives 5.05.
    Step(6);
    std::vector<AnimatorClipInfo> clips;
    animator->GetNextAnimatorClipInfo(0, clips);
    EXPECT_EQ(clips.at(0).clip, Clip("walk"));
    EXPECT_NEAR(HandX(), (10 + 0.1f) / 2, kTolerance);
    // Both states are entered by now, but Idle is not left until the fade has ended.
    EXPECT_THAT(diaries[0]->lines, ElementsAre("enter Idle"));
    EXPECT_THAT(diaries[1]->lines, ElementsAre("enter Walk"));

    Advance(1400ms);
    EXPECT_EQ(Current().shortNameHash, Animator::StringToHash("Walk"));
    // 0.1 s from the steps and 1.4 s more make one and a half passes of a clip of one second. The
    // looping clip has the hand at 0.5.
    EXPECT_NEAR(Current().normalizedTime, 1.5f, kTolerance);
    EXPECT_NEAR(HandX(), 0.5f, kTolerance);
    EXPECT_THAT(diaries[0]->lines, ElementsAre("enter Idle", "exit Idle"));
    // The six steps, the one that entered Walk included, and the seventy in 1400 ms.
    EXPECT_EQ(diaries[1]->updateCount, 76);
    // The bystander comes from the same controller but has diaries of its own, which must hear
    // nothing of this animator's states.
    EXPECT_EQ(bystander->GetBehaviours<StateDiary>()[1]->updateCount, 0);
    // The well-known check value of CRC-32, which pins the hash itself and not just its agreement
    // with the state infos.
    EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("123456789")), 0xCBF43926);
}

TEST_F(AnimatorTest, ATriggerIsUsedOnceAndWhatOnlyItsStateMovedReturnsToRest) {
    animator->SetTrigger("hit");
    Step();
    // The step that takes the transition to Strike also uses the trigger up.
    EXPECT_FALSE(animator->GetBool("hit"));
    Advance(375ms);
    // 0.375 s of a turn that takes 0.5 s is three quarters of 360 degrees. The curve has to be
    // blended as angles, since 0 and 360 degrees are the same rotation and a blend of rotations
    // would stand still.
    EXPECT_NEAR(HandOf(*animator).GetLocalEulerAngles().y, 270, 0.1f);

    Advance(200ms);
    EXPECT_TRUE(Current().IsName("Base.Idle"));
    // Idle has no curve for the rotation, so without a return to rest the hand would keep the last
    // angle that Strike gave it.
    EXPECT_EQ(HandOf(*animator).GetLocalRotation(), Quaternion::kIdentity);
}

TEST_F(AnimatorTest, AnAssignedAvatarGivesTheRestPoseWhileTheStatesPlayOn) {
    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    const Handle<Avatar> avatar = Object::Create<Avatar>();
    avatar->bones.push_back({"Hand", {.rotation = turned}});
    animator->Play(Animator::StringToHash("Walk"));
    Advance(300ms);
    animator->SetAvatar(avatar);
    Step();
    // 300 ms and one step: the new avatar did not start the state again.
    EXPECT_NEAR(Current().normalizedTime, 0.32f, kTolerance);
    EXPECT_NEAR(HandX(), 0.32f, kTolerance);

    animator->Play(Animator::StringToHash("Strike"));
    Advance(600ms);
    EXPECT_TRUE(Current().IsName("Idle"));
    // Strike ended after 0.5 s and gave way to Idle. What Strike alone had turned goes back to the
    // avatar's rotation now, not to that of the prefab.
    EXPECT_EQ(HandOf(*animator).GetLocalRotation(), turned);
}

TEST_F(AnimatorTest, ACrossFadeThatIsCutShortDoesNotJump) {
    animator->CrossFadeInFixedTime("Strike", 0.4f);
    Advance(200ms);
    // Halfway through the fade, between 10 and 20.
    EXPECT_NEAR(HandX(), 15, kTolerance);
    animator->CrossFadeInFixedTime("Walk", 2);
    Step();
    // One step is a hundredth of the new fade, which moves the hand from 15 to about 14.85. A fade
    // that started from Idle or Strike alone would jump to near 10 or 20.
    EXPECT_NEAR(HandX(), 15, 0.2f);
}

TEST_F(AnimatorTest, LayersOverrideByWeightAndWhatDoesNotExistIsIgnored) {
    animator->SetLayerWeight(1, 0.25f);
    // Layers -2 and 2 do not exist, and layer 0 has no state "Guard". None of these calls may
    // change the pose or fail.
    for (const int layer : {-2, 0, 2}) {
        animator->SetLayerWeight(layer, 0.5f);
        animator->Play("Guard", layer);
    }
    // "status" is an Int, so a Float set under its name is ignored and the default of 7 stays.
    animator->SetFloat("status", 1);
    animator->SetTrigger("nothing");
    Step();
    // Guard holds the hand at 20, and a quarter of the way there from 10 is 12.5.
    EXPECT_NEAR(HandX(), 12.5f, kTolerance);
    EXPECT_EQ(animator->GetInteger("status"), 7);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(2).length, 0);
}

TEST_F(AnimatorTest, RestartsBeforeOthersAreEnabledAndIsReadableAsTheyAreDisabled) {
    const Handle<GameObject> object = animator->GetGameObject();
    const Handle<Listener> listener = object->AddComponent<Listener>();
    animator->Play("Walk");
    animator->SetBool("mount", true);
    object->SetActive(false);
    object->SetActive(true);
    // The three looks are at AddComponent, at SetActive(false), when Walk is still readable, and
    // at SetActive(true), by which time the animator is back in Idle. No step runs in between.
    EXPECT_THAT(listener->wasIdle, ElementsAre(true, false, true));
    EXPECT_FALSE(animator->GetBool("mount"));
}

TEST_F(AnimatorTest, StateIsReadableAsSoonAsAControllerIsAssigned) {
    const Handle<Animator> bare = GameObject::Create("Bare")->AddComponent<Animator>();
    // Without a controller the info is empty, not an error.
    EXPECT_EQ(bare->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
    bare->SetRuntimeAnimatorController(animator->GetRuntimeAnimatorController());
    const AnimatorStateInfo info = bare->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_EQ(info.length, 1.0f);
    EXPECT_EQ(info.normalizedTime, 0.0f);
    std::vector<AnimatorClipInfo> clips;
    bare->GetCurrentAnimatorClipInfo(0, clips);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clip, Clip("idle"));
}

TEST_F(AnimatorTest, FiftyAnimatorsTakeASwappedClipWithoutRestarting) {
    const auto shared = Object::Create<AnimatorOverrideController>(animator->GetRuntimeAnimatorController());
    std::vector<Handle<Animator>> crowd(50);
    for (Handle<Animator>& member : crowd) {
        member = AddPuppet();
        member->SetRuntimeAnimatorController(shared);
    }
    const auto expectAll = [&](float handX, float normalizedTime) {
        for (const Handle<Animator>& member : crowd) {
            EXPECT_NEAR(HandOf(*member).GetLocalPosition().x, handX, kTolerance);
            EXPECT_NEAR(member->GetCurrentAnimatorStateInfo(0).normalizedTime, normalizedTime, kTolerance);
        }
    };
    Advance(400ms);
    shared->SetOverride(Clip("idle"), Clip("walk"));
    Step();
    // The swapped clip goes on from the time that the state had reached: 0.4 s and one step.
    expectAll(0.42f, 0.42f);
    EXPECT_EQ(shared->GetClip("idle"), Clip("walk"));

    // A null override brings the controller's own clip back, again without a restart.
    shared->SetOverride(Clip("idle"), nullptr);
    Step();
    expectAll(10, 0.44f);

    Object::DestroyImmediate(shared);
    Step();
    // With the shared controller destroyed the members read a time of 0, as an animator without
    // one does.
    expectAll(10, 0);
}

TEST_F(AnimatorTest, ABehaviourMayDestroyItsAnimatorOrTakeItsControllerAway) {
    const Handle<Animator> other = AddPuppet();
    const Handle<StateDiary> diary = other->GetBehaviours<StateDiary>()[0];
    diary->onEnter = [](Animator& own) { own.SetRuntimeAnimatorController(nullptr); };
    animator->GetBehaviours<StateDiary>()[0]->onEnter = [](Animator& own) {
        Object::DestroyImmediate(own.GetGameObject());
    };
    // The start state is entered in the first step and not on Instantiate, so the callbacks above
    // are set in time. The second step runs over what they left behind.
    Step(2);
    EXPECT_FALSE(animator);
    EXPECT_FALSE(diary);
    EXPECT_EQ(other->GetLayerCount(), 0);
}

TEST_F(AnimatorTest, CullingFollowsWhatCamerasSeeEvenOfARendererThatIsForcedOff) {
    AddPixelCamera();
    const Handle<MeshRenderer> body = AddQuad({-100, 0, 8, 8}, MakeColorMaterial({1, 1, 1, 1}));
    body->GetTransform()->SetParent(animator->GetTransform());
    body->SetForceRenderingOff(true);
    animator->Play("Walk");
    animator->cullingMode = AnimatorCullingMode::CullCompletely;
    Step(5);
    // The first step still counts though the body is out of view; the other four stand still.
    EXPECT_NEAR(Current().normalizedTime, 0.02f, kTolerance);

    animator->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    Step(4);
    EXPECT_NEAR(Current().normalizedTime, 0.1f, kTolerance);
    // In this mode time goes on, by four steps to 0.1, while the hand keeps its last pose.
    EXPECT_NEAR(HandX(), 0.02f, kTolerance);

    body->GetTransform()->SetPosition({10, 10, 0});
    Step(2);
    // Once the body is in view the hand catches up with the time that ran on unseen, and does not
    // resume from 0.02.
    EXPECT_NEAR(HandX(), 0.14f, kTolerance);
}

TEST_F(AnimatorTest, RunsAtItsSpeedOnTheClockOfItsUpdateMode) {
    Time::SetTimeScale(0.5f);
    animator->speed = 2;
    // A second of real time is half a second of scaled time, and the speed of 2 makes that one
    // pass, or two on the unscaled clock. The first element is a whole std::pair because the type
    // of the list is deduced from it.
    for (const auto& [mode, passes] : {std::pair(AnimatorUpdateMode::Normal, 1.0f),
                                       {AnimatorUpdateMode::UnscaledTime, 2.0f},
                                       {AnimatorUpdateMode::AnimatePhysics, 1.0f}}) {
        animator->updateMode = mode;
        // The start time of 0 keeps one mode's passes from adding to the next one's.
        animator->Play("Walk", 0, 0.0f);
        Advance(1s);
        EXPECT_NEAR(Current().normalizedTime, passes, 0.05f);
    }
}

TEST_F(AnimatorTest, TheClipPlayerPlaysOnEnableSendsEventsAndStopsAtTheEnd) {
    const Handle<GameObject> object = animator->GetGameObject();
    Object::DestroyImmediate(animator);
    const Handle<Listener> listener = object->AddComponent<Listener>();
    const Handle<Animation> player = object->AddComponent<Animation>();
    player->AddClip(Clip("strike"), "attack");
    player->SetClip(Clip("walk"));
    player->FindState("walk")->speed = 2;
    player->SetEnabled(false);
    player->SetEnabled(true);
    Advance(600ms);
    // 600 ms at twice the speed is 1.2 s, which loops to 0.2. The event at 0 is therefore heard
    // twice and the one at 1 once.
    EXPECT_NEAR(HandOf(*player).GetLocalPosition().x, 0.2f, kTolerance);
    EXPECT_THAT(listener->steps, ElementsAre(1, 1, 2));

    EXPECT_FALSE(player->Play("nothing"));
    EXPECT_TRUE(player->Play("attack"));
    Advance(1s);
    EXPECT_FALSE(player->IsPlaying());
    // Strike's event lies at 0.5 s, the very end of the clip, and must be sent before the player
    // stops.
    EXPECT_THAT(listener->steps, ElementsAre(1, 1, 2, 3));
}

TEST_F(AnimatorTest, TheClipPlayerPosesOnlyWhatIsSeenButAlwaysItsLastPose) {
    AddPixelCamera();
    const Handle<GameObject> object = animator->GetGameObject();
    Object::DestroyImmediate(animator);
    const Handle<MeshRenderer> body = AddQuad({-100, 0, 8, 8}, MakeColorMaterial({1, 1, 1, 1}));
    body->GetTransform()->SetParent(object->GetTransform());
    const Handle<Animation> player = object->AddComponent<Animation>();
    player->cullingType = AnimationCullingType::BasedOnRenderers;
    player->AddClip(Clip("walk"), "walk");
    player->AddClip(Clip("strike"), "attack");
    player->Play("walk");
    Step(5);
    EXPECT_NEAR(HandOf(*player).GetLocalPosition().x, 0.02f, kTolerance);

    body->GetTransform()->SetPosition({10, 10, 0});
    Step(2);
    // Seven steps in all: time ran on while the body was out of view.
    EXPECT_NEAR(HandOf(*player).GetLocalPosition().x, 0.14f, kTolerance);

    body->GetTransform()->SetPosition({-100, 0, 0});
    player->Play("attack");
    Advance(600ms);
    EXPECT_FALSE(player->IsPlaying());
    // The clip ended out of view, and its last pose is on the hand all the same.
    EXPECT_EQ(HandOf(*player).GetLocalPosition().x, 20);
}

TEST_F(AnimatorTest, TheCookerNamesWhatIsWrong) {
    // Each text is cooked by itself and must give exactly one complaint, which contains the words
    // beside it.
    const struct {
        const char *file, *text, *error;
    } kCases[] = {
        {"a.controller", R"({"layers": [{"name": "Base"}]})", "has no states"},
        {"a.controller", R"({"layers": [{"states": [{"transitions": [{"to": "Run"}]}]}]})", "no state \"Run\""},
        {"a.controller", R"({"layers": [{"states": [{"transitions": [{"conditions": [{"parameter": "x"}]}]}]}]})",
         "parameter \"x\""},
        {"a.anim", R"({"curves": [{"keys": [{"time": 1}, {"time": 0}]}]})", "in order of time"},
        {"a.playable", R"({"tracks": [{"name": "Hero"}]})", "must name its class"},
    };
    bundle->Unload(false);
    for (const auto& [file, text, error] : kCases) {
        EXPECT_THAT(GetCookErrors({{file, text}}), ElementsAre(HasSubstr(error)));
    }
}

}  // namespace
}  // namespace Vellum
