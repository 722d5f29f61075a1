#pragma once

#include "base/random.h"
#include "engine/particles/particle.h"

namespace Vellum {

/// Moves and turns the particles of one system through one step.
class ParticleMotion {
public:
    ParticleMotion(const ParticleSettings& settings, const ParticleFrame& frame, Random& random);

    /// The particle has its new age already. Returns whether it hit something.
    bool Advance(Particle& particle, float seconds) const;

private:
    Vector3 ToSimulation(Vector3 vector, ParticleSpace space) const;
    Vector3 GetForce(const Particle& particle) const;
    Vector3 GetAddedVelocity(const Particle& particle, float seconds) const;
    Vector3 GetOrbitVelocity(const Particle& particle, float seconds) const;
    void Limit(Particle& particle, Vector3 added, float seconds) const;
    /// Every particle turns in every step; this is kept inline in its one caller.
    inline void Turn(Particle& particle, const AxisModule& module, float time, float seconds) const;
    bool Collide(Particle& particle, Vector3 from) const;
    void Bounce(Particle& particle, Vector3 worldPosition, Vector3 worldNormal) const;

    const ParticleSettings& settings;
    const ParticleFrame& frame;
    Random& random;
};

}  // namespace Vellum
