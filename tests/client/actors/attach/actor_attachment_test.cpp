/*
 * Places riders on mounts and glues objects to transforms, first with engine components and then
 * with their counterparts built from view templates and driven by Lua. The tests share one
 * pattern: attach, move the mount, run a step, and compare world positions, because following
 * happens during the step and must already include that frame's movement. The remaining tests
 * cover avatar offsets, avatars without an animator, and the byte layout of the attachment
 * records.
 */
#include <gmock/gmock.h>

#include "client/actors/attach/actor_attachment.h"
#include "client/actors/attach/rgui_actor_attachment.h"
#include "engine/scene/game_object.h"
#include "tests/client/rgui/read_item.h"
#include "tests/support/engine_test.h"
#include "tests/support/template_test.h"

namespace Lightfoot {
namespace {

using namespace std::string_view_literals;

// Tolerance for positions that come out of offset, rotation and scale arithmetic. Values that are
// assigned directly are compared exactly instead.
constexpr float kNear = 1e-4f;

class RideTest : public EngineTest {
protected:
    // The parent is set without keeping the world pose and the local position is written
    // afterwards, so position is relative to the parent, or to the world when no parent is given.
    Handle<Transform> Place(std::string_view name, const Vector3& position, const Handle<Transform>& parent = {}) {
        const Handle<Transform> transform = GameObject::Create(name)->GetTransform();
        transform->SetParent(parent, false);
        transform->SetLocalPosition(position);
        return transform;
    }

    /// A rider whose ninth attach point, its seat, lies half a unit below it.
    RideTest() {
        // Nine points are needed because the seat is read at index 8. They all share one position,
        // so the index matters for its existence and not for its place.
        for (int index = 0; index < 9; ++index) {
            rider->ride.attachPoints.push_back(Place("Point", {0.0f, -0.5f, 0.0f}, rider->GetTransform()));
        }
    }

    // Member initializers run before the constructor body, which already parents the attach points
    // to this rider.
    Handle<ActorAttachment> rider = Place("Rider", {})->GetGameObject()->AddComponent<ActorAttachment>();
    Handle<Transform> horse = Place("Horse", {5.0f, 0.0f, 0.0f});
};

TEST_F(RideTest, ARiderKeepsItsSeatOnTheMountInTheFrameTheMountMoves) {
    Step();
    // The offset is the way from the seat back to the rider: 0 - (-0.5) = 0.5 upwards.
    EXPECT_EQ(rider->ride.offSet, Vector3(0.0f, 0.5f, 0.0f));
    // Index 9 is one past the last point and -1 lies before the first; both fall back to the
    // rider's own transform instead of failing.
    EXPECT_EQ(rider->GetAttachPoint(9), rider->GetTransform());
    EXPECT_EQ(rider->GetAttachPoint(-1), rider->GetTransform());

    rider->AddMount(horse->GetGameObject(), false, "Saddle");
    EXPECT_EQ(rider->GetMount(), horse->GetGameObject());
    // Moved after mounting and before the step. With the seat at (7, 1, 0), the rider itself ends
    // half a unit higher, at (7, 1.5, 0).
    horse->SetPosition({7.0f, 1.0f, 0.0f});
    Step();
    EXPECT_LT(Vector3::Distance(rider->ride.attachPoints[8]->GetPosition(), horse->GetPosition()), kNear);

    // A fight mount puts the rider itself on the seat.
    rider->AddFightMount(horse->GetGameObject(), true, "Saddle");
    Step();
    EXPECT_LT(Vector3::Distance(rider->GetTransform()->GetPosition(), horse->GetPosition()), kNear);

    rider->RemoveMount();
    // Removing the mount resets the local position at once, without a step. The later move of the
    // horse proves that the link is gone as well.
    EXPECT_EQ(rider->GetTransform()->GetLocalPosition(), Vector3());
    horse->SetPosition({9.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(rider->GetTransform()->GetPosition(), Vector3());
}

// The jump takes precedence over following for a single step: the rider lies at targetPos and
// jumpState is back to 0. The next step puts the seat on the horse again, so the mount survives
// the jump.
TEST_F(RideTest, AJumpActsForOneLateUpdateInWhichTheRiderDoesNotFollow) {
    Step();
    rider->AddMount(horse->GetGameObject(), false, "Saddle");
    rider->JumpUp(3);
    Step();
    EXPECT_EQ(rider->GetTransform()->GetLocalPosition(), rider->ride.targetPos);
    EXPECT_EQ(rider->ride.jumpState, 0);
    Step();
    EXPECT_LT(Vector3::Distance(rider->ride.attachPoints[8]->GetPosition(), horse->GetPosition()), kNear);
}

TEST_F(RideTest, AnAttachedObjectTakesItsProfessionsOffsetScaledByWhatItFollows) {
    const Handle<AttachObject> wing = Place("Wing", {})->GetGameObject()->AddComponent<AttachObject>();
    // Two entries for the same Prof: the first one, with x = 1, must win over the one with x = 9.
    wing->offset.physiqueConfig = {{.Prof = 2, .Position = {1.0f, 0.0f, 0.0f}, .Scale = Vector3::kOne},
                                   {.Prof = 2, .Position = {9.0f, 0.0f, 0.0f}, .Scale = Vector3::kOne}};
    // No entry has Prof 7, so the offset stays zero and the call is harmless.
    wing->SetTransform(7);
    EXPECT_EQ(wing->offset.localPosition, Vector3());
    EXPECT_FALSE(wing->CheckHasProf(7));
    wing->SetTransform(2);
    EXPECT_EQ(wing->offset.localPosition, Vector3(1.0f, 0.0f, 0.0f));

    horse->SetLocalScale(Vector3::kOne * 2.0f);
    horse->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    wing->SetAttached(horse);
    Step();
    // The offset (1, 0, 0) doubles to (2, 0, 0) with the horse's scale, turns to (0, 0, -2) with
    // its yaw of 90 degrees, and is added to the horse at (5, 0, 0).
    EXPECT_LT(Vector3::Distance(wing->GetTransform()->GetPosition(), {5.0f, 0.0f, -2.0f}), kNear);
    wing->CleanAttached();
    horse->SetPosition({});
    Step();
    // The wing keeps its last place when released; it neither follows the horse to the origin nor
    // jumps back to where it was before.
    EXPECT_LT(Vector3::Distance(wing->GetTransform()->GetPosition(), {5.0f, 0.0f, -2.0f}), kNear);
}

using RGUIRideTest = TemplateTest;

TEST_F(RGUIRideTest, ScriptsSeatANodeRiderOnAMountAndGlueAnObjectToIt) {
    // Attach points are paths from the root of the view. The first eight share a placeholder node,
    // so that the ninth, index 8, is the seat one unit below the rider.
    Show(R"({"children": [
        {"name": "Rider", "components": [{"class": "ActorAttachment", "prof": 3,
            "attachPoints": ["Rider/P", "Rider/P", "Rider/P", "Rider/P", "Rider/P", "Rider/P", "Rider/P", "Rider/P",
                             "Rider/Seat"]}],
         "children": [{"name": "P"}, {"name": "Seat", "components": [
            {"class": "Transform", "localPosition": [0, -1, 0]}]}]},
        {"name": "Horse", "components": [{"class": "Transform", "localPosition": [4, 0, 0]}]},
        {"name": "Cape", "components": [{"class": "AttachObject", "physiqueConfig": [
            {"Prof": 3, "Position": [0, 0, 1], "Rotation": [0, 0, 0], "Scale": [1, 1, 1]}]}]}]})");
    // Lua uses the same zero-based indices as C++: 8 is the seat and 9 falls back to the rider.
    // SetTransform(3) comes before SetAttached so that the cape has its offset when it starts to
    // follow.
    Run(R"(local rider = view.transform:Find("Rider"):GetComponent(ActorAttachment)
           local horse = view.transform:Find("Horse")
           assert(rider.Prof == 3 and rider:GetAttachPoint(8).name == "Seat" and rider:GetAttachPoint(9).name == "Rider")
           rider:AddMount(horse.gameObject, false, "Saddle")
           local cape = view.transform:Find("Cape"):GetComponent(AttachObject)
           assert(cape:CheckHasProf(3) and not cape:CheckHasProf(4))
           cape:SetTransform(3)
           cape:SetAttached(horse))");
    Find("Horse").transform->SetPosition(Find("Horse").transform->GetPosition() + Vector3(0.0f, 2.0f, 0.0f));
    Step();
    EXPECT_LT(Vector3::Distance(Find("Rider/Seat").transform->GetPosition(), Find("Horse").transform->GetPosition()),
              kNear);
    EXPECT_LT(Vector3::Distance(Find("Cape").transform->GetPosition(),
                                Find("Horse").transform->GetPosition() + Vector3(0.0f, 0.0f, 1.0f)),
              kNear);
}

TEST_F(RGUIRideTest, AnAvatarOffsetAppliesOnceAndThenOnlyForWhatChanged) {
    Show(R"({"children": [{"name": "Body", "components": [
        {"class": "AvatarOffset", "localPosition": [0, 1, 0], "localRotation": [0, 0, 0, 1], "localScale": [2, 2, 2]}]}]})");
    Transform& body = *Find("Body").transform;
    // Several steps, because an offset added on each one would show: the height would reach 3 and
    // the scale 8 instead of 1 and 2.
    Step(3);
    EXPECT_LT(Vector3::Distance(body.GetLocalPosition(), {0.0f, 1.0f, 0.0f}), kNear);
    EXPECT_LT(Vector3::Distance(body.GetLocalScale(), {2.0f, 2.0f, 2.0f}), kNear);

    // As an animation that writes only the position: the translation alone is added.
    body.SetLocalPosition({3.0f, 0.0f, 0.0f});
    Step();
    EXPECT_LT(Vector3::Distance(body.GetLocalPosition(), {3.0f, 1.0f, 0.0f}), kNear);
    EXPECT_LT(Vector3::Distance(body.GetLocalScale(), {2.0f, 2.0f, 2.0f}), kNear);
}

TEST_F(RGUIRideTest, AnAvatarWithoutAnAnimatorIsNeverAskedFor) {
    Show(R"({"children": [{"name": "Plain"}, {"name": "Skin", "components": [{"class": "AvatarAttach",
        "avatars": [{"animator": "Plain", "avatarBundle": "avatars", "avatarAsset": "hero.asset"}]}]}]})");
    Step(3);
    const auto& attach = Find<RGUIAvatarAttach>("Skin", ComType::AvatarAttach);
    // Fatal, because the next line indexes the list.
    ASSERT_EQ(attach.loadedAvatarAssets.size(), 1u);
    // "Plain" has no Animator that could take the avatar, so the entry is settled as needing no
    // load while its asset name stays readable.
    EXPECT_EQ(attach.loadedAvatarAssets[0].loadState, RGUIAvatarAttach::LoadState::UnNeedLoad);
    EXPECT_EQ(attach.avatars[0].avatarAsset, "hero.asset");
}

TEST(AttachmentRecordTest, AttachPointsAndPhysiquesLieBehindByteCounts) {
    // The sv suffix keeps the zero bytes inside the literal; a plain C string would end at the
    // first one. The record reads as prof 3, a count byte of 2, then the 16-bit ids 5 and 7.
    const auto points = ReadItem<ActorAttachmentItem>(ToBytes("\x03\x00\x02\x05\x00\x07\x00"sv));
    EXPECT_EQ(points.prof, 3);
    EXPECT_THAT(points.attachPointIDs, testing::ElementsAre(5, 7));

    RGUIValuePools pools;
    pools.float3Pool = {{1.0f, 2.0f, 3.0f}, {0.0f, 90.0f, 0.0f}};
    // After the count byte of 1 and prof 4 come indices into float3Pool, not coordinates: the 1
    // selects the second vector for the rotation, and the 0 behind it the first vector for the
    // scale.
    const auto physique = ReadItem<AttachObjectItem>(ToBytes("\x01\x04\x00\x00\x00\x01\x00\x00\x00"sv), pools);
    ASSERT_EQ(physique.physiqueConfig.size(), 1u);
    EXPECT_EQ(physique.physiqueConfig[0].prof, 4);
    EXPECT_EQ(physique.physiqueConfig[0].rotation, Vector3(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(physique.physiqueConfig[0].scale, Vector3(1.0f, 2.0f, 3.0f));
}

}  // namespace
}  // namespace Lightfoot
