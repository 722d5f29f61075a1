/*
 * Runs small scene helpers in a live client and checks what scripts, the inspector and the player
 * get from them. Most tests show a template written in place, let frames or time pass, and then
 * look at nodes or engine components. The sound test swaps the audio bridge for a recorder, and
 * the two skin tests drive RChangeSkinBone directly, without a template. Time moves only through
 * the fixture's calls, so the waits in a test decide which state it sees.
 */
#include <deque>

#include "base/scope_exit.h"
#include "client/rgui/scene/animation/rchange_skin_bone.h"
#include "client/rgui/scene/utility/rgui_async_create_policy.h"
#include "client/rgui/scene/utility/rgui_followers.h"
#include "client/rgui/scene/utility/rgui_name_table.h"
#include "client/shell/webgl_bridge.h"
#include "engine/ui/canvas/canvas_group.h"
#include "tests/support/template_test.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;
using UtilityTest = TemplateTest;

// The table has two names but one node: index 1 still gives its name and a nil object, while the
// indexes 2 and -1 lie outside and give nil.
TEST_F(UtilityTest, ANameTableGivesScriptsItsNodesWhileTheyLive) {
    Show(R"({"components": [{"class": "NameTable", "names": ["ok", "lost"], "nodes": ["Row/Ok"]}],
             "children": [{"name": "Row", "children": [{"name": "Ok"}]}]})");
    // The variable names is left global on purpose, as the second script below reads it again.
    Run(R"(
        names = view:GetComponent(Korbelt.UINameTable)
        assert(names:GetCount() == 2 and names:GetLinkNodeName(0) == "ok" and names:GetLinkNodeGo(0).name == "Ok")
        assert(names:GetLinkNodeGo(1) == nil and names:GetLinkNodeName(2) == nil and names:GetLinkNodeName(-1) == nil)
        Vellum.Object.Destroy(names:GetLinkNodeGo(0)))");
    Step(5);
    // A new object is made before the lookup, so that a stale entry which now led to a newer
    // object would show up as not nil.
    Run("local reused = Vellum.GameObject.New('Other') assert(names:GetLinkNodeGo(0) == nil)");
}

TEST_F(UtilityTest, TheInspectorReadsWhatTheTemplateSet) {
    Show(R"({"components": [{"class": "NameTable", "names": ["ok", "lost"], "nodes": ["Ok"]},
                            {"class": "AsyncCreatePolicy", "createSpeedType": "SpeedX3", "appearType": "AlphaHide"}],
             "children": [{"name": "Ok"},
                          {"name": "Hat", "components": [{"class": "AttachTransform", "target": "Ok",
                                                          "offset": [0, 1, 0, 0], "rotation": [0, 90, 0, 0]}]}]})");
    std::vector<std::string> names;
    std::vector<RGUINode*> linkNodes;
    Find<RGUINameTable>("", ComType::NameTable).GetInspectorInfo(names, linkNodes);
    EXPECT_THAT(names, testing::ElementsAre("ok", "lost"));
    EXPECT_THAT(linkNodes, testing::ElementsAre(&Find("Ok"), nullptr));

    using Policy = AsyncCreatePolicy;
    // These start with values other than the expected ones, so the checks below pass only if
    // GetInspectorInfo writes to them.
    Policy::CreateSpeedType speed = Policy::CreateSpeedType::Normal;
    Policy::ApperaType appear = Policy::ApperaType::Normal;
    float fadeInTime = 0.0f;
    Find<RGUIAsyncCreatePolicy>("", ComType::AsyncCreatePolicy).GetInspectorInfo(speed, appear, fadeInTime);
    EXPECT_TRUE(speed == Policy::CreateSpeedType::SpeedX3 && appear == Policy::ApperaType::AlphaHide);
    // The template gives no fade time, so this is the default.
    EXPECT_EQ(fadeInTime, 0.5f);

    Handle<Transform> target;
    Vector3 offset;
    Vector3 rotation;
    // The template writes offset and rotation with four numbers, of which the first three come
    // back as a Vector3.
    Find<RGUIAttachTransform>("Hat", ComType::AttachTransform).GetInspectorInfo(target, offset, rotation);
    EXPECT_TRUE(target == Find("Ok").transform && offset == Vector3::kUp && rotation == Vector3(0.0f, 90.0f, 0.0f));
}

TEST_F(UtilityTest, AViewFadesInOrStaysHidden) {
    Show(R"({"children": [{"name": "Fade", "components": [{"class": "AsyncCreatePolicy", "appearType": "FadeIn"}]},
                          {"name": "Hide", "components": [{"class": "AsyncCreatePolicy", "appearType": "AlphaHide"}]}]})");
    const auto fading = Find("Fade").GetGameObject()->GetComponent<CanvasGroup>();
    // With the default fade of 0.5 seconds, 250 ms is half way, give or take a frame. The 400 ms
    // after it make 650 ms, past the end, so alpha must then be exactly 1.
    Advance(250ms);
    EXPECT_NEAR(fading->GetAlpha(), 0.5f, 0.1f);
    Advance(400ms);
    EXPECT_EQ(fading->GetAlpha(), 1.0f);
    EXPECT_EQ(Find("Hide").GetGameObject()->GetComponent<CanvasGroup>()->GetAlpha(), 0.0f);
}

// The three nodes lie over each other, later siblings on top, so Wall gets the tap first and stops
// it. With Wall inactive the tap lands on Pass, which hands it on to Button.
TEST_F(UtilityTest, ABlockKeepsAClickFromAButtonUnlessItPassesItOn) {
    Show(R"({"components": [{"class": "RectTransform"}], "children": [
        {"name": "Button", "components": [{"class": "Image"}, {"class": "Button"}]},
        {"name": "Pass", "components": [{"class": "UIBlock"}, {"class": "PassPointerClickEvent"}]},
        {"name": "Wall", "components": [{"class": "UIBlock"}]}]})");
    Run(R"(clicks = 0
           view.transform:Find("Button"):GetComponent(Vellum.Button):AddClickListener(function() clicks = clicks + 1 end))");
    // Returns the running total of clicks, not those of this tap alone; the second check can rely
    // on it because the first total was 0.
    const auto tap = [&] {
        Step();
        input.Tap({32.0f, 32.0f});
        Play();
        return Eval<int>("clicks");
    };
    EXPECT_EQ(tap(), 0);
    Find("Wall").SetGoActive(false);
    EXPECT_GE(tap(), 1);
}

TEST_F(UtilityTest, FollowersKeepToTheirTargetAndALabelHidesWithIt) {
    Show(R"({"children": [
        {"name": "Hero", "components": [{"class": "Transform", "localPosition": [5, 0, 0], "localScale": [2, 2, 2]}]},
        {"name": "Hat", "components": [{"class": "AttachTransform", "target": "Hero", "offset": [0, 1, 0, 0]}]},
        {"name": "Label", "components": [{"class": "Text"}, {"class": "UIAttachName", "target": "Hero", "parent": "Hero"}]}]})");
    Find("Hero").transform->SetRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    Step();
    // Hero's turn of 90 degrees about z takes the offset (0, 1, 0) to (-1, 0, 0), and 5 - 1 gives
    // x = 4. Hero's scale of 2 does not stretch the offset, or x would be 3. The distance allows
    // for rounding in the rotation.
    EXPECT_LT(Vector3::Distance(Find("Hat").transform->GetLocalPosition(), {4.0f, 0.0f, 0.0f}), 0.001f);
    EXPECT_EQ(Find("Label").transform->GetPosition(), Find("Hero").transform->GetPosition());
    EXPECT_EQ(Find("Label").transform->GetLocalScale(), Vector3::kOne * 2.0f);

    Find("Hero").SetGoActive(false);
    Step();
    // Hiding the target switches off the label's Text component.
    EXPECT_FALSE(Find("Label").GetCom(ComType::Text)->IsEnabled());
}

TEST_F(UtilityTest, ASoundPlaysWhileItsNodeIsShownUnlessItIsToStartLater) {
    Start({{"views/sounds.rgui", R"({"children": [
        {"name": "Now", "components": [{"class": "WebGLWXAudioSource", "path": "audio/gong", "isLoop": true}]},
        {"name": "Later", "components": [{"class": "WebGLWXAudioSource", "path": "audio/bell", "startTime": 0.5}]}]})"}});
    struct Clip : IAudioHandler {};
    // A deque keeps its elements in place as it grows, so the references handed out stay valid and
    // a clip can be told by its address.
    std::deque<Clip> clips;
    std::string calls;
    // Holds copies of the real functions and puts them back however the test ends. It is declared
    // after clips and calls, so it runs before those go, and no hook is left that refers to them.
    const ScopeExit restore([play = WebGLBridge::PlayAudioClip, stop = WebGLBridge::StopAudioClip] {
        WebGLBridge::PlayAudioClip = play;
        WebGLBridge::StopAudioClip = stop;
    });
    WebGLBridge::PlayAudioClip = [&](std::string_view path, bool isLoop, const auto&) {
        calls += Format("play {0} {1}, ", path, isLoop);
        return Ref<IAudioHandler>(&clips.emplace_back());
    };
    WebGLBridge::StopAudioClip = [&](Ref<IAudioHandler> clip) {
        const auto played = std::ranges::find_if(clips, [&](const Clip& each) { return &each == clip.Get(); });
        // Logs the clip's index in order of creation, so the log tells which playback was stopped.
        calls += Format("stop {0}, ", played - clips.begin());
    };

    // The hooks must be in place by now, since opening the view already plays the first sound.
    Open("views/sounds.rgui");
    view->SetGoActive(false);
    view->SetGoActive(true);
    // Hidden, it lets go of its clip, which is gone after the test.
    view->SetGoActive(false);
    // The second showing plays a new clip, hence stop 1. The bell has a startTime and does not
    // appear at all.
    EXPECT_EQ(calls, "play audio/gong True, stop 0, play audio/gong True, stop 1, ");
}

TEST_F(UtilityTest, AnActorWaitsForStrippingASecondAfterItHasAllItsParts) {
    using SkinType = RChangeSkinBone::SkinType;
    Start({});
    RChangeSkinBone bones({}, {});
    for (const SkinType part : {SkinType::Body, SkinType::Face, SkinType::Hair}) {
        // Checked before each part is put on, so with two of the three parts the state is still
        // None.
        EXPECT_EQ(bones.GetState(), RChangeSkinBone::State::None);
        bones.OnChangeSkinStart(part, 7);
        bones.OnChangeSkinEnd(part);
    }
    bones.Update();
    EXPECT_THAT(RChangeSkinBones::changeSkinBoneSet, testing::IsEmpty());
    // The Update before this came too early; 1100 ms takes the wait past its second, and the next
    // Update puts the actor in the set.
    Advance(1100ms);
    bones.Update();
    EXPECT_THAT(RChangeSkinBones::changeSkinBoneSet, testing::ElementsAre(&bones));
    // The set holds plain pointers, so the actor must be out of it before it is destroyed at the
    // end of the test.
    bones.OnDisable();
    EXPECT_THAT(RChangeSkinBones::changeSkinBoneSet, testing::IsEmpty());
}

TEST_F(UtilityTest, AnActorKeepsOnlyItsExposedBonesUntilAPartChangesToAnother) {
    using SkinType = RChangeSkinBone::SkinType;
    Start({});
    const Handle<GameObject> hero = GameObject::Create("Hero");
    const auto addBone = [](const Handle<GameObject>& parent, const char* name) {
        const Handle<GameObject> bone = GameObject::Create(name);
        bone->GetTransform()->SetParent(parent->GetTransform());
        return bone;
    };
    addBone(addBone(hero, "Hip"), "Leg");
    addBone(hero, "Head");
    // Leaves out the Transform of Hero itself, so the full skeleton of Hip, Leg and Head counts 3.
    const auto countBones = [&] { return hero->GetComponentsInChildren<Transform>().size() - 1; };

    // An optional lets the test destroy the actor while Hero lives on, to see what the destructor
    // does to the bones.
    std::optional<RChangeSkinBone> owned(std::in_place, hero, std::vector<std::string>{"Head"});
    RChangeSkinBone& bones = *owned;
    const auto wear = [&](SkinType part, int resId) {
        bones.OnChangeSkinStart(part, resId);
        bones.OnChangeSkinEnd(part);
    };
    // The order matters: once the wait is over, the actor's own Update enters it in the set, and
    // the shared Update then strips the actors in it.
    const auto settle = [&] {
        Advance(1100ms);
        bones.Update();
        RChangeSkinBones::Update();
    };
    for (const SkinType part : {SkinType::Body, SkinType::Face, SkinType::Hair}) {
        wear(part, 7);
    }
    settle();
    ASSERT_TRUE(bones.IsBoneBeOptimized());
    EXPECT_EQ(countBones(), 1u);
    EXPECT_THAT(RChangeSkinBones::changeSkinBoneSet, testing::IsEmpty());

    // The same resource again changes nothing. Another one, 8 for 7, brings the three bones back
    // and starts the wait anew.
    wear(SkinType::Face, 7);
    EXPECT_TRUE(bones.IsBoneBeOptimized());
    wear(SkinType::Face, 8);
    EXPECT_EQ(bones.GetState(), RChangeSkinBone::State::WaitOptimize);
    EXPECT_EQ(countBones(), 3u);
    EXPECT_EQ(bones.GetSkinResId(SkinType::Face), 8);
    settle();
    EXPECT_TRUE(bones.IsBoneBeOptimized());

    bones.DeoptimizeTransformHierarchy();
    EXPECT_EQ(bones.GetState(), RChangeSkinBone::State::None);
    EXPECT_TRUE(hero->GetTransform()->Find("Hip/Leg"));

    // After the explicit restore the state is None and no wait is running, so this call has to
    // start one before settle can strip again.
    bones.CheckNeedOptimize();
    settle();
    EXPECT_EQ(countBones(), 1u);
    // Destroying a stripped actor gives Hero its bones back.
    owned.reset();
    EXPECT_EQ(countBones(), 3u);
}

}  // namespace
}  // namespace Lightfoot
