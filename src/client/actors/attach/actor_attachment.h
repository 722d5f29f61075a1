#pragma once

#include <string_view>
#include <vector>

#include "client/shell/objects/asset_id.h"
#include "engine/math/quaternion.h"
#include "engine/scene/behaviour.h"

namespace Vellum {
class Animator;
}

namespace Lightfoot {

/// A transform preset for one profession.
struct PhysiqueConfig {
    int Prof = 0;
    Vector3 Position;
    /// Euler degrees.
    Vector3 Rotation;
    Vector3 Scale;
};

void Fields(FieldArchive& archive, PhysiqueConfig& config);

/// Seats a rider on a mount without parenting: after all per-frame updates the rider copies a position derived from a
/// seat point on each, and hands its locomotion parameters to the mount's animator. Both twins of the actor
/// attachment keep one and give it their own transform; they differ only in how they find the seat on the mount.
class MountRide {
public:
    // Entries of the attach points with a fixed role: the rider's seats on a riding and on a fight mount.
    static constexpr size_t kMountSeat = 8;
    static constexpr size_t kFightMountSeat = 5;

    /// The entry, or the rider itself for an index outside the list.
    Handle<Transform> GetAttachPoint(Transform& rider, int index) const;

    /// `seat` is the seat on the mount; without one the mount's root is used.
    void AddMount(Transform& rider, const Handle<GameObject>& mount, bool isPartner, const Handle<Transform>& seat,
                  bool isFight);
    void RemoveMount(Transform& rider);
    void JumpUp(Transform& rider, int state);

    /// Before the first frame: keeps the rider where the template put it above its seat.
    void TakeOffset(const Transform& rider);

    /// After all per-frame updates.
    void LateUpdate(Transform& rider, float deltaTime);

    std::vector<Handle<Transform>> attachPoints;
    int prof = 0;
    Handle<Animator> animator;
    Handle<GameObject> mount;
    Handle<Animator> mountAnimator;
    Handle<Transform> mountPoint;
    Handle<Transform> mountAttach;
    int jumpState = 0;
    Vector3 lastPos;
    Vector3 targetPos;
    /// Whether a dismount fires "MountDown".
    bool enable = true;
    Vector3 offSet{0.0f, 2.0f, 0.0f};
    bool isFightMount = false;
    bool isPartner = false;

private:
    Handle<Transform> GetSeat(Transform& rider, size_t entry) const;
};

/// Puts a rider actor on a mount actor, and gives scripts the actor's attach points.
class ActorAttachment final : public Behaviour {
    VELLUM_CLASS(ActorAttachment, Behaviour)
public:
    int GetProf() const { return ride.prof; }
    Handle<Transform> GetAttachPoint(int index) { return ride.GetAttachPoint(*GetTransform(), index); }
    const Handle<GameObject>& GetMount() const { return ride.mount; }
    bool HasMount() const { return static_cast<bool>(ride.mount); }
    void SetMountUpTriggerEnable(bool value) { ride.enable = value; }

    /// The mount's seat is its actor render's node of that name, or its root.
    void AddMount(const Handle<GameObject>& mount, bool isPartner, std::string_view pointKey);
    void AddFightMount(const Handle<GameObject>& mount, bool isPartner, std::string_view pointKey);
    void RemoveMount() { ride.RemoveMount(*GetTransform()); }

    /// Acts in the next late update only.
    void JumpUp(int state) { ride.JumpUp(*GetTransform(), state); }

    MountRide ride;

    // Assets that only the editor of templates uses.
    AssetID testWeapon;
    AssetID testWeapon2;
    AssetID testMount;
    AssetID testWing;

private:
    void Awake() override;
    void Start() override { ride.TakeOffset(*GetTransform()); }
    void LateUpdate() override;
    void Fields(FieldArchive& archive) override;
};

/// Keeps an object at a fixed local offset from another transform, chosen from a table by profession.
class AttachOffset {
public:
    void Remember(const Transform& self);
    void SetTransform(Transform& self, int prof);
    bool CheckHasProf(int prof) const;

    /// After all per-frame updates. The own scale stays as it is.
    void Follow(Transform& self) const;

    std::vector<PhysiqueConfig> physiqueConfig;
    Handle<Transform> attached;
    Vector3 localPosition;
    Quaternion localRotation = Quaternion::kIdentity;
};

/// Glues an object, such as a weapon or wings, to a transform of an actor.
class AttachObject final : public Behaviour {
    VELLUM_CLASS(AttachObject, Behaviour)
public:
    void SetAttached(const Handle<Transform>& value) { offset.attached = value; }
    void CleanAttached() { offset.attached = {}; }
    void SetTransform(int prof) { offset.SetTransform(*GetTransform(), prof); }
    bool CheckHasProf(int prof) const { return offset.CheckHasProf(prof); }

    AttachOffset offset;

private:
    void Awake() override;
    void LateUpdate() override { offset.Follow(*GetTransform()); }
    void Fields(FieldArchive& archive) override;
};

/// The settings of an effect on an actor, kept for templates; playing and stopping it do nothing.
class ActorAttachEffect final : public Behaviour {
    VELLUM_CLASS(ActorAttachEffect, Behaviour)
public:
    void PlayEffect() {}
    void StopEffect() {}

    AssetID effectAsset;
    Handle<Transform> attachTransform;
    Vector3 scale = Vector3::kOne;
    bool playOnAwake = false;
    bool hasEffect = false;
    Handle<GameObject> effect;
    Vector3 position;

private:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot
