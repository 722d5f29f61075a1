/*
 * Checks how named events, parameters and clips travel between an Animator and the Korbelt helpers
 * around it. Some tests build a bare animator and send events by hand through the dispatcher that
 * the first listen puts on its object. The others cook a small controller, run it frame by frame,
 * and let its state behaviours fire events or clear triggers. The dispatch callback is shared by
 * all dispatchers, so the test that sets it must also take it away.
 */
#include "engine/animation/animator/animator.h"
#include "client/korbelt/animator_events.h"
#include "client/korbelt/animator_extensions.h"
#include "client/korbelt/animator_state.h"
#include "engine/assets/asset_bundle.h"
#include "engine/scene/game_object.h"
#include "tests/support/cooked_content.h"
#include "tests/support/engine_test.h"

namespace Lightfoot {
namespace {

using Korbelt::AnimatorAction;
using Korbelt::AnimatorEventDispatcher;
using Korbelt::AnimatorExtensions;
using Korbelt::SignalHandle;

/// A looping one-second state with an event half-way through each pass, and a second clip that an override swaps.
const SourceFiles kDancerFiles = {
    {"spin.anim", R"({"isLooping": true, "length": 1, "curves": [{"path": "", "keys": [{"time": 0}]}]})"},
    {"bow.anim", R"({"length": 1, "curves": [{"path": "", "keys": [{"time": 0}]}]})"},
    {"deep_bow.anim", R"({"length": 2, "curves": [{"path": "", "keys": [{"time": 0}]}]})"},
    {"dancer.controller", R"({
        "parameters": [{"name": "tired", "type": "Bool"}, {"name": "pace", "type": "Float"},
                       {"name": "turns", "type": "Int"}, {"name": "cue", "type": "Trigger"},
                       {"name": "bump", "type": "Trigger"}],
        "layers": [{"name": "Base", "states": [
            {"name": "Spin", "clip": {"$asset": "spin.anim"}, "behaviours": [{"class": "AnimatorTimelineBehaviour",
                "timelineEvents": [{"normalizedTime": 0.5, "action": {"eventName": "Half", "eventParam": "p"}}]}],
             "transitions": [{"to": "Bow", "conditions": [{"parameter": "cue"}]}]},
            {"name": "Bow", "clip": {"$asset": "bow.anim"}, "behaviours": [
                {"class": "AnimatorResetBehaviour", "enterResets": ["bump"], "exitResets": ["bump"]}]}]}]})"},
    {"tired.asset", R"({"class": "AnimatorOverrideController", "controller": {"$asset": "dancer.controller"},
        "overrides": [{"original": {"$asset": "bow.anim"}, "replacement": {"$asset": "deep_bow.anim"}}]})"},
};

// Gives each test a bundle that is cooked only when a dancer is asked for, so tests on a bare
// animator cook nothing.
class AnimatorEventsTest : public Vellum::EngineTest {
protected:
    AnimatorEventsTest() {
        // The controller source names its behaviours by class string, so they are registered here,
        // before a test body can cook or load it.
        ClassRegistry::Register<Korbelt::AnimatorEventDispatcher, Korbelt::AnimatorStateBehaviour,
                                Korbelt::AnimatorTimelineBehaviour, Korbelt::AnimatorResetBehaviour>();
    }

    // Cooks the sources on the first call and loads from the same bundle after that, so a plain
    // and an overridden dancer in one test share their clips. Each call makes a new object.
    Handle<Animator> MakeDancer(std::string_view controllerName = "dancer.controller") {
        if (!bundle) {
            bundle = CookAndOpen(kDancerFiles);
        }
        const Handle<Animator> animator = GameObject::Create("Dancer")->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(bundle->LoadAsset<RuntimeAnimatorController>(controllerName));
        return animator;
    }

    // Empty until the first MakeDancer, then held for the rest of the test.
    Handle<AssetBundle> bundle;
    // Stands in for the state argument where an event is dispatched by hand and no state is
    // playing.
    AnimatorStateInfo noState;
};

TEST_F(AnimatorEventsTest, ListenersHearTheirExactNameInOrderUntilDisposed) {
    const Handle<Animator> animator = GameObject::Create("Plain")->AddComponent<Animator>();
    std::vector<std::string> heard;
    SignalHandle first = AnimatorExtensions::ListenEvent(
        *animator, "Hit", [&](const std::string& param, const AnimatorStateInfo&) { heard.push_back("1 " + param); });
    // The handle returned here is dropped, yet this listener still hears the last event: letting
    // go of a handle does not end the listening, only Dispose does.
    AnimatorExtensions::ListenEvent(
        *animator, "Hit", [&](const std::string& param, const AnimatorStateInfo&) { heard.push_back("2 " + param); });
    // The second listen must find the dispatcher that the first one added; with two of them, the
    // single GetComponent below would reach only one listener.
    EXPECT_EQ(animator->GetGameObject()->GetComponents<AnimatorEventDispatcher>().size(), 1);

    const Handle<AnimatorEventDispatcher> dispatcher =
        animator->GetGameObject()->GetComponent<AnimatorEventDispatcher>();
    dispatcher->DispatchEvent("Hit", "a", noState);
    // Differs only in case, so neither listener may add a "b".
    dispatcher->DispatchEvent("hit", "b", noState);
    first.Dispose();
    dispatcher->DispatchEvent("Hit", "c", noState);
    EXPECT_THAT(heard, testing::ElementsAre("1 a", "2 a", "2 c"));
}

TEST_F(AnimatorEventsTest, AWaitIsCalledBackAtTheFirstComingOnly) {
    const Handle<Animator> animator = GameObject::Create("Plain")->AddComponent<Animator>();
    int withArguments = 0;
    int bare = 0;
    AnimatorExtensions::WaitEvent(*animator, "Hit",
                                  [&](const std::string&, const AnimatorStateInfo&) { ++withArguments; });
    const Handle<AnimatorEventDispatcher> dispatcher =
        animator->GetGameObject()->GetComponent<AnimatorEventDispatcher>();
    // The overload without arguments goes straight to the dispatcher and shares its event name
    // with the wait above.
    dispatcher->WaitEvent("Hit", [&] { ++bare; });
    dispatcher->DispatchEvent("Hit", "", noState);
    // Both waits were used up by the first dispatch, so this one must leave the counts at 1.
    dispatcher->DispatchEvent("Hit", "", noState);
    EXPECT_EQ(withArguments, 1);
    EXPECT_EQ(bare, 1);
    // An empty function is refused when it is handed over, not later when the event comes.
    EXPECT_THROW(dispatcher->WaitEvent("Hit", std::function<void()>()), ContractError);
}

TEST_F(AnimatorEventsTest, TheGlobalCallbackTakesEveryTriggeredEvent) {
    const Handle<Animator> animator = GameObject::Create("Plain")->AddComponent<Animator>();
    int local = 0;
    std::string routed;
    AnimatorExtensions::ListenEvent(*animator, "Hit", [&](const std::string&, const AnimatorStateInfo&) { ++local; });
    // The lambda holds references to this test's locals, so it must be cleared before they go out
    // of scope.
    AnimatorEventDispatcher::SetDispatchEventCallback(
        [&](const Handle<GameObject>& object, const std::string& name, const std::string& param,
            const AnimatorStateInfo&) { routed = object->GetName() + " " + name + " " + param; });
    const AnimatorAction action{"Hit", "hard"};
    // While the callback is set it takes the event in place of the animator's own listeners, which
    // is why local is still 0 below.
    action.TriggerAction(*animator, noState);
    AnimatorEventDispatcher::SetDispatchEventCallback(nullptr);
    EXPECT_EQ(routed, "Plain Hit hard");
    EXPECT_EQ(local, 0);
    // With the callback gone, the same action reaches the listener on the animator.
    action.TriggerAction(*animator, noState);
    EXPECT_EQ(local, 1);
}

TEST_F(AnimatorEventsTest, FindsAClipByNameThroughAnOverride) {
    // An animator without a controller gives an empty handle.
    EXPECT_FALSE(AnimatorExtensions::GetAnimationClip(*GameObject::Create()->AddComponent<Animator>(), "bow"));
    const Handle<Animator> plain = MakeDancer();
    ASSERT_TRUE(AnimatorExtensions::GetAnimationClip(*plain, "bow"));
    EXPECT_EQ(AnimatorExtensions::GetAnimationClip(*plain, "bow")->GetName(), "bow");
    // "Bow" is the name of the state, "bow" that of its clip; only the clip's exact name counts.
    EXPECT_FALSE(AnimatorExtensions::GetAnimationClip(*plain, "Bow"));
    const Handle<Animator> tired = MakeDancer("tired.asset");
    ASSERT_TRUE(AnimatorExtensions::GetAnimationClip(*tired, "bow"));
    // The search goes by the original clip's name but returns the replacement, which keeps its own
    // name.
    EXPECT_EQ(AnimatorExtensions::GetAnimationClip(*tired, "bow")->GetName(), "deep_bow");
}

TEST_F(AnimatorEventsTest, ATimelineEventComesOnceAPassAlsoWhenAFrameSkipsIt) {
    const Handle<Animator> dancer = MakeDancer();
    std::vector<float> times;
    AnimatorExtensions::ListenEvent(*dancer, "Half", [&](const std::string& param, const AnimatorStateInfo& state) {
        EXPECT_EQ(param, "p");
        // The whole part of normalizedTime counts the passes already made, so the event at 0.5
        // reads 1.5 in the second pass.
        times.push_back(state.normalizedTime);
    });
    Advance(2s);
    EXPECT_THAT(times, testing::ElementsAre(0.5f, 1.5f));

    // Now a frame moves 0.6 of a pass: past the event, and then past the wrap before the event, whose firing comes
    // late in the next frame.
    times.clear();
    // At double speed a 0.3 s frame moves 0.6 of a pass. From 2.0 the frames stand at 2.6, 3.2,
    // 3.8, 4.4, 5.0 and 5.6, so the events at 2.5, 3.5, 4.5 and 5.5 are seen at 2.6, 3.8, 5.0 and
    // 5.6.
    dancer->speed = 2.0f;
    Step(6, 300ms);
    for (float& time : times) {
        // Rounded to tenths, because the summed frame times are not exact and ElementsAre compares
        // exactly.
        time = std::round(time * 10.0f) / 10.0f;
    }
    EXPECT_THAT(times, testing::ElementsAre(2.6f, 3.8f, 5.0f, 5.6f));
}

TEST_F(AnimatorEventsTest, AResetBehaviourClearsATriggerSetAsItsStateIsEntered) {
    const Handle<Animator> dancer = MakeDancer();
    Step();
    // Set while Spin still plays; cue then leads to Bow, whose enterResets must clear bump on the
    // way in.
    dancer->SetTrigger("bump");
    dancer->SetTrigger("cue");
    Step(2);
    EXPECT_TRUE(dancer->GetCurrentAnimatorStateInfo(0).IsName("Bow"));
    EXPECT_FALSE(dancer->GetBool("bump"));
}

TEST_F(AnimatorEventsTest, AParameterGroupWritesInTheFirstFrameTheAnimatorIsReady) {
    const Handle<Animator> dancer = MakeDancer();
    dancer->GetGameObject()->SetActive(false);
    const Handle<GameObject> holder = GameObject::Create("Holder");
    const Handle<Korbelt::AnimatorParameterGroup> group = holder->AddComponent<Korbelt::AnimatorParameterGroup>();
    using Type = AnimatorControllerParameterType;
    group->animator = dancer;
    group->parameters = {{.ID = Animator::StringToHash("tired"), .ParameterType = Type::Bool, .BooleanValue = true},
                         {.ID = Animator::StringToHash("pace"), .ParameterType = Type::Float, .FloatValue = 2.5f},
                         {.ID = Animator::StringToHash("turns"), .ParameterType = Type::Int, .IntegerValue = 3},
                         {.ID = Animator::StringToHash("cue"), .ParameterType = Type::Trigger, .BooleanValue = false}};
    Step(3);
    // Without this, the last check would hold even if the group wrote no trigger at all.
    dancer->SetTrigger("cue");
    // The group has been live for three frames, but its animator was inactive, so nothing has been
    // written yet.
    EXPECT_FALSE(dancer->GetBool("tired"));
    dancer->GetGameObject()->SetActive(true);
    Step();
    EXPECT_TRUE(dancer->GetBool("tired"));
    EXPECT_EQ(dancer->GetFloat("pace"), 2.5f);
    EXPECT_EQ(dancer->GetInteger("turns"), 3);
    EXPECT_FALSE(dancer->GetBool("cue"));
}

TEST_F(AnimatorEventsTest, ADisabledAnimatorComesBackWithItsParametersAndStates) {
    const Handle<Animator> dancer = MakeDancer();
    dancer->GetGameObject()->AddComponent<Korbelt::PreserveAnimatorOnDisable>();
    Step();
    dancer->SetBool("tired", true);
    dancer->SetInteger("turns", 4);
    dancer->Play("Bow", 0);
    // Lets the animator stand in Bow before it is switched off.
    Step();
    dancer->GetGameObject()->SetActive(false);
    dancer->GetGameObject()->SetActive(true);
    // The parameters are back at once, with no frame in between; the state is looked at after a
    // step.
    EXPECT_TRUE(dancer->GetBool("tired"));
    EXPECT_EQ(dancer->GetInteger("turns"), 4);
    Step();
    // Spin is the first state of the layer, so finding Bow shows that the state was put back and
    // the layer did not start over.
    EXPECT_TRUE(dancer->GetCurrentAnimatorStateInfo(0).IsName("Bow"));
}

}  // namespace
}  // namespace Lightfoot
