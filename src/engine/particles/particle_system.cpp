/*
 * Runs particle systems through time: it starts, pauses, stops and steps them, and tracks the box
 * around their particles. Play puts a system on a shared list, which UpdateAll walks after the
 * late updates and then prunes of systems that no longer play. UpdateOnce turns the frame's time
 * into short steps, and RunInSteps measures the emitter before them, since they read the frame
 * that this refreshes. Within a step the living particles age and move through ParticleMotion
 * before new ones are born, so that the newborn are not aged by the whole step.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>

#include "engine/math/lanes.h"
#include "engine/math/scalar.h"
#include "engine/particles/particle_motion.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/physics/physics.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Vellum {
namespace {

// A long time is simulated in short steps, but never in so many that a frame hangs.
constexpr float kLongestStep = 0.05f;
// Together these cover 10 seconds at most. For a longer time the count stays at 200 and the steps
// grow.
constexpr int kMostSteps = 200;

// Handles rather than pointers, since a listed system may be destroyed. The isListed flag of a
// system tells whether it is in here.
std::vector<Handle<ParticleSystem>> playing;

}  // namespace

void ParticleSystem::StartModule() {
    ClassRegistry::Register<ParticleSystem, ParticleSystemRenderer>();
    FrameLoop::Add(FramePhase::AfterLateUpdate, UpdateAll);
}

void ParticleSystem::StopModule() {
    playing.clear();
}

void ParticleSystem::UpdateAll() {
    // By index, since sub-emitters and stop actions start further systems.
    for (size_t index = 0; index < playing.size(); ++index) {
        if (ParticleSystem* system = playing[index].Get(); system && system->IsPlaying()) {
            GuardedCall([system] { system->UpdateOnce(); }, system);
        }
    }
    // Clearing isListed along with the entry lets Enlist add the system again later. The handle is
    // tested first, as a destroyed system has no flag to write.
    std::erase_if(playing, [](const Handle<ParticleSystem>& system) {
        if (system) {
            system->isListed = system->IsPlaying();
        }
        return !system || !system->isListed;
    });
}

void ParticleSystem::OnEnable() {
    // Called for its effect: it adds the renderer when the object has none.
    GetRenderer();
    if (main.playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Stop(ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Fields(FieldArchive& archive) {
    Vellum::Fields(archive, static_cast<ParticleSettings&>(*this));
}

Handle<ParticleSystemRenderer> ParticleSystem::GetRenderer() const {
    return GetGameObject()->GetOrAddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::Play() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    // Read before Enlist, which changes the state that both calls look at.
    const bool startsOver = !IsPaused() && !IsEmitting();
    Enlist();
    if (startsOver) {
        Restart();
    }
}

void ParticleSystem::Enlist() {
    state = State::Playing;
    // The flag outlasts a pause until UpdateAll prunes the list, so pausing and playing again
    // within a frame adds no second entry.
    if (!std::exchange(isListed, true)) {
        playing.emplace_back(this);
    }
}

void ParticleSystem::Restart() {
    random.Seed(main.useAutoRandomSeed ? Random::Shared().NextUInt() : main.randomSeed);
    isEmitting = true;
    framesPlayed = 0;
    time = 0;
    runTime = 0;
    missedSeconds = 0;
    birthsDue = 0;
    // Without a last position MeasureEmitter finds no movement, so a system that was moved while
    // stopped does not start with a false velocity.
    lastEmitterPosition.reset();
    ClaimSubEmitters();

    // Prewarming needs a loop. It replaces the start delay and runs one whole duration at once: 20
    // seconds become 200 steps of 0.1 seconds.
    const bool prewarms = main.prewarm && main.loop;
    delayLeft = prewarms ? 0 : main.startDelay.Evaluate(0, random.NextFloat());
    if (prewarms) {
        RunInSteps(GetDuration());
    }
}

void ParticleSystem::Pause() {
    if (IsPlaying()) {
        state = State::Paused;
    }
}

// Clearing ends the system at once without Finish, so no stop action runs. Otherwise the particles
// live out their time, for which a paused system has to play again.
void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    isEmitting = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        Clear();
        state = State::Stopped;
    } else if (IsPaused()) {
        Enlist();
    }
}

// The bounds keep their old values; GetBounds ignores them while there are no particles.
void ParticleSystem::Clear() {
    particles.clear();
}

void ParticleSystem::Simulate(float seconds, bool restart) {
    // A stopped system has no emission to go on with, so it starts over even without `restart`.
    if (restart || IsStopped()) {
        Clear();
        Restart();
    }
    RunInSteps(seconds);
    state = State::Paused;
}

void ParticleSystem::UpdateOnce() {
    const float seconds =
        (main.useUnscaledTime ? Time::GetUnscaledDeltaTime() : Time::GetDeltaTime()) * main.simulationSpeed;
    if (IsCulled()) {
        if (main.cullingMode == ParticleCullingMode::PauseAndCatchup) {
            missedSeconds = std::min(missedSeconds + seconds, kLongestStep * kMostSteps);
        }
        // Otherwise the way travelled while culled would count as the movement of a single frame.
        lastEmitterPosition.reset();
        return;
    }
    ++framesPlayed;
    // The time missed while culled is spent once, on top of this frame's.
    RunInSteps(seconds + std::exchange(missedSeconds, 0.0f));
    if (!isEmitting && particles.empty()) {
        Finish();
    }
}

/// Only particles that have had their chance to be seen are paused, or a system would never begin.
bool ParticleSystem::IsCulled() const {
    // Automatic pauses only endless emission. A system that is running out goes on unseen, so that
    // it can finish.
    const bool pauses = main.cullingMode == ParticleCullingMode::Automatic
                            ? main.loop && isEmitting
                            : main.cullingMode != ParticleCullingMode::AlwaysSimulate;
    if (!pauses || framesPlayed == 0 || particles.empty() || IsSubEmitter()) {
        return false;
    }
    const Handle<ParticleSystemRenderer> renderer = GetRenderer();
    // A disabled renderer says nothing about visibility, so its system keeps running.
    return renderer->IsEnabled() && !renderer->IsVisible();
}

void ParticleSystem::RunInSteps(float seconds) {
    // Written as a negation so that NaN is turned away too. A time of zero would make
    // MeasureEmitter and the step length divide by zero.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        return;
    }
    MeasureEmitter(seconds);
    // Rounding up keeps the steps within the limit: 0.12 seconds become 3 steps of 0.04, not 2 of
    // 0.06.
    const int count = CeilToInt(std::min<float>(seconds / kLongestStep, kMostSteps));
    for (int step = 0; step < count; ++step) {
        Step(seconds / count);
    }
    // A ring buffer drops its oldest particles to make room for the newborn, after the step measured them.
    if (main.ringBufferMode != RingBufferMode::Disabled) {
        ForgetBounds();
        Measure(particles);
    }
}

void ParticleSystem::ForgetBounds() {
    // Inside out, so the first particle measured sets both corners. If none is measured, the
    // extents are not finite and GetBounds leaves them out.
    lowest = Vector3::kOne * kInfinity;
    highest = -lowest;
}

void ParticleSystem::Measure(std::span<const Particle> measured) {
    for (const Particle& particle : measured) {
        Measure(particle);
    }
}

void ParticleSystem::MeasureEmitter(float seconds) {
    const Vector3 position = GetTransform()->GetPosition();
    const Vector3 moved = position - lastEmitterPosition.value_or(position);
    lastEmitterPosition = position;
    emitterWorldVelocity =
        main.emitterVelocityMode == EmitterVelocityMode::Custom ? main.emitterVelocity : moved / seconds;
    // GetFrame also refreshes the matrices that Step and AgeParticles read from `frame`, so this
    // has to run before the steps.
    frame.emitterVelocity = GetFrame().worldToSimulation.MultiplyVector(emitterWorldVelocity);
}

void ParticleSystem::Step(float seconds) {
    // Restart passes a random draw as the second argument; here it is fixed, as one gravity serves
    // the whole system.
    const float gravity = main.gravityModifier.Evaluate(time / GetDuration(), 0.5f);
    frame.gravity = frame.worldToSimulation.MultiplyVector(Physics::kGravity * gravity);
    AgeParticles(seconds);
    // The newborn are appended behind the survivors: with 10 survivors and 3 births, the measuring
    // below starts at index 10.
    const size_t survivorCount = particles.size();
    if (isEmitting && IsSubEmitter()) {
        isEmitting = false;
    }
    if (isEmitting) {
        AdvanceEmitter(seconds);
    }
    // A full ring buffer drops survivors to make room, and newborn that do not outlive their birth are not kept, so
    // there may now be fewer particles than survived. RunInSteps measures a ring buffer whole afterwards.
    Measure(std::span(particles).subspan(std::min(survivorCount, particles.size())));
}

void ParticleSystem::AgeParticles(float seconds) {
    const ParticleMotion motion(*this, frame, random);
    const bool hasSubEmitters = subEmitters.enabled && !subEmitters.items.empty();
    // Once emission ends nothing replaces the particles any more, so those past their lifetime die
    // in the next step.
    const bool keepsUntilReplaced = main.ringBufferMode != RingBufferMode::Disabled && isEmitting;
    const Vector2 loopRange =
        main.ringBufferMode == RingBufferMode::LoopUntilReplaced ? main.ringBufferLoopRange : Vector2::kOne;

    const auto isAlive = [keepsUntilReplaced](const Particle& particle) {
        return keepsUntilReplaced || particle.age < particle.lifetime;
    };
    // The survivors are measured here rather than in a pass of their own, in registers: the bounds in members would be
    // read and written again for each particle. The fourth lane is never kept.
    ForgetBounds();
    Lanes low = ToLanes(lowest);
    Lanes high = ToLanes(highest);
    bool hasDeaths = false;
    for (Particle& particle : particles) {
        // Taken before the age grows: a particle with 0.02 seconds left in a step of 0.05 moves
        // for 0.02 only and dies where its life ends.
        const float livedSeconds = keepsUntilReplaced ? seconds : Clamp(particle.lifetime - particle.age, 0, seconds);
        particle.age += seconds;
        // With a range of 0.25 to 0.75 and a lifetime of 4, age 3 goes back to 1. Outside the
        // looping mode the range is 1 to 1, which holds the particle at its full lifetime.
        if (keepsUntilReplaced && particle.GetLifeShare() >= loopRange.y) {
            particle.age = loopRange.x * particle.lifetime;
        }
        const bool hasCollided = motion.Advance(particle, livedSeconds);
        const bool dies = !isAlive(particle);
        hasDeaths = hasDeaths || dies;
        if (!dies) {
            // As Vector3::Min and Max compare: the bound stays where the position is NaN or equal to it.
            static_assert(offsetof(Particle, position) + sizeof(Lanes) <= sizeof(Particle));
            Lanes position;
            std::memcpy(&position, reinterpret_cast<const std::byte*>(&particle) + offsetof(Particle, position),
                        sizeof(position));
            // The operand order matters: the instruction returns its second operand when either is
            // NaN. Swapped, a NaN position would replace the bound.
            low = _mm_min_ps(position, low);
            high = _mm_max_ps(position, high);
        }
        if (hasSubEmitters) {
            // Birth covers the whole step, while a collision or a death is a single moment and
            // gets no time. The dead are still in the list here, so their last state can be read.
            SetOffSubEmitters(SubEmitterType::Birth, particle, seconds);
            if (hasCollided) {
                SetOffSubEmitters(SubEmitterType::Collision, particle, 0);
            }
            if (dies) {
                SetOffSubEmitters(SubEmitterType::Death, particle, 0);
            }
        }
    }
    lowest = ToVector3(low);
    highest = ToVector3(high);
    // The dead go in a pass of their own: copying a particle that was only just written stalls the processor, and
    // most steps lose none.
    if (hasDeaths) {
        // The order of the survivors is kept, which GetParticles promises as oldest first.
        std::erase_if(particles, std::not_fn(isAlive));
    }
}

void ParticleSystem::Finish() {
    // Set before the stop action, so that a handler which calls Play finds the system stopped and
    // starts it over.
    state = State::Stopped;
    // A sub-emitter rests between its owner's particles, which is no end.
    if (IsSubEmitter()) {
        return;
    }
    if (main.stopAction == ParticleStopAction::Disable) {
        GetGameObject()->SetActive(false);
    } else if (main.stopAction == ParticleStopAction::Destroy) {
        Destroy(GetGameObject());
    } else if (main.stopAction == ParticleStopAction::Callback) {
        GuardedInvoke(stopped);
    }
}

const ParticleFrame& ParticleSystem::GetFrame() {
    const Transform& transform = *GetTransform();
    frame.sizeScale = Vector3::kOne;
    if (main.scalingMode != ParticleScalingMode::Shape) {
        frame.sizeScale =
            main.scalingMode == ParticleScalingMode::Local ? transform.GetLocalScale() : transform.GetLossyScale();
    }
    const Matrix4x4 emitterToWorld = Matrix4x4::TRS(transform.GetPosition(), transform.GetRotation(), frame.sizeScale);
    Matrix4x4 simulationToWorld = Matrix4x4::kIdentity;
    if (main.simulationSpace == ParticleSpace::Local) {
        simulationToWorld = emitterToWorld;
    } else if (main.simulationSpace == ParticleSpace::Custom && main.customSimulationSpace) {
        simulationToWorld = main.customSimulationSpace->GetLocalToWorldMatrix();
    }
    // The inverse is worked out again only when the matrix has changed.
    if (!simulationToWorld.Equals(frame.simulationToWorld)) {
        frame.simulationToWorld = simulationToWorld;
        frame.worldToSimulation = simulationToWorld.Inverse();
    }
    const bool isLocal = main.simulationSpace == ParticleSpace::Local;
    frame.emitterToSimulation = isLocal ? Matrix4x4::kIdentity : frame.worldToSimulation * emitterToWorld;
    frame.simulationToEmitter = isLocal ? Matrix4x4::kIdentity : frame.emitterToSimulation.Inverse();
    return frame;
}

Bounds ParticleSystem::GetBounds() {
    Bounds bounds{GetTransform()->GetPosition(), {}};
    // Corners at -1 and 3 on an axis give a centre of 1 and an extent of 2. Only the centres count
    // here; the renderer adds the size of what it draws.
    if (const Bounds own{(lowest + highest) / 2, (highest - lowest) / 2};
        !particles.empty() && own.extents.IsFinite()) {
        bounds.Encapsulate(own.Transformed(GetFrame().simulationToWorld));
    }
    return bounds;
}

}  // namespace Vellum
