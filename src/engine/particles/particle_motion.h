#pragma once

#include <optional>

#include "base/random.h"
#include "engine/particles/particle.h"

namespace Vellum {

/// Moves and turns the particles of one system through one step.
class ParticleMotion {
public:
    ParticleMotion(const ParticleSettings& settings, const ParticleFrame& frame, Random& random);

    /// The particle has its new age already. Returns whether it hit something. Every particle takes this in every
    /// step, so it stays inline, and the modules that are seldom on are called.
    [[gnu::always_inline]] bool Advance(Particle& particle, float seconds) const {
        particle.velocity += frame.gravity * seconds;
        if (settings.forceOverLifetime.enabled) {
            particle.velocity += GetForce(particle) * seconds;
        }
        const bool addsVelocity = settings.velocityOverLifetime.enabled || settings.inheritVelocity.enabled;
        const Vector3 added = addsVelocity ? GetAddedVelocity(particle, seconds) : Vector3();
        if (settings.limitVelocityOverLifetime.enabled) {
            Limit(particle, added, seconds);
        }
        particle.totalVelocity = particle.velocity + added;
        if (settings.velocityOverLifetime.enabled) {
            ScaleSpeed(particle);
        }
        const Vector3 from = particle.position;
        particle.position += particle.totalVelocity * seconds;

        if (settings.rotationOverLifetime.enabled) {
            const Vector3 speed =
                steadyTurn ? *steadyTurn : GetTurnSpeed(particle, settings.rotationOverLifetime, particle.GetLifeShare());
            particle.rotation += speed * (seconds * particle.turnSign);
        }
        if (settings.rotationBySpeed.enabled) {
            const AxisModule& module = settings.rotationBySpeed;
            particle.rotation +=
                GetTurnSpeed(particle, module, particle.GetSpeedShare(module.range)) * (seconds * particle.turnSign);
        }
        return settings.collision.enabled && Collide(particle, from);
    }

private:
    Vector3 ToSimulation(Vector3 vector, ParticleSpace space) const;
    Vector3 GetForce(const Particle& particle) const;
    Vector3 GetAddedVelocity(const Particle& particle, float seconds) const;
    Vector3 GetOrbitVelocity(const Particle& particle, float seconds) const;
    void Limit(Particle& particle, Vector3 added, float seconds) const;
    void ScaleSpeed(Particle& particle) const;
    /// Radians a second, at that time of the module's curves.
    static Vector3 GetTurnSpeed(const Particle& particle, const AxisModule& module, float time);
    bool Collide(Particle& particle, Vector3 from) const;
    void Bounce(Particle& particle, Vector3 worldPosition, Vector3 worldNormal) const;

    const ParticleSettings& settings;
    const ParticleFrame& frame;
    Random& random;

    /// The turn over the lifetime, when its curves are constants: the same for every particle at every age.
    std::optional<Vector3> steadyTurn;
};

}  // namespace Vellum
