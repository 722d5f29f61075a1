/*
 * Runs the projectiles that are engine behaviours. Play stores the callbacks and the start point,
 * and Update advances the flight while a callback is still set, then calls them on arrival. The
 * single kind moves its own object through SingleFlight and may request a hit effect, whose id in
 * goItemId decides whether a finished load is still wanted. The multiple kind steps a list of
 * objects that keep only their own way, and derives hit and end from which of them are still
 * playing.
 */
#include "client/actors/projectiles/projectiles.h"

#include "client/assets/objects/game_objects.h"
#include "client/korbelt/effects/effect_control.h"
#include "client/shell/events/event_dispatcher.h"
#include "client/shell/webgl_bridge.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Lightfoot {

void ProjectileSingle::Play(const Vector3& sourceScale, const Handle<Transform>& target, int layer, Callback hited,
                            Callback complete) {
    play = {.sourceScale = sourceScale,
            .target = target,
            .layer = layer,
            .hited = std::move(hited),
            .complete = std::move(complete)};
    // The flight starts where the object stands now. An arrival leaves it on the target, so a
    // caller that reuses it must place it before the next play.
    flight.Start(GetTransform()->GetPosition(), settings);
    if (effect) {
        effect->Reset();
        effect->Play();
    }
}

int ProjectileSingle::ShowHitEff() {
    // The old request goes first, even when the names are empty and nothing new is loaded. Setting
    // the id to 0 keeps it from being released twice.
    if (goItemId > 0) {
        GameObjects::Release(std::exchange(goItemId, 0));
    }
    if (bundleName.empty() || assetName.empty()) {
        return 0;
    }
    // The load can outlast this object, so the callback holds a handle and tests it; without an
    // owner the loaded effect is released at once.
    const auto loaded = [self = Handle<ProjectileSingle>(this)](int id, const Handle<GameObject>& hitEffect) {
        if (self) {
            self->OnHitEffectLoaded(id, hitEffect);
        } else {
            GameObjects::Release(id, {}, true);
        }
    };
    // OnHitEffectLoaded compares its id with goItemId, which is set only when Create returns, so
    // it relies on the callback coming after that.
    goItemId = GameObjects::Create(bundleName, assetName, true, loaded, LoadPriority::AttachEffect, GetTransform());
    return goItemId;
}

void ProjectileSingle::Awake() {
    effect = GetGameObject()->GetComponent<Korbelt::EffectControl>();
}

void ProjectileSingle::Update() {
    if (play.IsPending() && flight.Step(*GetTransform(), play.target, settings, Time::GetDeltaTime())) {
        Arrive();
    }
}

void ProjectileSingle::Arrive() {
    if (!bundleName.empty() && !assetName.empty()) {
        if (EventDispatcher::Instance()) {
            ShowHitEff();
        } else if (WebGLBridge::IsGameRootExist && WebGLBridge::IsGameRootExist()) {
            // No script would receive the hit effect, so later plays do without the flight effect as well.
            effect = {};
        }
    }
    // Finish clears only the callbacks. The scale and layer stay in the play for a hit effect that
    // finishes loading later.
    play.Finish();
}

// Accepts a load only if it is the current request. If request 7 was replaced by 8, goItemId is 8
// when 7 arrives, and 7 is released; after ReleaseHitEffect it is 0 and any load is turned away.
void ProjectileSingle::OnHitEffectLoaded(int id, const Handle<GameObject>& hitEffect) const {
    if (goItemId == 0 || goItemId != id) {
        // A load that is no longer wanted.
        GameObjects::Release(id, {}, true);
        return;
    }
    // With no object or no EffectControl on it, nothing is sent to the dispatcher, but goItemId
    // still holds the request until it is released.
    const Handle<Korbelt::EffectControl> control =
        hitEffect ? hitEffect->GetComponent<Korbelt::EffectControl>() : nullptr;
    if (const Handle<EventDispatcher> dispatcher = EventDispatcher::Instance(); control && dispatcher) {
        const Transform& self = *GetTransform();
        dispatcher->OnProjectileSingleEffect(control, self.GetPosition(), self.GetRotation(), hitEffectWithRotation,
                                             play.sourceScale, play.layer);
    }
}

// Runs on disable and again on destroy; the second call finds 0 and does nothing. A load still
// under way is then dropped by OnHitEffectLoaded.
void ProjectileSingle::ReleaseHitEffect() {
    if (goItemId > 0) {
        GameObjects::Release(std::exchange(goItemId, 0), {}, true);
    }
}

void ProjectileSingle::Fields(FieldArchive& archive) {
    archive.Value("speed", settings.speed);
    archive.Value("acceleration", settings.acceleration);
    archive.Value("moveXCurve", settings.bends.moveXCurve);
    archive.Value("moveXMultiplier", settings.bends.moveXMultiplier);
    archive.Value("moveYCurve", settings.bends.moveYCurve);
    archive.Value("moveYMultiplier", settings.bends.moveYMultiplier);
    archive.Value("hitEffectWithRotation", hitEffectWithRotation);
    archive.Value("bundleName", bundleName);
    archive.Value("assetName", assetName);
}

namespace Korbelt {

void ProjectileObject::Play(const Vector3& scale, const Vector3& position, int playLayer) {
    sourceScale = scale;
    layer = playLayer;
    // The countdown works on a copy, so the configured delay is kept for the next play.
    delayTime = delay;
    startPosition = position;
    normalPosition = position;
    playing = true;
    started = false;
}

void ProjectileObject::Update(const Vector3& targetPosition) {
    if (!playing) {
        return;
    }
    const float deltaTime = Time::GetDeltaTime();
    if (!started) {
        // A delay of 0.25 with frames of 0.1 s leaves 0.15, 0.05, then -0.05, so flight starts in
        // the third frame and uses that whole frame. A delay of 0 starts in the first.
        delayTime -= deltaTime;
        if (delayTime > 0.0f) {
            return;
        }
        started = true;
    }
    const FlightAim aim = TakeAim(startPosition, normalPosition, targetPosition + targetOffset);
    // Speed is worked out afresh from progress, not accumulated. With the defaults it is 5 + 5 * 1
    // = 10 units per second.
    const float speed = speedBase + speedMultiplier * speedCurve.Evaluate(aim.progress);
    const Vector3 step = aim.direction * (speed * deltaTime);
    if (Reaches(aim, step)) {
        playing = false;
        return;
    }
    // Nothing gives an object an effect instance to carry, so only its own way is kept.
    normalPosition += step;
}

void Fields(FieldArchive& archive, ProjectileObject& object) {
    archive.Value("delay", object.delay);
    archive.Value("speedBase", object.speedBase);
    archive.Value("speedCurve", object.speedCurve);
    archive.Value("speedMultiplier", object.speedMultiplier);
    archive.Value("moveXCurve", object.bends.moveXCurve);
    archive.Value("moveXMultiplier", object.bends.moveXMultiplier);
    archive.Value("moveYCurve", object.bends.moveYCurve);
    archive.Value("moveYMultiplier", object.bends.moveYMultiplier);
    archive.Value("targetOffset", object.targetOffset);
}

void LookTarget::LateUpdate() {
    if (target) {
        GetTransform()->LookAt(target->GetPosition());
    }
}

void LookTarget::Fields(FieldArchive& archive) {
    archive.Value("target", target);
}

}  // namespace Korbelt

void ProjectileMulitiply::Play(const Vector3& sourceScale, const Handle<Transform>& newTarget, int layer,
                               Callback newHited, Callback newComplete) {
    // Only a set complete marks the play as busy; a play started without one can be replaced. On
    // refusal the new hited is dropped uncalled. Update clears complete before calling it, so that
    // callback can start the next play.
    if (complete) {
        if (newComplete) {
            newComplete();
        }
        return;
    }
    target = newTarget;
    hited = std::move(newHited);
    complete = std::move(newComplete);
    const Vector3 position = GetTransform()->GetPosition();
    for (Korbelt::ProjectileObject& object : projectileObjects) {
        object.Play(sourceScale, position, layer);
    }
}

void ProjectileMulitiply::Update() {
    if (!hited && !complete) {
        return;
    }
    // Once the target is gone, the objects fly on to the last position read here.
    if (target) {
        targetPosition = target->GetPosition();
    }
    bool isAnyPlaying = false;
    // A callback may start another play, so the list is walked by index.
    for (size_t index = 0; index < projectileObjects.size(); ++index) {
        projectileObjects[index].Update(targetPosition);
        if (!projectileObjects[index].Playing()) {
            // The first arrival takes the callback, and later ones find it empty. With delays of 0
            // and 1 at equal speeds, the first object gives the hit and the second brings the end.
            if (Callback hit = std::exchange(hited, {})) {
                hit();
            }
        } else {
            isAnyPlaying = true;
        }
    }
    if (!isAnyPlaying) {
        if (Callback end = std::exchange(complete, {})) {
            end();
        }
    }
}

void ProjectileMulitiply::Fields(FieldArchive& archive) {
    archive.Value("projectileObjects", projectileObjects);
}

}  // namespace Lightfoot
