/*
 * Plays animators, clip players and timelines from JSON views and checks what moves, which events
 * reach scripts and which assets stay loaded. Most tests open a view through Show or ShowWithRig,
 * which loads the "rig" bundle first, then advance time and read the result from the "Arm" node,
 * from Lua globals or from the reference counts of the asset pools. The pools and clip settings
 * are shared between views, so several tests destroy a view and check what is left. The last two
 * tests feed raw bytes to the reader of clip tables.
 */
#include "client/assets/requests/asset_load_pools.h"
#include "client/assets/typed/animation_pools.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/rgui/core/components/rgui_com_table.h"
#include "client/rgui/scene/animation/rgui_actor_anim_controller_settings.h"
#include "client/rgui/scene/animation/rgui_animation.h"
#include "client/rgui/scene/animation/rgui_animator.h"
#include "client/rgui/scene/animation/rgui_timeline.h"
#include "client/shell/logs/webgl_logs.h"
#include "tests/support/template_test.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;

/// Moves "Arm" from x = 0 to x = 10 in one second.
constexpr const char* kSwing = R"({"curves": [{"path": "Arm", "channel": "Position",
    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 0, 0]}]}]})";

// Rest is the state an animator starts in. Its clip loops every second and its event sits at the
// middle, so "step" fires at 0.5 s, 1.5 s and so on. The "full" folder holds the same swing under
// another bundle name, for tests that load or swap it in.
const SourceFiles kFiles = {
    {"rig/swing.anim", kSwing},
    {"rig/rest.anim", R"({"length": 1, "isLooping": true})"},
    {"full/swing.anim", kSwing},
    {"rig/hero.controller",
     R"({"parameters": [{"name": "speed", "type": "Float"}], "layers": [{"name": "Base", "states": [
        {"name": "Rest", "clip": {"$asset": "rig/rest.anim"}, "behaviours": [{"class": "AnimatorTimelineBehaviour",
            "timelineEvents": [{"normalizedTime": 0.5, "action": {"eventName": "step", "eventParam": "left"}}]}]},
        {"name": "Swing", "clip": {"$asset": "rig/swing.anim"}}]}]})"},
    {"film/bow.playable", R"({"tracks": [{"class": "AnimationTrack", "name": "Hero",
                                          "clips": [{"start": 0, "duration": 1}]}]})"},
};

constexpr std::string_view kHero = R"({"components": [
    {"class": "Animator", "controllerBundle": "rig", "controllerAsset": "hero.controller", "controllerID": 3},
    {"class": "PreserveAnimatorOnDisable"}]})";

class AnimationTest : public TemplateTest {
protected:
    // The bundle is loaded before the view opens, so its animators find their controller at once.
    // A failed ASSERT leaves this helper but not the test that called it.
    void ShowWithRig(std::string_view json) {
        SourceFiles files = kFiles;
        files["views/view.rgui"] = json;
        Start(files);
        ASSERT_TRUE(LoadBundle("rig"));
        Open("views/view.rgui");
    }

    Handle<Animator> GetAnimator() const { return Find<RGUIAnimator>("", ComType::Animator).GetAnimator(); }
    float GetArmX() const { return Find("Arm").transform->GetLocalPosition().x; }

    void DestroyNow(const RGUINode& node) {
        // The object does not vanish within this call; the two steps let the destruction and what
        // hangs on it finish before the caller checks.
        RGUIGameObjects::Destroy(node.GetGameObject());
        Step(2);
    }
};

TEST_F(AnimationTest, InstancesShareOneOverrideControllerUntilTheLastGoes) {
    ShowWithRig(kHero);
    // A reference to the node itself, not to the pointer: opening the view again makes `view`
    // point to the second instance, while this still names the first.
    const RGUINode& first = *view;
    const Handle<RuntimeAnimatorController> shared = GetAnimator()->GetRuntimeAnimatorController();
    ASSERT_TRUE(shared.As<AnimatorOverrideController>() && GetAnimator()->IsInitialized());
    Open("views/view.rgui");
    EXPECT_EQ(GetAnimator()->GetRuntimeAnimatorController(), shared);

    DestroyNow(first);
    // The handle does not keep the controller alive. It turns false once the controller is
    // destroyed, which must wait for the second instance to go.
    EXPECT_TRUE(shared);
    DestroyNow(*view);
    EXPECT_FALSE(shared);
}

TEST_F(AnimationTest, AHiddenAnimatorComesBackAsItWas) {
    ShowWithRig(kHero);
    GetAnimator()->SetFloat("speed", 0.5f);
    GetAnimator()->Play("Swing");
    Step();
    // Hiding an animator would normally put it back to its first state and default parameters.
    // PreserveAnimatorOnDisable in kHero prevents that, so Swing and 0.5 are still there.
    view->SetGoActive(false);
    view->SetGoActive(true);
    Step();
    EXPECT_EQ(GetAnimator()->GetFloat("speed"), 0.5f);
    EXPECT_TRUE(GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Swing"));
}

TEST_F(AnimationTest, ScriptsHearEventsAlsoBehindAListenerThatWasDisposedDuringTheCall) {
    ShowWithRig(kHero);
    // The first listener disposes the second while the event is being handed out. The second must
    // then stay silent, and those behind it must still be called. "Step" differs in case alone and
    // counts as another event.
    Run(R"(
        heard = ""
        local animator = view:GetComponent(Vellum.Animator)
        local second
        animator:ListenEvent("step", function() second:Dispose() end)
        second = animator:ListenEvent("step", function() error("disposed") end)
        animator:ListenEvent("Step", function() error("another name") end)
        animator:ListenEvent("step", function(param, state) heard = heard .. (state:IsName("Rest") and param) .. " " end)
        animator:WaitEvent("step", function() heard = heard .. "once " end)
        Vellum.Routine.Start(function() coroutine.yield(animator:WaitEvent("step")) heard = heard .. "woke " end))");
    Advance(300ms);
    EXPECT_EQ(Eval<std::string>("heard"), "");
    Advance(1500ms);
    // 1800 ms hold two events. The first reaches the steady listener, the one-time waiter and the
    // waiting routine; the second finds the steady one alone.
    EXPECT_EQ(Eval<std::string>("heard"), "left once woke left ");
}

TEST_F(AnimationTest, ScriptsSteerTheHandlesOfTheirListeners) {
    ShowWithRig(kHero);
    // `free` belongs to no list, so disposing it must do no harm. `once` is set up again with
    // another function and with true as its last argument, which makes it go after one call.
    // `steady` lacks that flag, so TryAutoDispose leaves it in place.
    Run(R"(
        heard = ""
        local animator = view:GetComponent(Vellum.Animator)
        free = RGUISignalHandle.GetHandle()
        free:Init(nil, function() error("in no list") end, true)
        free:Dispose()
        free:TryAutoDispose()
        once = animator:ListenEvent("step", function() error("replaced") end)
        once:Init(once, function(param) heard = heard .. "once " .. tostring(IsNil(once)) .. " " end, true)
        cleared = animator:ListenEvent("step", function() error("cleared") end)
        cleared:Clear()
        cleared:Dispose()
        local steady = animator:ListenEvent("step", function(param) heard = heard .. param .. " " end)
        steady:TryAutoDispose())");
    Advance(1800ms);
    EXPECT_EQ(Eval<std::string>("heard"), "once false left left ");
    Run("reused = RGUISignalHandle.GetHandle()");
    // `once` went by itself after its call and now reads as nil to scripts, whereas `free` and
    // `cleared`, which were disposed by hand, do not.
    EXPECT_TRUE(Eval<bool>("IsNil(once) and not IsNil(reused) and not IsNil(free) and not IsNil(cleared)"));
}

/// An animator on an object that no template made, with RGUI on or off.
class PlainAnimatorEventsTest : public ClientTest, public testing::WithParamInterface<bool> {
protected:
    // Set in the constructor, so the choice stands before StartClient runs.
    PlainAnimatorEventsTest() { usesRGUI = GetParam(); }
};

TEST_P(PlainAnimatorEventsTest, ReachScriptsOnlyWhileRGUIIsOff) {
    StartClient(kFiles);
    const BundlePtr rig = LoadBundle("rig");
    ASSERT_TRUE(rig);
    const Handle<GameObject> hero = GameObject::Create("Hero");
    hero->AddComponent<Animator>()->SetRuntimeAnimatorController(
        rig->LoadAsset<RuntimeAnimatorController>("hero.controller"));
    // Hands the object to Lua by calling a function that stores it in a global, as no view exists
    // to find it through.
    Eval<ScriptFunction>("function(object) hero = object end").Call<void>(hero);
    Run(R"(
        heard = ""
        local animator = hero:GetComponent(Vellum.Animator)
        listened = animator:ListenEvent("step", function(param) heard = heard .. param end) ~= nil)");
    // Long enough for the event at 0.5 s and too short for the one at 1.5 s, so "left" arrives
    // once.
    Advance(std::chrono::milliseconds(800));
    const bool isOff = !usesRGUI;
    EXPECT_EQ(Eval<bool>("listened"), isOff);
    EXPECT_EQ(Eval<std::string>("heard"), isOff ? "left" : "");
}

INSTANTIATE_TEST_SUITE_P(WithRGUIOnAndOff, PlainAnimatorEventsTest, testing::Bool());

TEST_F(AnimationTest, AClipPlayerStartsByItself) {
    ShowWithRig(R"({"components": [{"class": "Animation", "clipBundle": "rig", "clipAsset": "swing.anim"}],
                    "children": [{"name": "Arm"}]})");
    Advance(500ms);
    // Half a second into a swing of 10 units per second gives 5. The tolerance of 1 allows for a
    // start up to 100 ms late.
    EXPECT_NEAR(GetArmX(), 5.0f, 1.0f);
}

TEST_F(AnimationTest, AttachedClipsKeepTheirRenderersHiddenUntilTheyPlay) {
    Show(R"({"components": [{"class": "Animation"}, {"class": "AnimationAttach", "animations": [
                {"animation": "", "defaultName": {"$string": "go"}, "renderers": ["Arm"],
                 "clips": [{"clip": "full/swing.anim", "name": {"$string": "go"}}]}]}],
             "children": [{"name": "Arm", "components": [{"class": "MeshRenderer"}]}]})",
         kFiles);
    EXPECT_TRUE(Find("Arm").GetRenderer()->IsForceRenderingOff());
    // The clip comes from a bundle that has to load first. The arm moving is the sign that it
    // plays, and by then the renderer must be visible again.
    StepUntil([&] { return GetArmX() > 0.0f; });
    EXPECT_FALSE(Find("Arm").GetRenderer()->IsForceRenderingOff());
}

TEST_F(AnimationTest, AnAttachedTimelinePlaysItsClipsOnTheBoundNode) {
    Show(R"({"components": [{"class": "Animator"}, {"class": "PlayableDirector", "wrapMode": "Hold"},
                {"class": "TimelineAssetAttach", "timeline": "film/bow.playable", "bindings": [""],
                 "tracks": [{"clips": ["full/swing.anim"]}]}],
             "children": [{"name": "Arm"}]})",
         kFiles);
    // The empty binding names the view's root, and the clip finds "Arm" by its path from there.
    StepUntil([&] { return GetArmX() > 0.0f; });
    EXPECT_EQ(AnimationClipPools::pools.GetRefCount("full", "swing.anim"), 1);

    DestroyNow(*view);
    // The clip was held once for the timeline. Destroying the view must give back both this and
    // the request for the timeline itself.
    EXPECT_EQ(AnimationClipPools::pools.GetRefCount("full", "swing.anim"), 0);
    EXPECT_EQ(AssetLoadPools::GetAssetCount(), 0);
}

TEST_F(AnimationTest, ATimelineThatFailsIsAskedForAgainAndEachRequestIsGivenBack) {
    Show(R"({"components": [{"class": "PlayableDirector"},
                {"class": "TimelineAssetAttach", "timeline": "full/swing.anim", "tracks": [{"clips": ["full/swing.anim"]}]}]})",
         kFiles);
    // An animation clip is no timeline, so each load fails and is tried again. After ten steps a
    // single asset is still counted, which shows that repeated requests do not pile up.
    Step(10);
    EXPECT_EQ(AssetLoadPools::GetAssetCount(), 1);
    DestroyNow(*view);
    logs.TakeErrors();
    EXPECT_EQ(AssetLoadPools::GetAssetCount(), 0);
}

TEST_F(AnimationTest, ATimelineThatTheDatabaseLacksLoadsNoClips) {
    SourceFiles files = kFiles;
    files["lua/spare.lua"] = "return 1";
    Show(R"({"components": [{"class": "PlayableDirector"},
                {"class": "TimelineAssetAttach", "timeline": "lua/spare.lua", "tracks": [{"clips": ["full/swing.anim"]}]}]})",
         files);
    Step(5);
    logs.TakeErrors();
    // The track names a clip that does exist, but with no timeline to play it on, it must not be
    // requested.
    EXPECT_EQ(AnimationClipPools::pools.GetRefCount("full", "swing.anim"), 0);
    EXPECT_EQ(AssetLoadPools::GetAssetCount(), 0);
}

TEST_F(AnimationTest, AFullClipStandsInForItsSourceUntilTheLastActorLetsGo) {
    ShowWithRig(R"({"components": [
        {"class": "Animator", "controllerBundle": "rig", "controllerAsset": "hero.controller", "controllerID": 0},
        {"class": "ActorAnimController", "animator": "", "setting": [{"clipBundle": "rig", "clipAsset": "swing.anim",
            "overrideBundle": "full", "overrideAsset": "swing.anim", "length": 4}]}]})");
    const auto data = view->GetCom(ComType::Animator)->rguiData;
    const auto setting = RGUIActorAnimControllerSettings::GetSetting(*data, 0, *GetAnimator());
    const Handle<AnimationClip> source = setting->GetActiveClipInName("swing");
    const Handle<AnimationClip> rest = setting->sourceController->GetClip("rest");
    // The table's length of 4 is what counts here, although the swing itself lasts 1 second.
    EXPECT_EQ(setting->GetAnimationClipLength(source), 4.0f);

    // Stands for an actor that uses the setting, and is paired with the DecRef after the view is
    // gone.
    setting->IncRef();
    setting->TryActiveClip(rest);
    setting->TryActiveClip(source);
    // Until the full swing has loaded, the clip that was active before, here "rest", fills its
    // slot.
    EXPECT_EQ(setting->sourceController->GetClip("swing"), rest);
    // Loading is noticed only when the setting is asked to check, so the test polls it on each
    // step.
    StepUntil([&] {
        setting->TryUpdateCheckClipLoad();
        return setting->IsActiveClip(source);
    });
    const Handle<AnimationClip> full = setting->sourceController->GetClip("swing");
    EXPECT_TRUE(full != source && full != rest);

    // The controller goes first. The next actor must get the full clip all the same.
    DestroyNow(*view);
    setting->DecRef();
    Open("views/view.rgui");
    // The same data and id give back the same setting, with the full clip still in it. That is why
    // the swing needs no second wait after TryActiveClip.
    ASSERT_EQ(RGUIActorAnimControllerSettings::GetSetting(*data, 0, *GetAnimator()), setting);
    setting->IncRef();
    setting->TryActiveClip(source);
    EXPECT_EQ(setting->sourceController->GetClip("swing"), full);
}

TEST_F(AnimationTest, ASectionOfClipTablesMustEndWithItsLastTable) {
    Start({});
    struct Case {
        Bytes section;
        size_t settings;
        bool isReported;
    };
    // A section is a four-byte count, lowest byte first, then the tables; an empty table is a
    // single 0. In {1, 0, 0, 0, 0, 7} the 7 is left over, so the one table is kept but an error is
    // logged. A count that the bytes cannot satisfy, or one cut short, yields no table.
    const Case cases[] = {
        {{0, 0, 0, 0}, 0, false},      {{1, 0, 0, 0, 0}, 1, false},         {{2, 0, 0, 0, 0, 0}, 2, false},
        {{1, 0, 0, 0, 0, 7}, 1, true}, {{0xFF, 0xFF, 0xFF, 0xFF}, 0, true}, {{0, 0}, 0, true},
    };
    for (const Case& test : cases) {
        WebGLLogs::OnGameStop();
        RGUIActorAnimControllerSettingDataPool pool;
        pool.UnSerialize(test.section, 0, RGUIData());
        EXPECT_EQ(pool.controllerSettings.size(), test.settings) << test.section.size();
        EXPECT_EQ(logs.TakeErrors().size(), test.isReported ? 1u : 0u) << test.section.size();
    }
}

TEST_F(AnimationTest, ATruncatedSectionKeepsItsWholeTables) {
    Start({});
    // The count says three tables. The first is empty, the second has one item made of the 20 zero
    // bytes added below, and the third breaks off after 200, 0, 0.
    Bytes section{3, 0, 0, 0, 0, 1};
    section.resize(section.size() + 20);
    section.insert(section.end(), {200, 0, 0});
    RGUIActorAnimControllerSettingDataPool pool;
    pool.UnSerialize(section, 40, RGUIData());
    ASSERT_EQ(pool.controllerSettings.size(), 2u);
    EXPECT_EQ(pool.controllerSettings[1].overrideClipItems.size(), 1u);
    // The message names the offset of 40 passed in, the section's 6 + 20 + 3 = 29 bytes and the
    // promised count of 3, while the two whole tables are kept.
    EXPECT_THAT(logs.TakeErrors(), testing::ElementsAre(testing::HasSubstr("反序列化失败! 40, 29, 个数：3")));
}

}  // namespace
}  // namespace Lightfoot
