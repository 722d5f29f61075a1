#include <gmock/gmock.h>

#include "client/actors/animation/actor_anim_controller.h"
#include "client/actors/render/actor_render.h"
#include "client/assets/objects/game_objects.h"
#include "client/assets/typed/animation_pools.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/rgui/scene/animation/actor_anim_controller_setting.h"
#include "engine/animation/animator/animator_controller.h"
#include "engine/graphics/view/camera.h"

#include "engine/scene/game_object.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;

/// Moves "Arm" along x by ten units a second.
constexpr const char* kFullClip = R"({"isLooping": true, "curves": [{"path": "Arm", "channel": "Position",
    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 0, 0]}]}]})";

/// The stub holds one key, so that the arm stays where it is.
constexpr const char* kStubClip = R"({"length": 1, "isLooping": true, "curves": [{"path": "Arm", "channel": "Position",
    "keys": [{"time": 0, "value": [0, 0, 0]}]}]})";

const SourceFiles kFiles = {
    {"actors/idle.anim", kStubClip},
    {"actors/run.anim", kStubClip},
    {"actors/rest.anim", R"({"length": 1, "isLooping": true})"},
    {"full/idle.anim", kFullClip},
    {"full/run.anim", kFullClip},
    {"actors/hero.controller", R"({"parameters": [{"name": "speed", "type": "Float"}], "layers": [{"name": "Base",
        "states": [
            {"name": "Idle", "clip": {"$asset": "actors/idle.anim"},
             "behaviours": [{"class": "ActorAnimStateMachineBehaviour"}],
             "transitions": [{"to": "Run", "duration": 0.1,
                              "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.5}]}]},
            {"name": "Run", "clip": {"$asset": "actors/run.anim"},
             "behaviours": [{"class": "ActorAnimStateMachineBehaviour"}]},
            {"name": "Rest", "clip": {"$asset": "actors/rest.anim"}}]}]})"},
    {"actors/hero_override.asset",
     R"({"class": "AnimatorOverrideController", "controller": {"$asset": "actors/hero.controller"}})"},
    {"actors/hero_setting.asset", R"({"class": "ActorAnimControllerSetting",
        "sourceController": {"$asset": "actors/hero_override.asset"}, "overrideClipItems": [
            {"clip": {"$asset": "actors/idle.anim"}, "overrideBundleName": "full", "overrideAssetName": "idle.anim",
             "length": 4},
            {"clip": {"$asset": "actors/run.anim"}, "overrideBundleName": "full", "overrideAssetName": "run.anim",
             "length": 2}]})"},
    {"actors/hero.prefab", R"({"components": [
        {"class": "Animator", "controller": {"$asset": "actors/hero_override.asset"}},
        {"class": "ActorRender", "renderList": [{"renderer": {"$object": "Arm"}}]},
        {"class": "ActorAnimController", "animator": {"$object": ""}, "setting": {"$asset": "actors/hero_setting.asset"}}],
      "children": [{"name": "Arm", "components": [{"class": "MeshFilter"}, {"class": "MeshRenderer"}]}]})"},
    {"actors/culled.prefab", R"({"components": [
        {"class": "Animator", "controller": {"$asset": "actors/hero_override.asset"}, "cullingMode": "CullUpdateTransforms"},
        {"class": "ActorRender"},
        {"class": "ActorAnimController", "animator": {"$object": ""}, "setting": {"$asset": "actors/hero_setting.asset"}}]})"},
};

class ActorAnimControllerTest : public ClientTest {
protected:
    ActorAnimControllerTest() {
        usesRGUI = false;
        addsProjectContent = true;
    }

    void SetUp() override {
        ClientTest::SetUp();
        StartClient(kFiles);
        // Without a main camera the actors would not animate at all.
        camera = GameObject::Create("Camera");
        camera->AddComponent<Camera>();
        camera->SetTag("MainCamera");
    }

    std::vector<Handle<GameObject>> Create(int count, std::string_view asset = "hero.prefab") {
        std::vector<Handle<GameObject>> made;
        for (int index = 0; index < count; ++index) {
            GameObjects::Create(
                "actors", asset, false, [&](int, const Handle<GameObject>& object) { made.push_back(object); },
                LoadPriority::High);
        }
        StepUntil([&] { return CountOf(made) == count; });
        return made;
    }

    static Handle<Animator> AnimatorOf(const Handle<GameObject>& hero) { return hero->GetComponent<Animator>(); }
    static Handle<Renderer> ArmOf(const Handle<GameObject>& hero) {
        return hero->GetComponent<ActorRender>()->renderList.at(0).renderer;
    }
    static float ArmX(const Handle<GameObject>& hero) {
        return hero->GetTransform()->Find("Arm")->GetLocalPosition().x;
    }

    Handle<ActorAnimControllerSetting> GetSetting(const Handle<GameObject>& hero) {
        return hero->GetComponent<ActorAnimController>()->setting;
    }

    static int HoldersOf(std::string_view clip) { return AnimationClipPools::pools.GetRefCount("full", clip); }

    Handle<GameObject> camera;
};

TEST_F(ActorAnimControllerTest, ActorsStayHiddenUntilTheirClipHasComeAndShareOneLoadOfIt) {
    std::vector<Handle<GameObject>> crowd = Create(1);
    Step();
    EXPECT_TRUE(ArmOf(crowd[0])->IsForceRenderingOff());
    for (const Handle<GameObject>& hero : Create(49)) {
        crowd.push_back(hero);
    }
    const Handle<ActorAnimControllerSetting> setting = GetSetting(crowd[0]);
    StepUntil([&] { return setting->IsActiveClipsAllLoaded(); });
    Step();
    EXPECT_FALSE(ArmOf(crowd[49])->IsForceRenderingOff());
    EXPECT_EQ(HoldersOf("idle.anim"), 1);
    EXPECT_EQ(HoldersOf("run.anim"), 0);

    // Each enters the state as the others do, and none starts it again when the full clip comes.
    for (const Handle<GameObject>& hero : crowd) {
        AnimatorOf(hero)->SetFloat("speed", 1.0f);
    }
    Step(3, 100ms);
    StepUntil([&] { return setting->IsActiveClipsAllLoaded(); });
    Step(2, 100ms);
    EXPECT_EQ(HoldersOf("run.anim"), 1);
    for (const Handle<GameObject>& hero : crowd) {
        EXPECT_TRUE(AnimatorOf(hero)->GetCurrentAnimatorStateInfo(0).IsName("Run"));
        EXPECT_GT(AnimatorOf(hero)->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f);
    }
    EXPECT_GT(ArmX(crowd[7]), 0.0f);
}

TEST_F(ActorAnimControllerTest, APreActivationCallsBackOnceAlsoWhenAllHasCome) {
    const Handle<GameObject> hero = Create(1)[0];
    ActorRender& render = *hero->GetComponent<ActorRender>();
    int calls = 0;
    render.PreActiveAnimationClip("run,idle,", true, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_TRUE(ArmOf(hero)->IsForceRenderingOff());
    StepUntil([&] { return calls > 0; });
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ArmOf(hero)->IsForceRenderingOff());

    render.PreActiveAnimationClip("run", true, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    render.PreActiveAnimationClip("nothing", false, [&] { ++calls; });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(
        hero->GetComponent<ActorAnimController>()->GetAnimationClipLength(GetSetting(hero)->GetActiveClipInName("run")),
        2.0f);
}

TEST_F(ActorAnimControllerTest, ASecondPreActivationReplacesThePendingCallback) {
    const Handle<GameObject> hero = Create(1)[0];
    ActorRender& render = *hero->GetComponent<ActorRender>();
    std::vector<std::string> calls;
    render.PreActiveAnimationClip("run", false, [&] { calls.push_back("first"); });
    render.PreActiveAnimationClip("idle", true, [&] { calls.push_back("second"); });
    StepUntil([&] { return !calls.empty(); });
    EXPECT_TRUE(GetSetting(hero)->IsActiveClip(GetSetting(hero)->GetActiveClipInName("run")));
    Step(3);
    EXPECT_THAT(calls, testing::ElementsAre("second"));
}

TEST_F(ActorAnimControllerTest, TheCullingModeFollowsTheInterfaceTheMainCameraAndTheTemplate) {
    const Handle<GameObject> hero = Create(1, "culled.prefab")[0];
    ActorRender& render = *hero->GetComponent<ActorRender>();
    const auto modeAfterAFrame = [&] {
        Step();
        return AnimatorOf(hero)->cullingMode;
    };
    using enum AnimatorCullingMode;
    EXPECT_EQ(modeAfterAFrame(), CullUpdateTransforms);
    render.SetAnimatorIsAlwaysAnimate(true);
    EXPECT_EQ(modeAfterAFrame(), AlwaysAnimate);
    render.SetAnimatorIsAlwaysAnimate(false);
    EXPECT_EQ(modeAfterAFrame(), CullUpdateTransforms);

    // Without a main camera nothing outside the interface animates, not even what should always animate.
    Object::DestroyImmediate(camera);
    render.SetAnimatorIsAlwaysAnimate(true);
    EXPECT_EQ(modeAfterAFrame(), CullCompletely);
    render.SetAnimatorIsInUI(true);
    EXPECT_EQ(modeAfterAFrame(), AlwaysAnimate);
}

TEST_F(ActorAnimControllerTest, TheLastActorToLeaveALowDeviceGivesEveryFullClipBack) {
    WebGLMemory::SetMemoryCapacity(WebGLMemory::MemoryCapacity::Low);
    const std::vector<Handle<GameObject>> pair = Create(2);
    const Handle<ActorAnimControllerSetting> setting = GetSetting(pair[0]);
    StepUntil([&] { return setting->IsActiveClipsAllLoaded() && HoldersOf("idle.anim") == 1; });
    const Handle<AnimatorOverrideController> shared = setting->sourceController;
    EXPECT_NE(shared->GetClip("idle"), setting->overrideClipItems[0].clip);

    pair[0]->SetActive(false);
    EXPECT_EQ(HoldersOf("idle.anim"), 1);
    pair[1]->SetActive(false);
    EXPECT_EQ(HoldersOf("idle.anim"), 0);
    EXPECT_EQ(shared->GetClip("idle"), setting->overrideClipItems[0].clip);

    pair[1]->SetActive(true);
    StepUntil([&] { return HoldersOf("idle.anim") == 1; });
}

}  // namespace
}  // namespace Lightfoot
