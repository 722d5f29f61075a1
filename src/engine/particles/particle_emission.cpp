// When a ParticleSystem's particles are born, and what they start with.

#include "engine/math/scalar.h"
#include "engine/particles/particle_motion.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/shape_sampler.h"
#include "engine/scene/transform.h"

namespace Vellum {
namespace {

// Bounds on authored values, so that none of them can hang a frame or exhaust the memory.
constexpr float kShortestDuration = 0.05f;
constexpr float kShortestBurstInterval = 0.01f;
constexpr int kMostParticles = 100'000;
// Limits the loops that one step can pass through, and the cycles tried for one burst in a
// stretch. At the shortest duration, 100 loops cover 5 seconds.
constexpr int kMostRoundsInAStep = 100;

/// Lets a count that arithmetic makes whole come out whole, although it was summed from rounded steps.
constexpr float kCountingSlack = 1e-3f;

// Combines the parent's present look with start values that are already drawn, so it has to run
// after they are set.
void Inherit(Particle& particle, const Particle& parent, const ParticleSettings& parentSettings,
             SubEmitterProperties properties) {
    if (HasAny(properties, SubEmitterProperties::InheritColor)) {
        particle.startColor = particle.startColor * parent.GetColor(parentSettings);
    }
    if (HasAny(properties, SubEmitterProperties::InheritSize)) {
        particle.startSize *= parent.GetSize(parentSettings);
    }
    if (HasAny(properties, SubEmitterProperties::InheritRotation)) {
        particle.rotation += parent.rotation;
    }
    // The remaining seconds act as a factor: a lifetime of 0.5 under a parent with 3 seconds left
    // becomes 1.5. A parent at its end is passed over, as the factor would be 0 or less and the
    // particle would never be born.
    if (HasAny(properties, SubEmitterProperties::InheritLifetime) && parent.age < parent.lifetime) {
        particle.lifetime *= parent.lifetime - parent.age;
    }
}

}  // namespace

float ParticleSystem::GetDuration() const {
    // Written so that NaN also yields the shortest duration. The result is above 0, which the
    // divisions by it rely on.
    return main.duration > kShortestDuration ? main.duration : kShortestDuration;
}

// Uses up the start delay first, then cuts the rest of the step where the loop ends. With a
// duration of 5, a step of 0.3 from time 4.9 becomes a stretch of 0.1 with 0.2 left over, then one
// from 0 to 0.2.
void ParticleSystem::AdvanceEmitter(float seconds) {
    const float waited = Clamp(delayLeft, 0, seconds);
    delayLeft -= waited;
    float secondsLeft = seconds - waited;
    for (int round = 0; round < kMostRoundsInAStep && secondsLeft > 0 && isEmitting; ++round) {
        const float stretch = Clamp(GetDuration() - time, 0, secondsLeft);
        // The second test catches a step that ends exactly with the loop, where no time is left
        // over to show it.
        const bool endsTheLoop = stretch < secondsLeft || time + stretch >= GetDuration();
        secondsLeft -= stretch;
        // Advances before the emission, because EmitBatch gives it to the shape sampler. Unlike
        // `time`, it does not go back to 0 when the loop restarts.
        runTime += stretch;
        if (emission.enabled) {
            const Emission own{.from = time, .to = time + stretch, .timeLeftInStep = secondsLeft};
            EmitBursts(own);
            EmitAtRates(own);
        }
        time += stretch;
        if (endsTheLoop) {
            isEmitting = main.loop;
            time = main.loop ? 0 : GetDuration();
        }
    }
}

void ParticleSystem::EmitAtRates(const Emission& stretch) {
    const float loopShare = stretch.from / GetDuration();
    const float speed = stretch.parent ? stretch.parent->totalVelocity.Magnitude() : emitterWorldVelocity.Magnitude();
    // Births per second: 2 per unit of distance at a speed of 3 add 6.
    const float rate = emission.rateOverTime.Evaluate(loopShare, random.NextFloat()) +
                       emission.rateOverDistance.Evaluate(loopShare, random.NextFloat()) * speed;
    // The negated test also turns away NaN. Past this point, dividing by the rate is possible.
    if (!(rate > 0) || !std::isfinite(rate)) {
        return;
    }
    // A parent particle has no tally of its own, so its share of a birth is taken from its age.
    const float before = stretch.parent ? Repeat(stretch.from * rate + kCountingSlack, 1) - kCountingSlack : birthsDue;
    // With 0.4 due before, a rate of 10 over 0.25 seconds makes 2.9: two are born and 0.9 is
    // carried over. The cap comes before the conversion to a whole number, which a huge rate could
    // overflow.
    const float due = std::min<float>(before + rate * (stretch.to - stretch.from), kMostParticles);
    const int count = FloorToInt(due + kCountingSlack);
    // The slack can round a tally up, as from 2.9999 to 3. The carry is then slightly below 0,
    // which evens out the count later.
    if (!stretch.parent) {
        birthsDue = due - count;
    }
    // The first birth falls where the tally reaches 1: from 0.4 at a rate of 10 that is 0.06
    // seconds in, and the next follows 0.1 later.
    EmitBatch(count, stretch, stretch.from + (1 - before) / rate, 1 / rate);
}

void ParticleSystem::EmitBursts(const Emission& stretch) {
    for (const Burst& burst : emission.bursts) {
        const float interval = std::max(kShortestBurstInterval, burst.repeatInterval);
        // Skips the cycles long past. For a burst at 1 repeating every 0.5, a stretch from 2.2
        // starts at cycle 2, which lies at 2.0 and is passed over below, so cycle 3 at 2.5 is the
        // first that can fire.
        const float firstCycle = std::max(0.0f, std::floor((stretch.from - burst.time) / interval));
        for (int round = 0; round < kMostRoundsInAStep; ++round) {
            const float cycle = firstCycle + round;
            const float at = burst.time + cycle * interval;
            // The end is excluded and the start included, so a burst on the border of two
            // stretches fires in the later one only. A cycleCount of 0 or less sets no limit.
            if (!(at < stretch.to) || (burst.cycleCount > 0 && cycle >= burst.cycleCount)) {
                break;
            }
            if (at >= stretch.from) {
                EmitBurst(burst, stretch, at);
            }
        }
    }
}

void ParticleSystem::EmitBurst(const Burst& burst, const Emission& stretch, float at) {
    // The draw stays below 1, so a probability of 1 always fires and 0 never does.
    if (random.NextFloat() < burst.probability) {
        EmitBatch(RoundToInt(burst.count.Evaluate(at / GetDuration(), random.NextFloat())), stretch, at, 0);
    }
}

/// Each particle is as old at the end of the step as its moment of birth makes it.
void ParticleSystem::EmitBatch(int count, const Emission& stretch, float firstTime, float timeApart) {
    const int capacity = Clamp(main.maxParticles, 0, kMostParticles);
    // Because count is at most the capacity, the excess below cannot exceed the particles present,
    // and the erase stays within the list.
    count = Clamp(count, 0, capacity);
    // A ring buffer makes room at the front of the list: with 95 particles, a capacity of 100 and
    // 10 births, 5 go. In the other mode the births that do not fit are dropped.
    if (const int excess = GetParticleCount() + count - capacity;
        excess > 0 && main.ringBufferMode != RingBufferMode::Disabled) {
        particles.erase(particles.begin(), particles.begin() + excess);
    }
    const int bornCount = std::min(count, capacity - GetParticleCount());
    if (bornCount <= 0) {
        return;
    }
    ShapeSampler sampler(shape, shapeMesh, random, stretch.parent ? stretch.from : runTime);
    const ParticleMotion motion(*this, frame, random);
    for (int index = 0; index < bornCount; ++index) {
        const float bornAt = firstTime + index * timeApart;
        Particle particle =
            MakeParticle(sampler.Sample(static_cast<float>(index) / count), stretch, bornAt / GetDuration());
        // Counts the rest of the stretch and then what follows it in the step. The slack in the
        // tally can put a birth just past the end, hence the floor of 0.
        particle.age = std::max(0.0f, stretch.to - bornAt) + stretch.timeLeftInStep;
        // Leaves out a particle whose life would be over within this step, and one whose lifetime
        // is NaN.
        if (!(particle.age < particle.lifetime)) {
            continue;
        }
        // The frame holds one emitter position for the whole step, so outside local space the
        // particle is set back along the emitter's path: at a velocity of 10 and an age of 0.02,
        // by 0.2.
        if (main.simulationSpace != ParticleSpace::Local && main.emitterVelocityMode != EmitterVelocityMode::Custom) {
            particle.position -= particle.emitterVelocity * particle.age;
        }
        motion.Advance(particle, particle.age);
        particles.push_back(particle);
        // Only particles without a parent set off births, so a sub-emitter's own particles do not
        // start a further chain here.
        if (subEmitters.enabled && !stretch.parent) {
            SetOffSubEmitters(SubEmitterType::Birth, particle, particle.age);
        }
    }
}

Particle ParticleSystem::MakeParticle(const ShapePoint& point, const Emission& stretch, float loopShare) {
    const auto draw = [&](const MinMaxCurve& curve) { return curve.Evaluate(loopShare, random.NextFloat()); };
    const auto drawAxes = [&](const AxisCurves& axes) { return Vector3{draw(axes.x), draw(axes.y), draw(axes.z)}; };
    const Vector3 shapeScale =
        main.scalingMode == ParticleScalingMode::Shape ? GetTransform()->GetLossyScale() : Vector3::kOne;

    Particle particle;
    particle.seed = random.NextUInt();
    particle.position = frame.emitterToSimulation.MultiplyPoint3x4(point.position * shapeScale) + stretch.offset;
    particle.velocity = frame.emitterToSimulation.MultiplyVector(point.direction * draw(main.startSpeed));
    particle.emitterVelocity = stretch.parent ? stretch.parentVelocity : frame.emitterVelocity;
    particle.lifetime = draw(main.startLifetime);
    // A single size is read from the x curve, whereas a single rotation below is read from z.
    particle.startSize = main.startSize3D ? drawAxes(main.startSize) : Vector3::kOne * draw(main.startSize.x);
    particle.startColor = main.startColor.Evaluate(loopShare, random.NextFloat()) * point.color;
    particle.turnSign = random.NextFloat() < main.flipRotation ? -1 : 1;
    particle.rotation =
        main.startRotation3D ? drawAxes(main.startRotation) : Vector3::kForward * draw(main.startRotation.z);
    // Mirrors the drawn rotation only. The alignment to the direction is added afterwards, so that
    // the sign cannot turn it away.
    particle.rotation *= particle.turnSign;
    if (shape.enabled && shape.alignToDirection) {
        particle.rotation += Quaternion::LookRotation(point.direction).EulerAngles() * kDegToRad;
    }
    if (const LifetimeByEmitterSpeedModule& module = lifetimeByEmitterSpeed; module.enabled) {
        const float speedShare = InverseLerp(module.range.x, module.range.y, emitterWorldVelocity.Magnitude());
        particle.lifetime *= module.curve.Evaluate(speedShare, random.NextFloat());
    }
    // Comes last, so that the parent's values act on the finished lifetime, size, colour and
    // rotation.
    if (stretch.parent) {
        Inherit(particle, *stretch.parent, *stretch.parentSettings, stretch.inherited);
    }
    return particle;
}

void ParticleSystem::ClaimSubEmitters() {
    for (const SubEmitter& link : subEmitters.items) {
        if (link.system && link.system != this) {
            // A system listed by several owners belongs to the one that claimed it last.
            link.system->subEmitterOwner = this;
        }
    }
}

// The claim alone is not enough: the owner's module may have been disabled or the link removed
// since, so the owner's present list is searched too.
bool ParticleSystem::IsSubEmitter() const {
    const auto isThis = [this](const SubEmitter& link) { return link.system == this; };
    return subEmitterOwner && subEmitterOwner->subEmitters.enabled &&
           std::ranges::any_of(subEmitterOwner->subEmitters.items, isThis);
}

void ParticleSystem::SetOffSubEmitters(SubEmitterType type, const Particle& particle, float seconds) {
    for (uint32_t index = 0; index < subEmitters.items.size(); ++index) {
        const SubEmitter& link = subEmitters.items[index];
        if (link.type == type && link.system && link.system != this && link.system->IsActiveAndEnabled() &&
            particle.GetRandom(ParticleTrait::SubEmitter, index) < link.probability) {
            link.system->EmitFrom(particle, *this, link, seconds);
        }
    }
}

void ParticleSystem::EmitFrom(const Particle& parent, const ParticleSystem& owner, const SubEmitter& link,
                              float seconds) {
    if (!emission.enabled) {
        return;
    }
    const Matrix4x4 toOwnSpace = GetFrame().worldToSimulation * owner.frame.simulationToWorld;
    // MakeParticle adds the offset to a point already placed around the emitter, so the emitter's
    // position is taken off: with the emitter at x = 1 and the parent at x = 5, the offset of 4
    // centres the shape on the parent.
    Emission stretch{.offset = toOwnSpace.MultiplyPoint3x4(parent.position) - frame.emitterToSimulation.GetPosition(),
                     .parent = &parent,
                     .parentVelocity = toOwnSpace.MultiplyVector(parent.totalVelocity),
                     .parentSettings = &owner,
                     .inherited = link.properties};
    // Links of the other types mark a single moment, so every burst gets its chance at once
    // whatever its time, and the rates do not count.
    if (link.type != SubEmitterType::Birth) {
        for (const Burst& burst : emission.bursts) {
            EmitBurst(burst, stretch, 0);
        }
    } else {
        const bool lastsAsLong = main.loop || HasAny(link.properties, SubEmitterProperties::InheritDuration);
        // The parent's age stands in for the loop time: at age 1 after 0.1 seconds, the stretch
        // runs from 0.9 to 1. Once the age is far enough past the limit below, the stretch is
        // empty and nothing is born.
        stretch.from = std::max(0.0f, parent.age - seconds);
        stretch.to = std::min(parent.age, lastsAsLong ? parent.lifetime : GetDuration());
        if (stretch.to > stretch.from) {
            EmitBursts(stretch);
            EmitAtRates(stretch);
        }
    }
    // A parent can give particles to a system that is itself stopped, so it is enlisted as soon as
    // it holds some.
    if (IsStopped() && !particles.empty()) {
        Enlist();
    }
}

}  // namespace Vellum
