/*
 * Builds actors and clothing parts from bare transforms and skinned renderers, then checks what a
 * change of skin does to the actor's meshes and bones. A change maps the part's bones to the
 * actor's skeleton by name, and can be made at once or through a queue shared by all actors. Once
 * body, face and hair have been set, an actor that asked for it has its bones stripped after a
 * delay, and a later change restores them. The last tests cover the matching of pooled actors and
 * the byte layout of the record.
 */
#include <gmock/gmock.h>

#include "client/actors/render/actor_render.h"
#include "client/actors/skin/change_skin.h"
#include "client/actors/skin/rgui_change_skin.h"
#include "client/loading/tables/string_pool.h"
#include "client/render/effects/srp_effect.h"
#include "client/shell/system_infos.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/animation/skinning/stripped_skeleton.h"
#include "engine/graphics/resources/mesh.h"
#include "tests/client/rgui/read_item.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using namespace std::string_view_literals;

/// Actors and parts made in code, outside asset-bundle mode, so that a part hands over its own mesh.
class ChangeSkinTest : public ClientTest {
protected:
    ChangeSkinTest() { usesRGUI = false; }

    void SetUp() override {
        StartClient();
        // This setting is global and outlives the test, so TearDown has to set it back for the
        // tests that follow.
        SystemInfos::SetIsAssetBundle(false);
    }

    void TearDown() override {
        SystemInfos::SetIsAssetBundle(true);
        ClientTest::TearDown();
    }

    static Handle<Transform> Add(std::string_view name, const Handle<Transform>& parent) {
        const Handle<Transform> transform = GameObject::Create(name)->GetTransform();
        // The parent is set without keeping the world position, so the local values stay as they
        // were created.
        transform->SetParent(parent, false);
        return transform;
    }

    /// An actor whose skeleton has a "Hand" in two branches, and a bone named as the actor itself.
    Handle<ChangeSkin> MakeActor(std::string_view name) {
        const Handle<GameObject> root = GameObject::Create(name);
        // Hips holds, in this order, Arm with a Hand below it, a second Hand and a bone with the
        // actor's name. The order matters: the Hand under Arm is the first one met on a walk down
        // the tree.
        const Handle<Transform> hips = Add("Hips", root->GetTransform());
        Add("Hand", Add("Arm", hips));
        Add("Hand", hips);
        Add(name, hips);
        // The three renderers carry the actor's name as a prefix, such as HeroBody, and exist
        // before the component is added.
        for (const std::string_view part : {"Body", "Face", "Hair"}) {
            Add(Format("{0}{1}", name, part), root->GetTransform())
                ->GetGameObject()
                ->AddComponent<SkinnedMeshRenderer>();
        }
        return root->AddComponent<ChangeSkin>();
    }

    /// A part whose skin lists the bones by name, the first ones given and the rest made up.
    Handle<ActorRender> MakePart(std::string_view name, std::vector<std::string> boneNames, size_t count) {
        const Handle<GameObject> root = GameObject::Create(name);
        const Handle<SkinnedMeshRenderer> skin = root->AddComponent<SkinnedMeshRenderer>();
        std::vector<Handle<Transform>> bones;
        for (size_t index = 0; index < count; ++index) {
            bones.push_back(
                Add(index < boneNames.size() ? boneNames[index] : Format("Extra{0}", index), root->GetTransform()));
        }
        skin->SetBones(bones);
        // Every part gets a mesh of its own, so comparing meshes tells which part an actor is
        // wearing.
        skin->SetSharedMesh(Object::Create<Mesh>());
        return root->AddComponent<ActorRender>();
    }

    static Handle<SkinnedMeshRenderer> Skin(const Handle<ChangeSkin>& actor, SkinType type) {
        return actor->GetSkinDic()[ToUnderlying(type)];
    }
};

TEST_F(ChangeSkinTest, APartTakesTheActorsBonesByNameTheFirstOfTwoAndNeverTheOneNamedAsTheActor) {
    const Handle<ChangeSkin> actor = MakeActor("Hero");
    // The part has 40 bones: the four named here, then Extra4 to Extra39, which the actor's
    // skeleton does not have.
    const Handle<ActorRender> part = MakePart("Robe(Clone)", {"Hand", "Hero", "Hips", "Tail"}, 40);
    actor->ChangeBody(part, 4);
    const std::vector<Handle<Transform>> bones = Skin(actor, SkinType::Body)->GetBones();
    // The bone list is padded to 100 entries for a part of 40. It is a lower bound and not a
    // limit, as the part with 150 bones below gets all 150.
    ASSERT_EQ(bones.size(), 100u);
    EXPECT_EQ(bones[0], actor->GetTransform()->Find("Hips/Arm/Hand"));
    // The skeleton does have a bone called Hero, but the actor's own name is left out of the
    // matching, so the slot stays empty.
    EXPECT_FALSE(bones[1]);
    EXPECT_EQ(bones[2], actor->GetTransform()->Find("Hips"));
    // Index 3 is Tail, which the actor lacks. After it come the made-up bones up to index 39 and
    // the padding up to 99.
    EXPECT_TRUE(std::all_of(bones.begin() + 3, bones.end(), [](const auto& bone) { return !bone; }));
    EXPECT_EQ(Skin(actor, SkinType::Body)->GetSharedMesh(),
              part->GetGameObject()->GetComponent<SkinnedMeshRenderer>()->GetSharedMesh());

    const Handle<ActorRender> big = MakePart("Armour", {"Hips"}, 150);
    actor->ChangeHair(big, 2);
    EXPECT_EQ(Skin(actor, SkinType::Hair)->GetBones().size(), 150u);
}

TEST_F(ChangeSkinTest, WithoutATrackerIdZeroChangesNothingAndAnyOtherChangesEveryTime) {
    const Handle<ChangeSkin> actor = MakeActor("Hero");
    const Handle<ActorRender> part = MakePart("Robe", {"Hips"}, 1);
    const Handle<SkinnedMeshRenderer> body = Skin(actor, SkinType::Body);
    actor->ChangeBody(part, 0);
    EXPECT_FALSE(body->GetSharedMesh());
    actor->ChangeBody(part, 5);
    EXPECT_TRUE(body->GetSharedMesh());
    // Taking the mesh away makes the next change visible: the same id 5 has to put it back and is
    // not skipped as already worn.
    body->SetSharedMesh({});
    actor->ChangeBody(part, 5);
    EXPECT_TRUE(body->GetSharedMesh());
}

TEST_F(ChangeSkinTest, QueuedChangesLandOneAFrameInRequestOrderAndTheLatestRequestWins) {
    const std::array actors{MakeActor("A"), MakeActor("B"), MakeActor("C")};
    const Handle<ActorRender> first = MakePart("Robe", {"Hips"}, 1);
    const Handle<ActorRender> second = MakePart("Cloak", {"Hips"}, 1);
    for (const Handle<ChangeSkin>& actor : actors) {
        ChangeSkinBones::ChangeSkinAllPartAsync(actor, first, first, first, 1, 1, 1);
    }
    // A second request for a waiting actor replaces the parts but keeps its place, so A stays
    // first and gets the cloak.
    ChangeSkinBones::ChangeSkinAllPartAsync(actors[0], second, second, second, 2, 2, 2);
    // Cancelling gives up the place. The new request for B joins at the end, and the order becomes
    // A, C, B.
    ChangeSkinBones::CancelChangeSkinAllPart(actors[1]);
    ChangeSkinBones::ChangeSkinAllPartAsync(actors[1], first, first, first, 3, 3, 3);
    const Handle<Mesh> cloakMesh = second->GetGameObject()->GetComponent<SkinnedMeshRenderer>()->GetSharedMesh();

    // One mark for each actor in the order A, B, C. The three frames therefore read "x..", then
    // "x.x" for C, then "xxx" for B.
    const auto changed = [&] {
        std::string marks;
        for (const Handle<ChangeSkin>& actor : actors) {
            marks += Skin(actor, SkinType::Hair)->GetSharedMesh() ? "x" : ".";
        }
        return marks;
    };
    Step();
    EXPECT_EQ(changed(), "x..");
    EXPECT_EQ(Skin(actors[0], SkinType::Face)->GetSharedMesh(), cloakMesh);
    Step();
    EXPECT_EQ(changed(), "x.x");
    Step();
    EXPECT_EQ(changed(), "xxx");

    // An actor destroyed while it waits is skipped and forgotten.
    ChangeSkinBones::ChangeSkinAllPartAsync(actors[2], second, second, second, 5, 5, 5);
    // The request is still queued at this point, so the queue meets an actor that no longer
    // exists.
    Object::Destroy(actors[2]->GetGameObject());
    Step(2);
    EXPECT_FALSE(ChangeSkinBones::HasPendingChanges());
}

TEST_F(ChangeSkinTest, BonesAreStrippedASecondAfterTheLastPartAndComeBackAtAChangeWhileEffectsStay) {
    const Handle<ChangeSkin> actor = MakeActor("Hero");
    const Handle<Transform> spark = Add("Spark", actor->GetTransform()->Find("Hips/Arm"));
    // The effect hangs below Arm, a bone that is not exposed, so it would go with the bones if it
    // were not spared.
    spark->GetGameObject()->AddComponent<SRPEffect>();
    actor->exposedTransformStrIds = {StringPool::LuaStringToId("Hand")};
    // Asking for the optimization does not strip anything yet. The delay starts after the parts
    // are in.
    actor->TryUseBoneOptimize();
    const Handle<ActorRender> part = MakePart("Robe", {"Hips", "Hand"}, 2);
    actor->ChangeBody(part, 1);
    actor->ChangeFace(part, 1);
    actor->ChangeHair(part, 1);
    Advance(900ms);
    // At 900 ms the second is not over. The next 200 ms bring it to 1100 ms.
    EXPECT_FALSE(actor->IsBoneBeOptimized());
    Advance(200ms);
    EXPECT_TRUE(actor->IsBoneBeOptimized());
    EXPECT_TRUE(spark);
    EXPECT_TRUE(actor->GetGameObject()->GetComponent<StrippedSkeleton>());

    actor->ChangeFace(part, 2);
    // The bones are back as soon as the call returns, since the new part has to be matched against
    // them.
    EXPECT_FALSE(actor->IsBoneBeOptimized());
    EXPECT_TRUE(actor->GetTransform()->Find("Hips/Arm"));
}

TEST_F(ChangeSkinTest, APooledStrippedActorGoesOnlyToARequestForItsOwnParts) {
    const Handle<ChangeSkin> actor = MakeActor("Hero");
    actor->exposedTransformStrIds = {StringPool::LuaStringToId("Hand")};
    actor->TryUseBoneOptimize();
    const Handle<ActorRender> part = MakePart("Robe", {"Hips"}, 1);
    actor->ChangeBody(part, 3);
    actor->ChangeFace(part, 7);
    actor->ChangeHair(part, 9);
    Advance(1100ms);
    ASSERT_TRUE(actor->IsBoneBeOptimized());

    using Requester = ChangeSkinBones::ChangeSkinBoneObjRequester;
    Requester pooled;
    // The pooled requester takes its ids from what the actor wears, here 3, 7 and 9. It is not
    // told them separately.
    pooled.OnCreate(actor->GetGameObject());
    Requester same;
    same.bodyResId = 3;
    same.faceResId = 7;
    same.hairResId = 9;
    Requester other = same;
    // One differing id is enough for a refusal. A stripped actor has no full skeleton at hand to
    // take another part.
    other.hairResId = 8;
    EXPECT_TRUE(pooled.IsCanGetInObjPool(&same));
    EXPECT_FALSE(pooled.IsCanGetInObjPool(&other));
    EXPECT_FALSE(pooled.IsCanGetInObjPool(nullptr));
    same.OnGetInPool(&pooled);
    // Taking the object from the pool also hands its component over to the new requester.
    EXPECT_EQ(same.changeSkin, actor);
}

TEST(ChangeSkinRecordTest, ExposedNamesThenBonesBehindTheirCounts) {
    // The suffix keeps the length of the literal, as a plain C string would end at the first zero
    // byte. The bytes are a one-byte count of 1, the four-byte id 9, a two-byte count of 2, and
    // the two-byte bones 4 and 5.
    const auto item = ReadItem<RGUIChangeSkinItem>(ToBytes("\x01\x09\x00\x00\x00\x02\x00\x04\x00\x05\x00"sv));
    EXPECT_THAT(item.exposedTransformStrIds, testing::ElementsAre(9));
    EXPECT_THAT(item.bonesID, testing::ElementsAre(4, 5));
}

}  // namespace
}  // namespace Lightfoot
