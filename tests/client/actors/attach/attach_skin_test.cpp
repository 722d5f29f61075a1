/*
 * Binds a sword's skinned mesh to a hero's skeleton by bone name and checks the result, including
 * bones that are empty, missing or named twice. The fixture builds both hierarchies before any
 * AttachSkin exists, because the component collects its bone table as it wakes on the hero.
 * AttachMesh then uses that table for the mesh's bones and for attach points below the sword's
 * bones, while the cutscene test lets enabling and disabling the hero do the same work.
 */
#include <gmock/gmock.h>

#include "client/actors/attach/attach_skin.h"
#include "client/actors/motion/rotation.h"
#include "client/assets/attach/game_object_attach.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "tests/support/engine_test.h"
#include "tests/support/log_capture.h"

namespace Lightfoot {
namespace {

class AttachSkinTest : public EngineTest {
protected:
    // With no parent the object stays at the root of the scene. The sword's "Spine" uses this,
    // which shows that bones are matched by name and not by place in the hierarchy.
    Handle<Transform> Add(std::string_view name, const Handle<Transform>& parent) {
        const Handle<GameObject> object = GameObject::Create(name);
        object->GetTransform()->SetParent(parent, false);
        return object->GetTransform();
    }

    /// A hero whose skeleton has a second "Hand" under the spine, and a sword with bones of its own.
    AttachSkinTest() {
        hips = Add("Hips", hero->GetTransform());
        // Added before the spine and its own "Hand" children, so this is the first of that name
        // and the one the table must keep.
        hand = Add("Hand", hips);
        spine = Add("Spine", hips);
        Add("Hand", spine);
        // A third "Hand", with a child. "Finger" is a unique name, yet it must not enter the
        // table, since it lies below a duplicate.
        Add("Finger", Add("Hand", spine));
        sword->AddComponent<SkinnedMeshRenderer>();
        // Each slot is a case: the first three have a counterpart on the hero, index 3 is empty,
        // and "Tail" is a name the hero lacks.
        swordBones = {Add("Hips", sword->GetTransform()),
                      Add("Hand", sword->GetTransform()),
                      Add("Spine", {}),
                      {},
                      Add("Tail", sword->GetTransform())};
        sword->GetComponent<SkinnedMeshRenderer>()->SetBones(swordBones);
    }

    Handle<GameObject> hero = GameObject::Create("Hero");
    Handle<Transform> hips;
    Handle<Transform> hand;
    Handle<Transform> spine;
    Handle<GameObject> sword = GameObject::Create("Sword");
    std::vector<Handle<Transform>> swordBones;
    LogCapture logs;
};

TEST_F(AttachSkinTest, TheBoneTableKeepsTheFirstOfANameAndLeavesOutWhatLiesUnderALaterOne) {
    // The table is read directly after AddComponent, with no step between, so it is filled while
    // the component is being added.
    const Handle<AttachSkin> skin = hero->AddComponent<AttachSkin>();
    EXPECT_EQ(skin->rootBone, hero->GetTransform());
    EXPECT_THAT(skin->boneDict,
                testing::UnorderedElementsAre(testing::Pair("Hero", hero->GetTransform()), testing::Pair("Hips", hips),
                                              testing::Pair("Hand", hand), testing::Pair("Spine", spine)));
}

TEST_F(AttachSkinTest, ASwordIsBoundToTheHerosBonesAndTellsOfMissingOnes) {
    sword->AddComponent<AttachSkinObject>();
    const Handle<AttachSkin> skin = hero->AddComponent<AttachSkin>();
    // Set before AttachMesh, which takes the head bone as the mesh's root bone here.
    skin->headBone = spine;
    skin->AttachMesh(sword);
    const Handle<SkinnedMeshRenderer> mesh = sword->GetComponent<SkinnedMeshRenderer>();
    // Slots keep their positions: the empty and the unknown bone become null instead of being
    // dropped, since a mesh's bone weights refer to bones by index.
    EXPECT_THAT(mesh->GetBones(), testing::ElementsAre(hips, hand, spine, nullptr, nullptr));
    EXPECT_EQ(mesh->GetRootBone(), spine);
    EXPECT_EQ(logs.Count("The skinned mesh missing a bone at index: 3"), 1);
    EXPECT_THAT(logs.TakeErrors(), testing::ElementsAre("Can not find the bone: Tail"));

    skin->SetRootBone(hand);
    // The mesh was attached earlier, so changing the root bone must reach meshes that are already
    // bound.
    EXPECT_EQ(mesh->GetRootBone(), hand);
    skin->ResetRootBone();
    // The reset goes to the component's rootBone, the hero itself, and not back to the head bone
    // used while attaching.
    EXPECT_EQ(mesh->GetRootBone(), hero->GetTransform());

    AttachSkin::ClearMeshes(sword);
    // Clearing gives the sword its own bones back, including the empty slot, and the empty root
    // bone it started with.
    EXPECT_EQ(mesh->GetBones(), swordBones);
    EXPECT_EQ(mesh->GetRootBone(), nullptr);
}

TEST_F(AttachSkinTest, AttachPointsFollowTheirBonesUntilOneNamesABoneTheHeroLacks) {
    const Handle<Transform> glow = Add("Glow", swordBones[1]);
    glow->GetGameObject()->AddComponent<GameObjectAttach>();
    const Handle<Transform> lost = Add("Lost", swordBones[4]);
    lost->GetGameObject()->AddComponent<GameObjectAttach>();
    // The hero does have a "Hand", but this point comes after the one below "Tail". The failed
    // name ends the pass, so it gets no AttachTransform.
    const Handle<Transform> after = Add("After", Add("Hand", sword->GetTransform()));
    after->GetGameObject()->AddComponent<GameObjectAttach>();
    hero->AddComponent<AttachSkin>()->AttachMesh(sword);

    EXPECT_EQ(glow->GetGameObject()->GetComponent<AttachTransform>()->target, hand);
    EXPECT_FALSE(after->GetGameObject()->GetComponent<AttachTransform>());
    EXPECT_THAT(logs.TakeErrors(), testing::Contains("Error bone name: Tail"));

    hand->SetPosition({0.0f, 3.0f, 0.0f});
    Step();
    // The glow has no offset from its bone, so after a step it stands exactly where the hero's
    // hand is.
    EXPECT_EQ(glow->GetPosition(), Vector3(0.0f, 3.0f, 0.0f));
}

TEST_F(AttachSkinTest, ACutsceneSkinBringsAFreshWeaponAtEachEnable) {
    // The hero is inactive while the fields are filled in, so that the first enable finds them
    // set.
    hero->SetActive(false);
    const Handle<AttachSkin> skin = hero->AddComponent<AttachSkin>();
    skin->isCG = true;
    skin->attachRootBone = spine;
    // Reduced to one bone the hero has, which keeps missing-bone messages out of this test.
    sword->GetComponent<SkinnedMeshRenderer>()->SetBones(std::vector<Handle<Transform>>{swordBones[1]});
    skin->attachPrefab = sword;
    hero->SetActive(true);
    const Handle<GameObject> first = skin->weapon;
    // The weapon is a copy; the sword handed in as the prefab is left alone.
    ASSERT_TRUE(first && first != sword);
    EXPECT_EQ(skin->attachObj, first);
    const Handle<SkinnedMeshRenderer> mesh = first->GetComponent<SkinnedMeshRenderer>();
    EXPECT_THAT(mesh->GetBones(), testing::ElementsAre(hand));
    EXPECT_EQ(mesh->GetRootBone(), spine);

    hero->SetActive(false);
    // Destruction takes effect with the step, after which the old handle tests false.
    Step();
    EXPECT_FALSE(first);
    hero->SetActive(true);
    EXPECT_TRUE(skin->weapon && skin->weapon != first);
}

}  // namespace
}  // namespace Lightfoot
