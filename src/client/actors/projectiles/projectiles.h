#pragma once

#include <vector>

#include "client/actors/projectiles/projectile_flight.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

namespace Korbelt {
class EffectControl;
}

/// A skill's projectile: it flies from where its object stands to a target that may move, and reports the hit and
/// the end. Scripts start it; an object template carries one of its kinds.
class Projectile : public Behaviour {
    VELLUM_CLASS(Projectile, Behaviour)
public:
    using Callback = ProjectilePlay::Callback;

    /// `hited` is called once, at the first arrival, and `complete` once, when the play ends.
    virtual void Play(const Vector3& sourceScale, const Handle<Transform>& target, int layer, Callback hited,
                      Callback complete) = 0;

protected:
    Projectile() = default;
};

/// A projectile that is its own object. On arrival it can load a hit effect under itself and hand it to the scripts.
class ProjectileSingle final : public Projectile {
    VELLUM_CLASS(ProjectileSingle, Projectile)
public:
    /// A new play replaces a pending one, whose callbacks are never called.
    void Play(const Vector3& sourceScale, const Handle<Transform>& target, int layer, Callback hited,
              Callback complete) override;

    /// Loads the hit effect as a child, dropping the one before. Returns the request id, 0 when there is none.
    int ShowHitEff();

    const std::string& GetBundleName() const { return bundleName; }
    void SetBundleName(std::string_view value) { bundleName = value; }
    const std::string& GetAssetName() const { return assetName; }
    void SetAssetName(std::string_view value) { assetName = value; }

    SingleFlightSettings settings;
    bool hitEffectWithRotation = true;
    ProjectilePlay play;
    SingleFlight flight;

    /// The request of the hit effect; 0 when there is none.
    int goItemId = 0;

    /// The flight effect on the projectile's own object, played again at each play.
    Handle<Korbelt::EffectControl> effect;

private:
    void Awake() override;
    void OnDisable() override { ReleaseHitEffect(); }
    void OnDestroy() override { ReleaseHitEffect(); }
    void Update() override;
    void Fields(FieldArchive& archive) override;

    void Arrive();
    void OnHitEffectLoaded(int id, const Handle<GameObject>& hitEffect) const;
    void ReleaseHitEffect();

    // The hit effect's asset.
    std::string bundleName;
    std::string assetName;
};

namespace Korbelt {

/// One of the several objects that a ProjectileMulitiply launches: a delay and a speed curve over its own way.
struct ProjectileObject {
    void Play(const Vector3& sourceScale, const Vector3& position, int layer);

    /// One frame of flight towards the target's position.
    void Update(const Vector3& targetPosition);

    bool Playing() const { return playing; }

    /// Seconds before it starts.
    float delay = 0.0f;
    float speedBase = 5.0f;
    AnimationCurve speedCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float speedMultiplier = 5.0f;
    FlightBends bends{.moveXMultiplier = 1.0f, .moveYMultiplier = 1.0f};
    Vector3 targetOffset;

    Vector3 sourceScale;
    float delayTime = 0.0f;
    int layer = 0;
    Vector3 startPosition;
    Vector3 normalPosition;
    bool playing = false;
    bool started = false;
};

void Fields(FieldArchive& archive, ProjectileObject& object);

/// Turns its object towards a target after all per-frame updates.
class LookTarget final : public Behaviour {
    VELLUM_CLASS(LookTarget, Behaviour)
public:
    Handle<Transform> target;

private:
    void LateUpdate() override;
    void Fields(FieldArchive& archive) override;
};

}  // namespace Korbelt

/// A projectile that launches a list of objects, each with its own delay and speed. The first arrival is the hit, and
/// the play ends when the last has arrived.
class ProjectileMulitiply final : public Projectile {
    VELLUM_CLASS(ProjectileMulitiply, Projectile)
public:
    /// While a play is pending, calls the new `complete` at once and leaves the running play alone.
    void Play(const Vector3& sourceScale, const Handle<Transform>& target, int layer, Callback hited,
              Callback complete) override;

    std::vector<Korbelt::ProjectileObject> projectileObjects;

private:
    void Update() override;
    void Fields(FieldArchive& archive) override;

    Handle<Transform> target;
    Vector3 targetPosition;
    Callback hited;
    Callback complete;
};

}  // namespace Lightfoot
