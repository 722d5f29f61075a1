/*
 * Stores an actor's hurt and projectile settings and stands between its callers and the
 * ActorTriggers on the same object. Awake caches the triggers, and the Enable methods and
 * StopEffects forward to them. PlayHurt looks up an action and either reports the whole hurt at
 * once or starts PlayHit, a coroutine that spreads it over time. Both coroutines hold a handle to
 * the controller and check it after each wait, so they end quietly once it is destroyed.
 */
#include "client/actors/animation/actor_controller.h"

#include "base/random.h"
#include "client/actors/animation/actor_triggers.h"
#include "client/shell/objects/game_layers.h"
#include "client/shell/timing/korbelt_scheduler.h"
#include "engine/physics/colliders.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {
namespace {

// Each hit weighs between these, the last excluded, before the weights are scaled to add up to 1.
constexpr int kLeastWeight = 10;
constexpr int kWeightEnd = 99;
constexpr float kProjectileSeconds = 0.5f;

}  // namespace

static void Fields(FieldArchive& archive, ActorController::ProjectileData& data) {
    archive.Value("Action", data.Action);
    archive.Value("HurtPosition", data.HurtPosition);
    archive.Value("Projectile", data.Projectile);
    archive.Value("FromPosition", data.FromPosition);
}

static void Fields(FieldArchive& archive, ActorController::HurtData& data) {
    archive.Value("Action", data.Action);
    archive.Value("HurtEffect", data.HurtEffect);
    archive.Value("HurtPosition", data.HurtPosition);
    archive.Value("HurtRotation", data.HurtRotation);
    archive.Value("HitCount", data.HitCount);
    archive.Value("HitInterval", data.HitInterval);
    archive.Value("HitEffect", data.HitEffect);
    archive.Value("HitPosition", data.HitPosition);
    archive.Value("HitRotation", data.HitRotation);
}

// The keys are plain strings, odd spellings included, so renaming a member does not rename its
// key. The main-role flag and the target are not stored.
void ActorController::Fields(FieldArchive& archive) {
    archive.Value("projectiles", projectiles);
    archive.Value("hurts", hurts);
    archive.Value("areaCollider", areaCollider);
    archive.Value("beHurtEffecct", beHurtEffecct);
    archive.Value("beHurtPosition", beHurtPosition);
    archive.Value("beHurtAttach", beHurtAttach);
    archive.Value("speed", speed);
}

void ActorController::Awake() {
    animator = GetGameObject()->GetComponent<Animator>();
    actorTriggers = GetGameObject()->GetComponent<ActorTriggers>();
}

void ActorController::SetTarget(const Handle<Transform>& value) {
    target = value;
    // Looks the triggers up afresh, so it works even before Awake has filled actorTriggers.
    if (const Handle<ActorTriggers> triggers = GetGameObject()->GetComponent<ActorTriggers>()) {
        triggers->SetTarget(value);
    }
}

void ActorController::SetIsMainRole(bool value) {
    // Acts only on a change, and the flag starts as true: a first call with true leaves the
    // collider on the layer it has.
    if (std::exchange(isMainRole, value) == value) {
        return;
    }
    if (areaCollider) {
        areaCollider->GetGameObject()->SetLayer(value ? static_cast<int>(GameLayers::MainRole) : 0);
    }
}

void ActorController::EnableEffect(bool enable) {
    // Without triggers, or before Awake, the switch is dropped and not remembered; the same goes
    // for the methods below.
    if (actorTriggers) {
        actorTriggers->SetEnableEffect(enable);
    }
}

void ActorController::EnableHalt(bool enable) {
    if (actorTriggers) {
        actorTriggers->SetEnableHalt(enable);
    }
}

void ActorController::EnableCameraShake(bool enable) {
    if (actorTriggers) {
        actorTriggers->SetEnableCameraShake(enable);
    }
}

void ActorController::EnableCameraFOV(bool enable) {
    if (actorTriggers) {
        actorTriggers->SetEnableCameraFOV(enable);
    }
}

void ActorController::EnableFootsteps(bool enable) {
    if (actorTriggers) {
        actorTriggers->SetEnableFootsteps(enable);
    }
}

void ActorController::StopEffects() {
    if (actorTriggers) {
        actorTriggers->StopEffects();
    }
}

void ActorController::PlayHurt(std::string_view skillAction, PerHit perHit) {
    const auto found = std::ranges::find(hurts, skillAction, &HurtData::Action);
    // A count below 1 must be caught here: PlayHit would loop zero times and the hurt would never
    // be reported.
    if (found == hurts.end() || found->HitCount < 1) {
        perHit(1.0f);
        return;
    }
    Korbelt::Scheduler::RunCoroutine(PlayHit(*found, std::move(perHit)));
}

// Takes the hurt by value, as the coroutine outlives the caller's reference into the list.
Routine ActorController::PlayHit(HurtData hurt, PerHit perHit) {
    std::vector<int> weights;
    int total = 0;
    for (int hit = 0; hit < hurt.HitCount; ++hit) {
        // All weights are drawn before the first hit, because each share needs the total. Weights
        // of 20, 30 and 50 give shares of 0.2, 0.3 and 0.5.
        total += weights.emplace_back(Random::Shared().Range(kLeastWeight, kWeightEnd));
    }
    const Handle<ActorController> self = this;
    for (const int weight : weights) {
        perHit(static_cast<float>(weight) / static_cast<float>(total));
        co_await Wait::Seconds(hurt.HitInterval);
        // Nothing of the controller is used after the wait unless it still exists; if it is gone,
        // the remaining shares are not handed out.
        if (!self) {
            co_return;
        }
    }
}

Routine ActorController::PlayProjectileWithoutEffect(std::function<void()> hited) {
    const Handle<ActorController> self = this;
    co_await Wait::Seconds(kProjectileSeconds);
    if (self && hited) {
        hited();
    }
}

}  // namespace Lightfoot
