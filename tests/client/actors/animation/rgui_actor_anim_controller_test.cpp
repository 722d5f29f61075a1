/*
 * Opens actors whose state machine refers to bare clips in the rig bundle and whose settings name
 * replacements with curves in the full bundle, then checks when those replacements are loaded and
 * released. The JSON in kFiles drives everything: the fixture loads the rig, OpenHero builds an
 * actor from the view, and the speed parameter picks the active state. The main measure is the
 * pool's holder count, which must be one for a whole crowd and zero once the crowd is gone.
 */
#include <gmock/gmock.h>

#include "client/actors/animation/rgui_actor_anim_controller.h"
#include "client/actors/render/rgui_actor_render.h"
#include "client/assets/typed/animation_pools.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/scene/animation/rgui_actor_anim_controller_settings.h"
#include "client/rgui/scene/animation/rgui_animator.h"
#include "engine/animation/animator/animator_controller.h"
#include "engine/graphics/renderers/renderer.h"
#include "tests/client/rgui/read_item.h"
#include "tests/support/template_test.h"

namespace Lightfoot {
namespace {

// Moves Arm from x 0 to 10 in one second. The rig clips declare a length but no curves, so a clip
// from this bundle is the one that can pose the arm.
constexpr const char* kFullClip = R"({"isLooping": true, "curves": [{"path": "Arm", "channel": "Position",
    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 0, 0]}]}]})";

// The order under "setting" matters: idle is entry 0 and run is entry 1, and the last check of the
// crowd test indexes that list.
const SourceFiles kFiles = {
    {"rig/idle.anim", R"({"length": 1, "isLooping": true})"},
    {"rig/run.anim", R"({"length": 1, "isLooping": true})"},
    {"full/idle.anim", kFullClip},
    {"full/run.anim", kFullClip},
    {"rig/hero.controller", R"({"parameters": [{"name": "speed", "type": "Float"}], "layers": [{"name": "Base",
        "states": [
            {"name": "Idle", "clip": {"$asset": "rig/idle.anim"},
             "behaviours": [{"class": "ActorAnimStateMachineBehaviour"}],
             "transitions": [{"to": "Run", "duration": 0.1,
                              "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.5}]}]},
            {"name": "Run", "clip": {"$asset": "rig/run.anim"},
             "behaviours": [{"class": "ActorAnimStateMachineBehaviour"}]}]}]})"},
    {"views/view.rgui", R"({"name": "Hero", "components": [
        {"class": "Animator", "controllerBundle": "rig", "controllerAsset": "hero.controller", "controllerID": 0},
        {"class": "ActorRender", "renderers": [{"renderer": "Arm"}]},
        {"class": "ActorAnimController", "animator": "", "setting": [
            {"clipBundle": "rig", "clipAsset": "idle.anim", "overrideBundle": "full", "overrideAsset": "idle.anim",
             "length": 4},
            {"clipBundle": "rig", "clipAsset": "run.anim", "overrideBundle": "full", "overrideAsset": "run.anim",
             "length": 2}]}],
      "children": [{"name": "Arm", "components": [{"class": "MeshRenderer"}]}]})"},
};

class RGUIActorAnimControllerTest : public TemplateTest {
protected:
    RGUIActorAnimControllerTest() { addsProjectContent = true; }

    void SetUp() override {
        TemplateTest::SetUp();
        WebGLMemory::SetMemoryCapacity(WebGLMemory::MemoryCapacity::Low);
        Start(kFiles);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without
        // the rig bundle.
        ASSERT_TRUE(LoadBundle("rig"));
        const Handle<GameObject> camera = GameObject::Create("Camera");
        camera->AddComponent<Camera>();
        camera->SetTag("MainCamera");
    }

    // The component sits on the root node of the view. Each call leaves view at the actor just
    // opened, which is why the crowd loop can collect view after every call.
    RGUIActorAnimController& OpenHero() {
        Open("views/view.rgui");
        return Find<RGUIActorAnimController>("", ComType::ActorAnimController);
    }

    Handle<Renderer> Arm() const { return Find("Arm").GetRenderer(); }
    // Looks under the full bundle, so the rig clip of the same name does not count here.
    static int HoldersOf(std::string_view clip) { return AnimationClipPools::pools.GetRefCount("full", clip); }
};

TEST(RGUIActorAnimControllerRecordTest, HoldsASignedLinkAndTheSettingsIndex) {
    // FF FF read as a signed 16-bit number is -1; 3 and 1, low byte first, give 3 + 1 * 256 = 259.
    const ActorAnimControllerItem item = ReadItem<ActorAnimControllerItem>({0xFF, 0xFF, 3, 1});
    EXPECT_EQ(item.animatorLinkId, -1);
    EXPECT_EQ(item.settingId, 259);
}

TEST_F(RGUIActorAnimControllerTest, ActorsOfOneFileShareTheirClipsAndTheLastToGoGivesThemBack) {
    std::vector<RGUINode*> crowd;
    for (int index = 0; index < 20; ++index) {
        OpenHero();
        crowd.push_back(view);
    }
    RGUIActorAnimController& first = *ComAs<RGUIActorAnimController>(crowd[0]->GetCom(ComType::ActorAnimController));
    Step();
    // One step after opening, the replacement clip is not in yet and the arm is kept from drawing;
    // it is released again once the active clips are loaded.
    EXPECT_TRUE(Arm()->IsForceRenderingOff());
    // Twenty actors play idle, yet the pool must report a single holder: the actors share one hold
    // instead of taking one each.
    StepUntil([&] { return first.IsActiveClipsAllLoaded() && HoldersOf("idle.anim") == 1; });
    Step();
    EXPECT_FALSE(Arm()->IsForceRenderingOff());

    for (RGUINode* hero : crowd) {
        // 1.0 exceeds the 0.5 threshold of the Idle to Run transition, so each actor now needs the
        // run clip.
        hero->GetGameObject()->GetComponent<Animator>()->SetFloat("speed", 1.0f);
    }
    Step(3);
    StepUntil([&] { return first.IsActiveClipsAllLoaded() && HoldersOf("run.anim") == 1; });

    int calls = 0;
    first.PreActiveClip("run", true, [&] { ++calls; });
    // No step lies between the call and this check, so for a clip that is already loaded the
    // callback has to run inside PreActiveClip.
    EXPECT_EQ(calls, 1);
    Run(R"(
        local controller = view:GetComponent(ActorAnimController)
        assert(controller:IsActiveClipsAllLoaded() and controller.setting ~= nil and controller.animator ~= nil)
        assert(controller:GetAnimationClipLength(nil) == 0))");

    for (RGUINode* hero : crowd) {
        RGUIGameObjects::Destroy(hero->GetGameObject());
    }
    // The counts are read after two steps, not directly after the destroy calls.
    Step(2);
    EXPECT_EQ(HoldersOf("idle.anim"), 0);
    EXPECT_EQ(HoldersOf("run.anim"), 0);

    RGUIActorAnimController& next = OpenHero();
    StepUntil([&] { return HoldersOf("idle.anim") == 1; });
    const Handle<Animator> animator = view->GetGameObject()->GetComponent<Animator>();
    const auto shared = animator->GetRuntimeAnimatorController().As<AnimatorOverrideController>();
    ASSERT_TRUE(shared);
    Step();
    // An actor opened after the crowd has gone must get its controller from the shared source, and
    // that source must again map idle to something other than the entry's bare clip.
    EXPECT_EQ(shared, next.setting->sourceController);
    EXPECT_NE(shared->GetClip("idle"), next.setting->overrideClipItems[0].clip) << "the full clip plays again";
}

}  // namespace
}  // namespace Lightfoot
