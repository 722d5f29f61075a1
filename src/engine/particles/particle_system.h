#pragma once

#include <optional>
#include <span>
#include <vector>

#include "base/event.h"
#include "base/random.h"
#include "engine/math/geometry.h"
#include "engine/particles/mesh_copy.h"
#include "engine/particles/particle.h"
#include "engine/scene/behaviour.h"

namespace Vellum {

class ParticleSystemRenderer;
struct ShapePoint;

LIGHTFOOT_ENUM(ParticleStopBehavior, uint8_t, StopEmittingAndClear, StopEmitting);

/// Emits and moves particles on the main thread, after the late updates. A ParticleSystemRenderer on the same object
/// draws them. Its settings are its modules: `system->main.loop = false`. No operation reaches the systems of children,
/// and one that is not playing costs nothing.
class ParticleSystem final : public Behaviour, public ParticleSettings {
    VELLUM_CLASS(ParticleSystem, Behaviour)
public:
    static void StartModule();
    static void StopModule();

    /// Goes on after a pause; starts over, keeping the live particles, once emission has ended; else does nothing.
    void Play();
    void Pause();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear();

    /// Advances by that time and leaves the system paused.
    void Simulate(float seconds, bool restart = true);

    /// Playing lasts until the last particle has died.
    bool IsPlaying() const { return state == State::Playing; }
    bool IsPaused() const { return state == State::Paused; }
    bool IsStopped() const { return state == State::Stopped; }
    bool IsEmitting() const { return IsPlaying() && isEmitting; }

    /// Within the current loop.
    float GetTime() const { return time; }

    /// Oldest first.
    std::span<const Particle> GetParticles() const { return particles; }
    int GetParticleCount() const { return CountOf(particles); }

    /// Added when the object has none.
    Handle<ParticleSystemRenderer> GetRenderer() const;

    /// For the transforms as they are now.
    const ParticleFrame& GetFrame();

    /// In world space, around the emitter and the centres of the particles.
    Bounds GetBounds();

    /// The stop action Callback.
    Event<> stopped;

private:
    enum class State : uint8_t { Stopped, Playing, Paused };

    /// A stretch of an emitter's time in which particles are born: the system's own, or that of a parent particle.
    struct Emission {
        float from = 0;
        float to = 0;
        float timeLeftInStep = 0;
        Vector3 offset;  ///< From the emitter, in simulation space.
        const Particle* parent = nullptr;
        Vector3 parentVelocity;
        const ParticleSettings* parentSettings = nullptr;
        SubEmitterProperties inherited = SubEmitterProperties::InheritNothing;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

    // Playing: particle_system.cpp.
    static void UpdateAll();
    void Enlist();
    void Restart();
    void UpdateOnce();
    bool IsCulled() const;
    void RunInSteps(float seconds);
    void Step(float seconds);
    void MeasureEmitter(float seconds);
    void AgeParticles(float seconds);
    /// The bounds of the particles' centres are grown as the steps move and add them.
    void ForgetBounds();
    void Measure(const Particle& particle) {
        lowest = Vector3::Min(lowest, particle.position);
        highest = Vector3::Max(highest, particle.position);
    }
    void Measure(std::span<const Particle> measured);
    void Finish();

    // Births: particle_emission.cpp.
    void AdvanceEmitter(float seconds);
    void EmitAtRates(const Emission& stretch);
    void EmitBursts(const Emission& stretch);
    void EmitBurst(const Burst& burst, const Emission& stretch, float at);
    void EmitBatch(int count, const Emission& stretch, float firstTime, float timeApart);
    Particle MakeParticle(const ShapePoint& point, const Emission& stretch, float loopShare);
    void ClaimSubEmitters();
    bool IsSubEmitter() const;
    void SetOffSubEmitters(SubEmitterType type, const Particle& particle, float seconds);
    void EmitFrom(const Particle& parent, const ParticleSystem& owner, const SubEmitter& link, float seconds);
    float GetDuration() const;

    State state = State::Stopped;
    bool isEmitting = false;
    bool isListed = false;
    int framesPlayed = 0;
    float time = 0;
    float runTime = 0;
    float delayLeft = 0;
    float missedSeconds = 0;
    float birthsDue = 0;
    Random random{0};

    std::vector<Particle> particles;
    Vector3 lowest;
    Vector3 highest;
    ParticleFrame frame;
    std::optional<Vector3> lastEmitterPosition;
    Vector3 emitterWorldVelocity;
    MeshCopy shapeMesh;
    Handle<ParticleSystem> subEmitterOwner;
};

}  // namespace Vellum
