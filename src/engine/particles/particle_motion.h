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
    /// step, so the common case of gravity and a steady turn stays inline.
    [[gnu::always_inline]] bool Advance(Particle& particle, float seconds) const {
        if (!isBallistic) {
            return AdvanceByModules(particle, seconds);
        }
        particle.velocity += frame.gravity * seconds;
        particle.totalVelocity = particle.velocity + Vector3();  // As the modules would add nothing.
        particle.position += particle.totalVelocity * seconds;
        if (steadyTurn) {
            particle.rotation += *steadyTurn * (seconds * particle.turnSign);
        }
        return false;
    }

private:
    bool AdvanceByModules(Particle& particle, float seconds) const;
    Vector3 ToSimulation(Vector3 vector, ParticleSpace space) const;
    Vector3 GetForce(const Particle& particle) const;
    Vector3 GetAddedVelocity(const Particle& particle, float seconds) const;
    Vector3 GetOrbitVelocity(const Particle& particle, float seconds) const;
    void Limit(Particle& particle, Vector3 added, float seconds) const;
    /// Radians a second, at that time of the module's curves.
    static Vector3 GetTurnSpeed(const Particle& particle, const AxisModule& module, float time);
    bool Collide(Particle& particle, Vector3 from) const;
    void Bounce(Particle& particle, Vector3 worldPosition, Vector3 worldNormal) const;

    const ParticleSettings& settings;
    const ParticleFrame& frame;
    Random& random;

    /// The turn over the lifetime, when its curves are constants: the same for every particle at every age.
    std::optional<Vector3> steadyTurn;
    /// Only gravity moves the particles, and they turn steadily if at all.
    bool isBallistic = false;
};

}  // namespace Vellum
