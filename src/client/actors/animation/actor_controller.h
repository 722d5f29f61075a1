#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/enum_names.h"
#include "base/routine.h"
#include "client/shell/objects/asset_id.h"
#include "engine/scene/behaviour.h"

namespace Vellum {
class Animator;
class Collider;
}  // namespace Vellum

namespace Lightfoot {

class ActorTriggers;

/// In front of an actor's triggers: splits a hurt into hits, moves the main role's collider to its layer and passes
/// the switches of the trigger kinds on.
class ActorController final : public Behaviour {
    VELLUM_CLASS(ActorController, Behaviour)
public:
    LIGHTFOOT_MEMBER_ENUM(HurtPositionEnum, int, Root, HurtPoint);
    LIGHTFOOT_MEMBER_ENUM(HurtRotationEnum, int, Target, HitDirection);

    struct ProjectileData {
        std::string Action;
        HurtPositionEnum HurtPosition = HurtPositionEnum::Root;
        AssetID Projectile;
        Handle<Transform> FromPosition;
    };

    struct HurtData {
        std::string Action;
        AssetID HurtEffect;
        HurtPositionEnum HurtPosition = HurtPositionEnum::Root;
        HurtRotationEnum HurtRotation = HurtRotationEnum::Target;
        int HitCount = 0;
        float HitInterval = 0.0f;
        AssetID HitEffect;
        HurtPositionEnum HitPosition = HurtPositionEnum::Root;
        HurtRotationEnum HitRotation = HurtRotationEnum::Target;
    };

    using PerHit = std::function<void(float share)>;

    const std::vector<ProjectileData>& GetProjectiles() const { return projectiles; }
    const std::vector<HurtData>& GetHurts() const { return hurts; }

    /// Later events of the triggers see it; delays already running keep theirs.
    const Handle<Transform>& GetTarget() const { return target; }
    void SetTarget(const Handle<Transform>& value);

    bool GetIsMainRole() const { return isMainRole; }
    void SetIsMainRole(bool value);

    void EnableEffect(bool enable);
    void EnableHalt(bool enable);
    void EnableCameraShake(bool enable);
    void EnableCameraFOV(bool enable);
    void EnableFootsteps(bool enable);
    /// Has no effect.
    void EnableSceneFade(bool) {}
    void StopEffects();

    /// Hands out the hurt of the action in shares that add up to 1, one a hit, the first at once. An action without
    /// hits gets all of it at once.
    void PlayHurt(std::string_view skillAction, PerHit perHit);
    Routine PlayHit(HurtData hurt, PerHit perHit);

    /// Calls back half a second later, if the controller is still there; the caller starts it.
    Routine PlayProjectileWithoutEffect(std::function<void()> hited);

private:
    void Awake() override;
    void Fields(FieldArchive& archive) override;

    std::vector<ProjectileData> projectiles;
    std::vector<HurtData> hurts;
    Handle<Collider> areaCollider;
    AssetID beHurtEffecct;
    Handle<Transform> beHurtPosition;
    bool beHurtAttach = false;
    float speed = 0.0f;
    bool isMainRole = true;
    Handle<Transform> target;
    Handle<Animator> animator;
    Handle<ActorTriggers> actorTriggers;
};

}  // namespace Lightfoot
