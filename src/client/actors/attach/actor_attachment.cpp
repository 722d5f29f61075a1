/*
 * Places riders on mounts and worn objects on actors by copying positions late in the frame
 * instead of parenting them. MountRide holds the rider's state and does the seating;
 * ActorAttachment finds the seat on the mount by name and passes in its own transform.
 * AttachOffset does the same kind of work for AttachObject, with an offset taken from the
 * template's pose or from a row for a profession. Mounting fills the state that LateUpdate then
 * reads, and dismounting empties the mount handle, which stops the following.
 */
#include "client/actors/attach/actor_attachment.h"

#include <algorithm>

#include "client/actors/render/actor_render.h"
#include "client/actors/render/effect_behaviours.h"
#include "engine/animation/animator/animator.h"
#include "engine/graphics/renderers/line_renderer.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

constexpr float kSnappyJumpRate = 5.0f;

// The layers of a rider's animator that riding drives.
constexpr int kFirstRidingLayer = 2;
constexpr int kLastRidingLayer = 3;

const int kStatusId = Animator::StringToHash("status");
const int kSpeedId = Animator::StringToHash("speed");
const int kMountId = Animator::StringToHash("mount");

}  // namespace

void Fields(FieldArchive& archive, PhysiqueConfig& config) {
    archive.Value("Prof", config.Prof);
    archive.Value("Position", config.Position);
    archive.Value("Rotation", config.Rotation);
    archive.Value("Scale", config.Scale);
}

Handle<Transform> MountRide::GetAttachPoint(Transform& rider, int index) const {
    if (index >= 0 && static_cast<size_t>(index) < attachPoints.size()) {
        return attachPoints[static_cast<size_t>(index)];
    }
    return &rider;
}

// Unlike GetAttachPoint, this falls back to the rider for an empty entry as well, so AddMount can
// use mountAttach without a check right after setting it.
Handle<Transform> MountRide::GetSeat(Transform& rider, size_t entry) const {
    if (entry < attachPoints.size() && attachPoints[entry]) {
        return attachPoints[entry];
    }
    return &rider;
}

void MountRide::AddMount(Transform& rider, const Handle<GameObject>& newMount, bool isNewPartner,
                         const Handle<Transform>& seat, bool isFight) {
    // The old mount is taken off first, which puts the rider's local position back to zero;
    // lastPos and a fight's targetPos below are then worked out from there.
    if (mount) {
        RemoveMount(rider);
    }
    mount = newMount;
    mountAnimator = mount ? mount->GetComponent<Animator>() : nullptr;
    isPartner = isNewPartner;
    mountPoint = seat ? seat : (mount ? mount->GetTransform() : nullptr);
    mountAttach = GetSeat(rider, isFight ? kFightMountSeat : kMountSeat);
    lastPos = rider.GetLocalPosition();
    const Vector3 seatOnMount = mountPoint ? mountPoint->GetLocalPosition() : Vector3();
    // Where a jump ends, as a local position of the rider. For a fight, a rider at height 0 with
    // its seat at 1 and a mount point at 2 gets 0 - 1 + 2 = 1; for riding, the default offSet of 2
    // over the same point gives 4.
    targetPos =
        isFight ? rider.GetLocalPosition() - mountAttach->GetLocalPosition() + seatOnMount : offSet + seatOnMount;
    isFightMount = isFight;
    if (animator) {
        animator->SetBool(kMountId, true);
    }
}

void MountRide::RemoveMount(Transform& rider) {
    if (!mount) {
        return;
    }
    mount = {};
    isPartner = false;
    lastPos = rider.GetLocalPosition();
    targetPos = {};
    rider.SetLocalPosition({});
    rider.SetLocalRotation(Quaternion::kIdentity);
    if (animator && animator->IsActiveAndEnabled() && animator->GetLayerCount() > 1) {
        animator->SetBool(kMountId, false);
        if (enable) {
            animator->SetTrigger("MountDown");
        }
        // An animator of two or three layers has not all the riding layers.
        const int lastLayer = std::min(kLastRidingLayer, animator->GetLayerCount() - 1);
        // With three layers lastLayer is 2 and one layer is cleared; with two it is 1 and the loop
        // does not run.
        for (int layer = kFirstRidingLayer; layer <= lastLayer; ++layer) {
            animator->SetLayerWeight(layer, 0.0f);
        }
    }
}

void MountRide::JumpUp(Transform& rider, int state) {
    jumpState = state;
    // State 0 asks for no jump; without a full seat it also puts the rider back at its parent's
    // origin, since LateUpdate will not place it.
    if (state == 0 && (!mountPoint || !mountAttach || !mount)) {
        rider.SetLocalPosition({});
        rider.SetLocalRotation(Quaternion::kIdentity);
    }
}

void MountRide::TakeOffset(const Transform& rider) {
    if (kMountSeat < attachPoints.size() && attachPoints[kMountSeat]) {
        offSet = rider.GetPosition() - attachPoints[kMountSeat]->GetPosition();
    }
}

void MountRide::LateUpdate(Transform& rider, float deltaTime) {
    // jumpState picks how the rider nears targetPos in this frame: 3 goes there at once, 2 covers
    // five times deltaTime of the way left, 1 covers deltaTime of it. At 0.02 seconds, 2 moves a
    // tenth of the remaining distance and 1 a fiftieth.
    switch (jumpState) {
        case 3:
            rider.SetLocalPosition(targetPos);
            break;
        case 2:
            rider.SetLocalPosition(Vector3::Lerp(rider.GetLocalPosition(), targetPos,
                                                 std::clamp(kSnappyJumpRate * deltaTime, 0.0f, 1.0f)));
            break;
        case 1: {
            Vector3 position = Vector3::Lerp(rider.GetLocalPosition(), targetPos, std::clamp(deltaTime, 0.0f, 1.0f));
            // Height is held at that of the last mounting or dismounting, so this move is level.
            position.y = lastPos.y;
            rider.SetLocalPosition(position);
            break;
        }
        default:
            break;
    }
    // A jump frame ends here and clears the state, so the seat does not pull the rider back in the
    // same frame, and a caller must ask again for each frame of a longer jump.
    if (!mountPoint || !mountAttach || !mount || jumpState > 0) {
        jumpState = 0;
        return;
    }
    if (isFightMount) {
        rider.SetPosition(mountPoint->GetPosition());
    } else {
        // Moves the rider by the gap between the two seats: with the rider at 10, its seat at 11
        // and the mount point at 15, it goes to 14 and its seat meets the point.
        rider.SetPosition(rider.GetPosition() - mountAttach->GetPosition() + mountPoint->GetPosition());
    }
    if (animator && mountAnimator && !isFightMount && !isPartner) {
        mountAnimator->SetInteger(kStatusId, animator->GetInteger(kStatusId));
        mountAnimator->SetFloat(kSpeedId, animator->GetFloat(kSpeedId));
    }
}

void ActorAttachment::AddMount(const Handle<GameObject>& mount, bool isPartner, std::string_view pointKey) {
    const Handle<ActorRender> render = mount ? mount->GetComponent<ActorRender>() : nullptr;
    const Handle<GameObject> seat = render ? render->FindNode(pointKey) : nullptr;
    ride.AddMount(*GetTransform(), mount, isPartner, seat ? seat->GetTransform() : nullptr, false);
}

void ActorAttachment::AddFightMount(const Handle<GameObject>& mount, bool isPartner, std::string_view pointKey) {
    const Handle<ActorRender> render = mount ? mount->GetComponent<ActorRender>() : nullptr;
    const Handle<GameObject> seat = render ? render->FindNode(pointKey) : nullptr;
    ride.AddMount(*GetTransform(), mount, isPartner, seat ? seat->GetTransform() : nullptr, true);
}

void ActorAttachment::Awake() {
    ride.animator = GetGameObject()->GetComponent<Animator>();
}

void ActorAttachment::LateUpdate() {
    ride.LateUpdate(*GetTransform(), Time::GetDeltaTime());
}

void ActorAttachment::Fields(FieldArchive& archive) {
    archive.Value("prof", ride.prof);
    archive.Value("attachPoints", ride.attachPoints);
    archive.Value("testWeapon", testWeapon);
    archive.Value("testWeapon2", testWeapon2);
    archive.Value("testMount", testMount);
    archive.Value("testWing", testWing);
}

void AttachOffset::Remember(const Transform& self) {
    localPosition = self.GetLocalPosition();
    localRotation = self.GetLocalRotation();
}

void AttachOffset::SetTransform(Transform& self, int prof) {
    const auto config = std::ranges::find(physiqueConfig, prof, &PhysiqueConfig::Prof);
    if (config == physiqueConfig.end()) {
        return;
    }
    self.SetLocalPose(config->Position, Quaternion::Euler(config->Rotation), config->Scale);
    // Follow reads the remembered offset, not the table, so the new pose has to be stored.
    Remember(self);
}

bool AttachOffset::CheckHasProf(int prof) const {
    return std::ranges::find(physiqueConfig, prof, &PhysiqueConfig::Prof) != physiqueConfig.end();
}

void AttachOffset::Follow(Transform& self) const {
    if (attached) {
        const Quaternion turn = attached->GetRotation();
        // The offset is scaled before it is turned: a local offset of 1 along y on a target of
        // scale 2 lies 2 units along the target's own y axis.
        self.SetPositionAndRotation(attached->GetPosition() + turn * (localPosition * attached->GetLossyScale()),
                                    turn * localRotation);
    }
}

void AttachObject::Awake() {
    offset.Remember(*GetTransform());
    const Handle<GameObject> object = GetGameObject();
    // A trail may sit on a child, but its controller goes on this object, and an existing one is
    // kept.
    if (object->GetComponentInChildren<TrailRenderer>() && !object->GetComponent<TrailRendererController>()) {
        object->AddComponent<TrailRendererController>();
    }
    EffectOrderGroup::RefreshRenderOrder(object);
}

void AttachObject::Fields(FieldArchive& archive) {
    archive.Value("physiqueConfig", offset.physiqueConfig);
}

void ActorAttachEffect::Fields(FieldArchive& archive) {
    archive.Value("effectAsset", effectAsset);
    archive.Value("attachTransform", attachTransform);
    archive.Value("scale", scale);
    archive.Value("playOnAwake", playOnAwake);
    archive.Value("hasEffect", hasEffect);
    archive.Value("effect", effect);
    archive.Value("position", position);
}

}  // namespace Lightfoot
