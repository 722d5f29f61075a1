/*
 * Plays cooked cutscenes and checks what their controller does along the way: lending actors to
 * tracks, firing timed operations, fading, skipping and telling its listeners about the end. The
 * fixture cooks the prefabs and timelines written out below, instantiates one cutscene and counts
 * its end callbacks. Tests either let the clock run with Advance, or switch the director to manual
 * time and set each moment with JumpTo. The controller acts on a new time during a frame, so a
 * time that is set needs a Step before its effects can be checked. The last two tests cover
 * companions that work without the controller, a chain of two directors and a fog override.
 */
#include <gmock/gmock.h>

#include "client/actors/attach/actor_part_classes.h"
#include "client/actors/cameras/camera_classes.h"
#include "client/actors/cameras/camera_fade_in_and_out.h"
#include "client/actors/cutscenes/bindings.h"
#include "client/actors/cutscenes/cg_companions.h"
#include "client/actors/cutscenes/cg_controller.h"
#include "client/actors/cutscenes/cutscene_classes.h"
#include "engine/animation/skinning/lod_group.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "tests/support/cooked_content.h"
#include "tests/support/script_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Absorbs float rounding in the scales and positions that are computed, not copied.
constexpr float kNear = 1e-4f;

/// A cutscene whose "Hero" track walks a hand four units along x in four seconds, with a control track, a skip button,
/// two buttons for the scripts, a button that resumes the timeline, and one operation of every kind.
const SourceFiles kCutsceneFiles = {
    {"walk.anim", R"({"curves": [{"path": "Hand", "keys": [{"time": 0}, {"time": 4, "value": [4, 0, 0]}]}]})"},
    {"cut.playable", R"({"tracks": [
        {"class": "AnimationTrack", "name": "Hero", "clips": [{"duration": 4, "clip": {"$asset": "walk.anim"}}]},
        {"class": "ControlTrack", "name": "Sparks", "clips": [{"start": 0.5, "duration": 0.5, "reference": "sparks"}]},
        {"class": "GroupTrack", "name": "Extras", "tracks": [
          {"class": "AnimationTrack", "name": "Hero", "clips": [{"duration": 4, "clip": {"$asset": "walk.anim"}}]}]}]})"},
    {"cut.prefab", R"({"components": [
        {"class": "PlayableDirector", "playableAsset": {"$asset": "cut.playable"}, "playOnAwake": false,
         "bindings": [{"track": {"$asset": "cut.playable#Hero"}, "target": {"$object": "Hero"}}],
         "references": [{"name": "sparks", "object": {"$object": "Sparks"}}]},
        {"class": "CGController", "skinBtn": {"$object": "UI/Skip"},
         "operaBtns": [{"$object": "UI/Btn0"}, {"$object": "UI/Btn1"}], "roleEffcts": [{"$object": "Effect"}],
         "frameOperaList": [
           {"frame": 1, "operaType": "CallBack", "value": 7.9},
           {"frame": 2, "operaType": "CallBack", "value": 2},
           {"frame": 2, "operaType": "ActiveChange", "value": 1, "obj": {"$object": "Box"}},
           {"frame": 2, "operaType": "CallBack", "value": 3},
           {"frame": 3, "operaType": "ControlSize", "value": 1, "param1": 0.5, "param2": "2,4,6", "param3": 0.2,
            "param4": 1, "obj": {"$object": "Grow"}},
           {"frame": 3, "operaType": "ControlSize", "value": 1, "param1": 0.5, "param2": "1,x,3",
            "obj": {"$object": "Bad"}},
           {"frame": 3.6, "operaType": "Time", "value": 0},
           {"frame": 0, "operaType": "ButtonTime", "value": 1, "obj": {"$object": "UI/Resume"}},
           {"frame": 0, "operaType": "ButtonTime", "value": 5, "obj": {"$object": "UI/Resume"}}]}],
      "children": [
        {"name": "Hero", "components": [{"class": "Animator"}, {"class": "AttachTransform", "offset": [0, 1, 0]}],
         "children": [{"name": "Hand"}]},
        {"name": "Sparks"},
        {"name": "Effect", "components": [{"class": "AttachTransform", "target": {"$object": "Hero/Hand"}}]},
        {"name": "UI", "children": [
          {"name": "Skip", "components": [{"class": "Button"}]}, {"name": "Btn0", "components": [{"class": "Button"}]},
          {"name": "Btn1", "components": [{"class": "Button"}]}, {"name": "Resume", "components": [{"class": "Button"}]},
          {"name": "ClickEff", "active": false}]},
        {"name": "Box", "active": false}, {"name": "Grow"}, {"name": "Bad"}]})"},
    {"puppet.prefab", R"({"components": [{"class": "LODGroup"}], "children": [{"name": "Hand"},
        {"name": "Body", "components": [{"class": "SkinnedMeshRenderer"}]},
        {"name": "Body_LOD1", "components": [{"class": "SkinnedMeshRenderer"}]}]})"},
    {"next.prefab",
     R"({"components": [{"class": "CGNext", "current": {"$object": "First"}, "next": {"$object": "Second"}}],
      "children": [
        {"name": "First", "components": [{"class": "PlayableDirector", "playableAsset": {"$asset": "cut.playable"},
                                          "extrapolationMode": "Hold"}]},
        {"name": "Second", "components": [{"class": "PlayableDirector", "playableAsset": {"$asset": "cut.playable"},
                                           "playOnAwake": false}]}]})"},
};

// Holds one instantiated cutscene that has not been played yet, so a test can bind actors or set
// callbacks first. The end callback set here only counts, and a test that sets its own replaces
// it.
class CutsceneTest : public ScriptTest {
protected:
    CutsceneTest() {
        // The classes are registered before the files that name them are cooked and loaded.
        RegisterActorPartClasses();
        RegisterCameraClasses();
        RegisterCutsceneClasses();
        state->Bind(BindCutscenes);
        bundle = CookAndOpen(kCutsceneFiles);
        cut = Object::Instantiate(bundle->LoadAsset<CGController>("cut.prefab"));
        director = cut->GetPlayableDirector();
        cut->SetPlayEndCallback([this] { ++endCount; });
    }

    // The path must exist below the cutscene, because the result of Find is used unchecked.
    Handle<GameObject> Child(std::string_view path) const { return cut->GetTransform()->Find(path)->GetGameObject(); }
    // Invokes the click event directly, so neither a pointer nor an active button is needed.
    void Click(std::string_view path) const { Child(path)->GetComponent<Button>()->onClick.Invoke(); }

    /// Plays on the time that the test sets.
    void PlayByHand() {
        // In manual mode the frames do not move the timeline, so only SetTime does and each test
        // knows the exact time. The mode is set before Play, and the Step after it gives the
        // operations at time 0 their frame.
        director->timeUpdateMode = DirectorUpdateMode::Manual;
        cut->Play();
        Step();
    }

    // Moves the timeline in one go, so operations between the old and the new time are passed
    // within a single frame.
    void JumpTo(double time) {
        director->SetTime(time);
        Step();
    }

    Handle<AssetBundle> bundle;
    Handle<CGController> cut;
    Handle<PlayableDirector> director;
    int endCount = 0;
};

TEST_F(CutsceneTest, ABoundActorWalksInThePlaceholdersStepsAndIsGivenBackAtTheEnd) {
    const Handle<GameObject> puppet = Object::Instantiate(bundle->LoadAsset<GameObject>("puppet.prefab"));
    // Three refusals: a control track takes no actor, no track is called Nobody, and there is no
    // actor to bind.
    EXPECT_FALSE(cut->AddActor(puppet, "Sparks"));
    EXPECT_FALSE(cut->AddActor(puppet, "Nobody"));
    EXPECT_FALSE(cut->AddActor(nullptr, "Hero"));
    ASSERT_TRUE(cut->AddActor(puppet, "Hero"));

    // It stands in for the placeholder, with the placeholder's follower, and the effect rides its own hand.
    EXPECT_FALSE(Child("Hero")->IsActiveSelf());
    ASSERT_TRUE(puppet->GetComponent<AttachTransform>());
    EXPECT_EQ(puppet->GetComponent<AttachTransform>()->offset, Vector3::kUp);
    // The effect was cooked to follow the placeholder's Hand and now follows the child of the same
    // name in the puppet.
    EXPECT_EQ(Child("Effect")->GetComponent<AttachTransform>()->target, puppet->GetTransform()->Find("Hand"));
    const auto renderer = [&](std::string_view name) {
        return puppet->GetTransform()->Find(name)->GetGameObject()->GetComponent<SkinnedMeshRenderer>();
    };
    // While bound, the puppet shows its full detail: the group that would switch levels is off,
    // and so is the renderer of the lower level.
    EXPECT_FALSE(puppet->GetComponent<LODGroup>()->IsEnabled());
    EXPECT_FALSE(renderer("Body_LOD1")->IsEnabled());
    EXPECT_TRUE(renderer("Body")->IsEnabled());

    std::vector<int> clicked;
    cut->SetOperaBtnCallback(1, [&](int index) { clicked.push_back(index); });
    // There are only two such buttons, 0 and 1, so this index is out of range and the call does
    // nothing.
    cut->SetOperaBtnCallback(2, [&](int index) { clicked.push_back(index); });
    Click("UI/Btn1");
    EXPECT_THAT(clicked, ElementsAre(1));

    cut->Play();
    Advance(1s);
    // The hand covers four units in four seconds, so it is at 1 after one second. The tolerance
    // allows for the frame on which the sample falls.
    EXPECT_NEAR(puppet->GetTransform()->Find("Hand")->GetLocalPosition().x, 1.0f, 0.05f);
    // The end callback has run by the time the click returns, while the state of the actor is
    // checked one frame later.
    Click("UI/Skip");
    EXPECT_EQ(endCount, 1);
    Step();
    EXPECT_TRUE(puppet->IsActiveSelf());
    EXPECT_FALSE(puppet->GetComponent<AttachTransform>());
    EXPECT_TRUE(puppet->GetComponent<LODGroup>()->IsEnabled());
    EXPECT_TRUE(renderer("Body_LOD1")->IsEnabled());
    // Giving the actor back does not bring the placeholder back.
    EXPECT_FALSE(Child("Hero")->IsActiveSelf());
    // The buttons went with the actors.
    cut->SetOperaBtnCallback(0, [&](int index) { clicked.push_back(index); });
    Click("UI/Btn0");
    EXPECT_THAT(clicked, ElementsAre(1));
    EXPECT_EQ(endCount, 1);
}

TEST_F(CutsceneTest, AMutedTrackIsSilentFromTheNextPlay) {
    const Handle<GameObject> puppet = Object::Instantiate(bundle->LoadAsset<GameObject>("puppet.prefab"));
    ASSERT_TRUE(cut->AddActor(puppet, "Hero"));
    Transform& hand = *puppet->GetTransform()->Find("Hand");
    cut->Play();
    // The mute comes after Play, so this run still moves the hand, to about 1 after a second.
    cut->SetTrackMute("Hero", true);
    Advance(1s);
    EXPECT_GT(hand.GetLocalPosition().x, 0.5f);

    // The hand is put back by hand, so that the exact 0 below proves that the second run never
    // wrote to it.
    hand.SetLocalPosition({});
    cut->Stop();
    cut->Play();
    Advance(1s);
    EXPECT_EQ(hand.GetLocalPosition().x, 0.0f);
    // The nested track of that name was muted too.
    EXPECT_TRUE(director->GetPlayableAsset()->tracks[2]->childTracks[0]->muted);
}

TEST_F(CutsceneTest, OperationsPassedInOneJumpFireInListOrderAndArmAgainWhenTheTimelineGoesBack) {
    std::vector<std::pair<double, int>> calls;
    cut->AddFrameOperaCallBack([&](double time, int value) { calls.emplace_back(time, value); });
    PlayByHand();
    JumpTo(0.5);
    EXPECT_TRUE(calls.empty());
    // Passes the operations at 1 and 2 seconds. Each callback gets the current time 2.5, not the
    // time of its operation, and the value as a whole number, so 7.9 arrives as 7. The
    // ActiveChange between the callbacks shows the box and reports nothing.
    JumpTo(2.5);
    EXPECT_THAT(calls, ElementsAre(Pair(2.5, 7), Pair(2.5, 2), Pair(2.5, 3)));
    EXPECT_TRUE(Child("Box")->IsActiveSelf());

    calls.clear();
    // What has fired stays spent while time moves on.
    JumpTo(2.7);
    EXPECT_TRUE(calls.empty());
    // Going back below 1 second arms the operation there again, so 1.2 fires it a second time. The
    // ones at 2 seconds are not reached.
    JumpTo(0.5);
    JumpTo(1.2);
    EXPECT_THAT(calls, ElementsAre(Pair(1.2, 7)));

    // A callback that moves the timeline back changes nothing for the operations after it in the same frame.
    JumpTo(0.5);
    calls.clear();
    // This replaces the earlier callback, despite the name. If both were kept, the jump below
    // would record six calls, not three.
    cut->AddFrameOperaCallBack([&](double time, int value) {
        calls.emplace_back(time, value);
        director->SetTime(0.2);
    });
    JumpTo(2.5);
    EXPECT_THAT(calls, ElementsAre(Pair(2.5, 7), Pair(2.5, 2), Pair(2.5, 3)));
}

TEST_F(CutsceneTest, AGrowInScalesFromItsSmallestToFullAndThenLeavesTheObjectAlone) {
    PlayByHand();
    Transform& grow = *Child("Grow")->GetTransform();
    // The operation starts at 3 and lasts 0.5 seconds. Half way the scale is 0.5, the share of
    // time gone, and not the 0.6 of a blend from 0.2 to 1. The position is the start (2, 4, 6)
    // times 1 - scale, with 1 + scale added to y: at 0.2 that is 1.6, 3.2 + 1.2 and 4.8.
    const std::tuple<double, float, Vector3> kCases[] = {
        {3.0, 0.2f, {1.6f, 1.2f + 3.2f, 4.8f}},
        {3.25, 0.5f, {1.0f, 1.5f + 2.0f, 3.0f}},
        {3.5, 1.0f, {0.0f, 2.0f, 0.0f}},
    };
    for (const auto& [time, scale, position] : kCases) {
        JumpTo(time);
        EXPECT_NEAR(grow.GetLocalScale().x, scale, kNear) << time;
        EXPECT_LT(Vector3::Distance(grow.GetLocalPosition(), position), kNear) << time;
    }
    // A scale that the operation would not produce shows whether it still writes to the object
    // after its end.
    grow.SetLocalScale(Vector3::kOne * 5.0f);
    JumpTo(3.7);
    EXPECT_EQ(grow.GetLocalScale().x, 5.0f);
    // A start position that is not three numbers does nothing.
    EXPECT_EQ(Child("Bad")->GetTransform()->GetLocalScale(), Vector3::kOne);
    EXPECT_EQ(Child("Bad")->GetTransform()->GetLocalPosition(), Vector3());
}

TEST_F(CutsceneTest, ASpeedOfZeroHoldsUntilItsButtonResumesAndTheFadeStartsOnceBeforeTheEnd) {
    const Handle<GameObject> camera = GameObject::Create("FadeCamera");
    camera->AddComponent<Camera>();
    const Handle<CameraFadeInAndOut> fade = camera->AddComponent<CameraFadeInAndOut>();
    // The timeline lasts four seconds, so a fade of 0.5 is due at 3.5, shortly before the hold at
    // 3.6.
    fade->time = 0.5f;
    cut->needFadeOut = true;
    cut->Play();
    Advance(3800ms);
    // A speed of 0 is not a pause: the state remains Playing while the time stands still. The hold
    // begins on the first frame at or after 3.6, hence the tolerance.
    EXPECT_EQ(director->GetState(), PlayState::Playing);
    EXPECT_NEAR(director->GetTime(), 3.6, 0.03);
    EXPECT_EQ(endCount, 0);
    EXPECT_TRUE(fade->IsEnabled());
    // The fade is ended here. The resumed timeline is still within its last half second, and the
    // check at the end of the test shows that no second fade is left on.
    fade->KillFadeTween();

    Click("UI/Resume");
    const Handle<GameObject> effect = Child("UI/ClickEff");
    EXPECT_TRUE(effect->IsActiveSelf());
    EXPECT_FALSE(Child("UI/Resume")->IsActiveSelf());
    // The first operation on the button set the speed; the second added no listener.
    EXPECT_EQ(director->GetSpeed(), 1.0);
    // Only 0.4 seconds of the timeline are left after 3.6, so the click effect outlasts the
    // cutscene. It goes between 0.6 and 0.8 seconds after the click.
    Advance(600ms);
    EXPECT_TRUE(effect->IsActiveSelf());
    Advance(200ms);
    EXPECT_FALSE(effect->IsActiveSelf());
    EXPECT_EQ(endCount, 1);
    EXPECT_FALSE(fade->IsEnabled());
}

TEST_F(CutsceneTest, SkipEndsOnlyAPlayingCutsceneAndStopDropsTheEndCallback) {
    // Nothing plays yet, so the skip must not report an end.
    Click("UI/Skip");
    EXPECT_EQ(endCount, 0);
    cut->Play();
    Step();
    Click("UI/Skip");
    EXPECT_EQ(director->GetState(), PlayState::Paused);
    // Further frames must not report the same end again.
    Step(3);
    EXPECT_EQ(endCount, 1);

    // Adding 10 would tell this callback apart from the first one, which adds 1. Stop drops it
    // without calling it, and the next play and skip find none, so the count stays at 1.
    cut->SetPlayEndCallback([this] { endCount += 10; });
    cut->Play();
    Step();
    cut->Stop();
    cut->Play();
    Step();
    cut->Skip();
    Step();
    EXPECT_EQ(endCount, 1);
}

TEST_F(CutsceneTest, ScriptsBindPlayAndHearOfOperationsAndTheEnd) {
    state->SetGlobal("cut", cut);
    state->SetGlobal("puppet", Object::Instantiate(bundle->LoadAsset<GameObject>("puppet.prefab")));
    director->timeUpdateMode = DirectorUpdateMode::Manual;
    // Lua counts from 1, so the first entry is the operation with 7.9. That number has no exact
    // float, so it is compared with 7.8 and not for equality. The names seen and ended are globals
    // because the second script reads them.
    Run(R"(
        assert(#cut.frameOperaList == 9 and cut.frameOperaList[1].value > 7.8)
        assert(cut.SkinBtn ~= nil)
        assert(cut:AddActor(puppet, "Hero"))
        seen, ended = {}, 0
        cut:AddFrameOperaCallBack(function(time, value) seen[#seen + 1] = value end)
        cut:SetPlayEndCallback(function() ended = ended + 1 end)
        cut:Play()
    )");
    // Passes only the operation at 1 second, so the script hears a single value.
    JumpTo(1.5);
    cut->Skip();
    Run("assert(#seen == 1 and seen[1] == 7 and ended == 1)");
}

TEST_F(CutsceneTest, ANextDirectorStartsWhenTheFirstHoldsItsLastFrame) {
    const Handle<GameObject> chain = Object::Instantiate(bundle->LoadAsset<GameObject>("next.prefab"));
    const Handle<PlayableDirector> first =
        chain->GetTransform()->Find("First")->GetGameObject()->GetComponent<PlayableDirector>();
    const Handle<PlayableDirector> second =
        chain->GetTransform()->Find("Second")->GetGameObject()->GetComponent<PlayableDirector>();
    // No call to Play is needed, as the first director starts by itself. Its timeline lasts four
    // seconds: at 3.9 the second one still waits, and at 4.1 the first has paused on its last
    // frame and the second runs.
    Advance(3900ms);
    EXPECT_EQ(second->GetState(), PlayState::Paused);
    Advance(200ms);
    EXPECT_EQ(first->GetState(), PlayState::Paused);
    EXPECT_EQ(second->GetState(), PlayState::Playing);
}

TEST_F(CutsceneTest, TheCutscenesFogGivesBackTheSceneFogExactly) {
    RenderSettings& settings = RenderSettings::Get();
    settings.fogColor = {0.1f, 0.2f, 0.3f, 1.0f};
    settings.fogMode = FogMode::Exponential;
    settings.fogStartDistance = 3.0f;
    settings.fogEndDistance = 70.0f;
    // A copy, because settings refers to the live values that the fog changes.
    const RenderSettings before = settings;
    const Handle<CGCameraFog> fog = GameObject::Create("Fog")->AddComponent<CGCameraFog>();
    EXPECT_EQ(settings.fogMode, FogMode::Linear);
    fog->color = Color::kRed;
    fog->start = 10.0f;
    fog->end = 20.0f;
    // The second round shows that the fog again gives back the scene's values, and not its own
    // from the round before.
    for (int round = 0; round < 2; ++round) {
        fog->SetEnabled(false);
        EXPECT_EQ(settings.fogColor, before.fogColor);
        EXPECT_EQ(settings.fogMode, before.fogMode);
        EXPECT_EQ(settings.fogStartDistance, before.fogStartDistance);
        EXPECT_EQ(settings.fogEndDistance, before.fogEndDistance);
        fog->SetEnabled(true);
        EXPECT_EQ(settings.fogColor, Color::kRed);
        EXPECT_EQ(settings.fogEndDistance, 20.0f);
    }
}

}  // namespace
}  // namespace Lightfoot
