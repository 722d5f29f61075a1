/*
 * Checks the hero's body in three situations: bones stripped after a change of parts, afterimages
 * during a leap, and a template whose parts load on their own. Much of this happens over time, so
 * the tests wait for a condition where loading decides the moment and advance a fixed time where
 * the length itself is the rule. Movement is shown by taking a pose, stepping half a second and
 * expecting a different one.
 */
#include "client/actors/animation/rgui_actor_anim_controller.h"
#include "client/actors/ghosts/character_ghost.h"
#include "client/actors/render/actor_render.h"
#include "client/actors/render/rgui_actor_render.h"
#include "client/actors/skin/change_skin.h"
#include "client/assets/objects/game_objects.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/animation/skinning/stripped_skeleton.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/shading/material.h"
#include "engine/platform/stored_settings.h"
#include "engine/scene/game_object.h"
#include "tests/sample/sample_test.h"

namespace Lightfoot {
namespace {

constexpr auto kFrameTime = 50ms;

/// The hero in the village, dressed by the part templates.
class ActorPartsTest : public SampleTest {
protected:
    ActorPartsTest() : SampleTest({480, 270}) {
        BeginBoot();
        WaitFor("login");
    }

    /// The part templates hold their meshes and materials by id, so their bundle needs no other.
    Handle<ActorRender> LoadPart(std::string_view asset) {
        // The bundle is loaded at the first call and kept for the rest of the test. What is
        // returned belongs to a fresh copy of the template.
        if (!parts) {
            parts = LoadBundle("actors/parts");
        }
        const Handle<GameObject> part = Object::Instantiate(parts->LoadAsset<GameObject>(asset));
        return part->GetComponent<ActorRender>();
    }

    BundlePtr parts;
};

TEST_F(ActorPartsTest, ASecondAfterTheLastPartTheBonesAreStrippedButTheExposedOnesAndTheMeshStillAnimates) {
    LogIn();
    const Handle<GameObject> hero = GameObject::Find("Hero");
    ASSERT_TRUE(hero);
    const Handle<ChangeSkin> skin = hero->GetComponent<ChangeSkin>();
    const Handle<Transform> root = hero->GetTransform();
    // Optimizing is switched on before the parts change, so the wait for stripping can start from
    // the last part.
    skin->TryUseBoneOptimize();
    ChangeSkinBones::ChangeSkinAllPartAsync(skin, LoadPart("body_dyed.prefab"), LoadPart("face_dyed.prefab"),
                                            LoadPart("hair_dyed.prefab"), 2, 2, 2);
    // The hair reporting id 2, the one asked for above, marks the moment from which the second is
    // counted.
    StepUntil([&] { return skin->GetSkinBoneResId(SkinType::Hair) == 2; });
    // At 900 ms the bones must still be there, and at 1100 ms they must be gone, which brackets
    // the one second from both sides.
    Advance(900ms);
    EXPECT_FALSE(skin->IsBoneBeOptimized());
    Advance(200ms);
    ASSERT_TRUE(skin->IsBoneBeOptimized());
    const Handle<SkinnedMeshRenderer> body = root->Find("Body")->GetGameObject()->GetComponent<SkinnedMeshRenderer>();
    // The body may be hidden for a while after the stripping, so the test waits until it is drawn
    // again.
    StepUntil([&] { return !body->IsForceRenderingOff(); });
    EXPECT_FALSE(root->Find("Hips/ArmL"));
    EXPECT_FALSE(root->Find("Hips/LegR"));
    // The hands stay as transforms directly under the hips, although the arms are gone.
    ASSERT_TRUE(root->Find("Hips/HandL") && root->Find("Hips/HandR"));

    // The arms swing, so the hand that is left of them moves with the pose.
    const Handle<StrippedSkeleton> skeleton = hero->GetComponent<StrippedSkeleton>();
    ASSERT_TRUE(skeleton);
    // The arm has no transform any more, but the skeleton still knows it by its old path. A
    // negative index would mean that the bone is unknown.
    const int arm = skeleton->FindBone("Hips/ArmL");
    ASSERT_GE(arm, 0);
    // The matrix is copied out of the pointer, since the skeleton's own may change with the frames
    // that follow.
    const Matrix4x4 before = *skeleton->GetLocalToWorld(arm);
    const Vector3 handBefore = root->Find("Hips/HandL")->GetPosition();
    Step(10, kFrameTime);
    EXPECT_NE(*skeleton->GetLocalToWorld(arm), before);
    EXPECT_NE(root->Find("Hips/HandL")->GetPosition(), handBefore);
    EXPECT_FALSE(body->IsForceRenderingOff());
}

/// The hero in the village, entered without the login.
class VillageTest : public SampleTest {
protected:
    // The boot is left to EnterTheVillage, because the RGUI setting has to be stored before it.
    VillageTest() : SampleTest({480, 270}) {}

    void EnterTheVillage(bool withRGUI) {
        StoredSettings::SetInt("open_rgui", withRGUI ? 1 : 0);
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(Boot());
        // The game's scripts have come once the login shows.
        StepUntil([] { return GameObject::Find("GameRoot/UILayer/login") && !IsShown("LoadingView"); });
        // Entering by script skips the login. The place is set some time later, so the next line
        // waits for it.
        Run("require('game/world').Enter(require('game/places').Get(1), function() end)");
        StepUntil([&] { return Eval<bool>("require('game/world').place ~= nil"); });
        Settle();
    }

    /// The afterimages that show now.
    static int CountShownGhosts(const CharacterGhost& ghost) {
        // An item may be without an object, or hold one that is inactive. Neither counts as shown,
        // so the list can be longer than this number.
        return static_cast<int>(std::ranges::count_if(
            ghost.ghostList, [](const auto& item) { return item->gameObj && item->gameObj->IsActiveInHierarchy(); }));
    }
};

/// With RGUI on and off.
class LeapTest : public VillageTest, public testing::WithParamInterface<bool> {};

TEST_P(LeapTest, TheLeapLeavesAfterimagesThatFadeAndAreGoneWhenItEnds) {
    EnterTheVillage(GetParam());
    const Handle<CharacterGhost> ghost = GameObject::Find("Hero")->GetComponent<CharacterGhost>();
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->GetGhostBakeRenderer()->GetGameObject()->GetName(), "Body");
    // The key goes down in one frame and up in the next, so the game sees a press and a release.
    input.Add(KeyInput{KeyCode::Space, true}).NextFrame().Add(KeyInput{KeyCode::Space, false}).NextFrame();
    Play();
    // Four steps of 50 ms are 200 ms into the leap, when at least two afterimages must show at
    // once.
    Step(4, kFrameTime);
    EXPECT_GE(CountShownGhosts(*ghost), 2);
    ASSERT_FALSE(ghost->ghostList.empty());
    // The reference is used only before the next step, as later frames may change the list.
    const CharacterGhost::GhostItem& first = *ghost->ghostList.front();
    ASSERT_TRUE(first.material);
    // An alpha below 1 shows that the oldest image has begun to fade while it is still there.
    EXPECT_LT(first.material->GetFloat("_AlphaMultiplier"), 1.0f);
    EXPECT_TRUE(first.gameObj->GetComponent<MeshFilter>()->GetSharedMesh());
    // Another 600 ms bring the time to 800 ms since the script was played.
    Step(12, kFrameTime);
    EXPECT_EQ(CountShownGhosts(*ghost), 0);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutRGUI, LeapTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "RGUI" : "Engine"; });

TEST_F(VillageTest, TheHerosDataFileTemplateShowsAllItsPartsAtOnceAndPlaysTheFullClips) {
    EnterTheVillage(true);
    Handle<GameObject> hero;
    // The object arrives through the callback, perhaps frames later, so the test steps until the
    // handle is set.
    GameObjects::Create(
        "actors/hero", "hero.prefab", false, [&](int, const Handle<GameObject>& object) { hero = object; },
        LoadPriority::High);
    StepUntil([&] { return static_cast<bool>(hero); });
    const RGUINode& node = *RGUINodeTree::GetNodeInGo(hero);
    auto& render = *ComAs<RGUIActorRender>(node.GetCom(ComType::ActorRender));
    auto& controller = *ComAs<RGUIActorAnimController>(node.GetCom(ComType::ActorAnimController));
    const std::vector<Handle<SkinnedMeshRenderer>> parts = render.GetSkinnedMeshRenderers();
    ASSERT_EQ(parts.size(), 3u);
    // A part counts when it has a mesh and is not held back from rendering. A loaded but hidden
    // part is therefore left out.
    const auto shown = [&] {
        return static_cast<int>(std::ranges::count_if(parts, [](const Handle<SkinnedMeshRenderer>& part) {
            return part->GetSharedMesh() && !part->IsForceRenderingOff();
        }));
    };
    // The wait ends in the first frame that shows any part. A count of 1 or 2 there would mean
    // that the hero is put together before the player's eyes.
    StepUntil([&] { return shown() > 0; });
    EXPECT_EQ(shown(), 3);
    StepUntil([&] { return controller.IsActiveClipsAllLoaded(); });
    // The full idle swings the arms, which the stub of one key does not.
    const Handle<Transform> arm = hero->GetTransform()->Find("Hips/ArmL");
    const Quaternion before = arm->GetLocalRotation();
    Step(10, kFrameTime);
    EXPECT_NE(arm->GetLocalRotation(), before);
}

}  // namespace
}  // namespace Lightfoot
