/*
 * Moves one particle through one time step under the settings that affect its motion. The
 * constructor works out once what holds for all particles: a steady turning speed, if there is
 * one, and whether any module bends the motion. AdvanceByModules changes the particle's own
 * velocity, adds what the modules contribute, moves and turns the particle, and tests the finished
 * move for a collision. Positions and velocities are in simulation space, and the frame's matrices
 * carry them to emitter or world space and back.
 */
#include "engine/particles/particle_motion.h"

#include "engine/physics/physics.h"
#include "engine/scene/transform.h"

namespace Vellum {

namespace {

bool IsConstant(const MinMaxCurve& curve) {
    return curve.mode == ParticleCurveMode::Constant;
}

}  // namespace

ParticleMotion::ParticleMotion(const ParticleSettings& settings, const ParticleFrame& frame, Random& random)
    : settings(settings), frame(frame), random(random) {
    // A constant curve neither reads the time nor draws, so one particle stands for all.
    const AxisModule& turn = settings.rotationOverLifetime;
    const AxisCurves& axes = turn.axes;
    // Without separate axes only z is evaluated, so varying curves on x and y do not count against
    // a steady turn.
    const bool isSteady =
        turn.separateAxes ? IsConstant(axes.x) && IsConstant(axes.y) && IsConstant(axes.z) : IsConstant(axes.z);
    if (turn.enabled && isSteady) {
        steadyTurn = GetTurnSpeed(Particle(), turn, 0);
    }
    // Neither gravity nor a constant turn counts against this: a constant z curve leaves it true,
    // one that varies over life makes it false.
    isBallistic = !settings.forceOverLifetime.enabled && !settings.velocityOverLifetime.enabled &&
                  !settings.inheritVelocity.enabled && !settings.limitVelocityOverLifetime.enabled &&
                  (!turn.enabled || steadyTurn) && !settings.rotationBySpeed.enabled && !settings.collision.enabled;
}

bool ParticleMotion::AdvanceByModules(Particle& particle, float seconds) const {
    // The velocity changes before the position does, so the step already moves at the new speed:
    // from rest, a gravity of -10 over 0.1 s gives -1 and a move of -0.1.
    particle.velocity += frame.gravity * seconds;
    if (settings.forceOverLifetime.enabled) {
        particle.velocity += GetForce(particle) * seconds;
    }
    const bool addsVelocity = settings.velocityOverLifetime.enabled || settings.inheritVelocity.enabled;
    const Vector3 added = addsVelocity ? GetAddedVelocity(particle, seconds) : Vector3();
    if (settings.limitVelocityOverLifetime.enabled) {
        Limit(particle, added, seconds);
    }
    // Kept apart from velocity, which carries over to the next step, or the added part would pile
    // up. A velocity of 4, an added 1 and a speedModifier of 0.5 move the particle at 2.5, and
    // velocity stays 4.
    particle.totalVelocity = particle.velocity + added;
    if (const VelocityOverLifetimeModule& module = settings.velocityOverLifetime; module.enabled) {
        particle.totalVelocity *=
            particle.Evaluate(module.speedModifier, particle.GetLifeShare(), ParticleTrait::Orbit);
    }
    const Vector3 from = particle.position;
    particle.position += particle.totalVelocity * seconds;

    if (const AxisModule& module = settings.rotationOverLifetime; module.enabled) {
        const Vector3 speed = steadyTurn ? *steadyTurn : GetTurnSpeed(particle, module, particle.GetLifeShare());
        particle.rotation += speed * (seconds * particle.turnSign);
    }
    if (const AxisModule& module = settings.rotationBySpeed; module.enabled) {
        const Vector3 speed = GetTurnSpeed(particle, module, particle.GetSpeedShare(module.range));
        particle.rotation += speed * (seconds * particle.turnSign);
    }
    return settings.collision.enabled && Collide(particle, from);
}

// Custom is treated like Local here. As a direction, the vector is turned and scaled but not
// shifted.
Vector3 ParticleMotion::ToSimulation(Vector3 vector, ParticleSpace space) const {
    return (space == ParticleSpace::World ? frame.worldToSimulation : frame.emitterToSimulation).MultiplyVector(vector);
}

Vector3 ParticleMotion::GetForce(const Particle& particle) const {
    const ForceOverLifetimeModule& module = settings.forceOverLifetime;
    // The dice carry nothing but a seed. A fresh one gives a new draw at each step, the particle's
    // own gives the same draw throughout its life.
    const Particle dice{.seed = module.randomized ? random.NextUInt() : particle.seed};
    return ToSimulation(dice.Evaluate(module.force, particle.GetLifeShare(), ParticleTrait::Force), module.space);
}

Vector3 ParticleMotion::GetAddedVelocity(const Particle& particle, float seconds) const {
    const float time = particle.GetLifeShare();
    Vector3 added;
    if (const VelocityOverLifetimeModule& module = settings.velocityOverLifetime; module.enabled) {
        added += ToSimulation(particle.Evaluate(module.linear, time, ParticleTrait::Velocity), module.space);
        added += GetOrbitVelocity(particle, seconds);
    }
    const InheritVelocityModule& inherit = settings.inheritVelocity;
    if (inherit.enabled && settings.main.simulationSpace != ParticleSpace::Local) {
        const Vector3 emitter =
            inherit.mode == InheritVelocityMode::Initial ? particle.emitterVelocity : frame.emitterVelocity;
        added += emitter * particle.Evaluate(inherit.curve, time, ParticleTrait::Inherit);
    }
    return added;
}

/// The chord of the turn rather than its tangent, so that an orbit keeps its radius.
Vector3 ParticleMotion::GetOrbitVelocity(const Particle& particle, float seconds) const {
    const VelocityOverLifetimeModule& module = settings.velocityOverLifetime;
    const float time = particle.GetLifeShare();
    const Vector3 turn = particle.Evaluate(module.orbital, time, ParticleTrait::Orbit);
    const float outward = particle.Evaluate(module.radial, time, ParticleTrait::Orbit);
    // The step length is a divisor below, so a step of 0 has to leave here.
    if ((turn.Equals({}) && outward == 0) || seconds <= 0) {
        return {};
    }
    const Vector3 centre = particle.Evaluate(module.orbitalOffset, time, ParticleTrait::Orbit);
    const Vector3 arm = frame.simulationToEmitter.MultiplyPoint3x4(particle.position) - centre;
    // For an arm of (1, 0, 0) and a quarter turn about z in one second the chord is (-1, 1, 0),
    // which ends at (0, 1, 0), still 1 from the centre. Euler takes degrees, hence the factor.
    const Vector3 chord = Quaternion::Euler(turn * (seconds * kRadToDeg)) * arm - arm;
    return frame.emitterToSimulation.MultiplyVector(chord / seconds + arm.Normalized() * outward);
}

void ParticleMotion::Limit(Particle& particle, Vector3 added, float seconds) const {
    constexpr float kDampingsPerSecond = 30;
    const LimitVelocityOverLifetimeModule& module = settings.limitVelocityOverLifetime;
    const float time = particle.GetLifeShare();
    // The limit and the drag act on the sum, and the added part is taken off again at the end, so
    // that only the particle's own velocity is stored.
    Vector3 velocity = particle.velocity + added;
    Vector3 allowed;
    if (module.separateAxes) {
        const Matrix4x4& toAxes =
            module.space == ParticleSpace::World ? frame.simulationToWorld : frame.simulationToEmitter;
        const Vector3 limits = particle.Evaluate(module.axisLimits, time, ParticleTrait::Limit);
        allowed =
            ToSimulation(Vector3::Max(-limits, Vector3::Min(toAxes.MultiplyVector(velocity), limits)), module.space);
    } else {
        allowed = Vector3::ClampMagnitude(velocity, particle.Evaluate(module.limit, time, ParticleTrait::Limit));
    }
    // The power makes the loss independent of the step length. With a dampen of 0.5, a speed of 10
    // and a limit of 2, one step of 1/15 s gives 4, and so do two of 1/30 s, by way of 6.
    velocity = Vector3::Lerp(allowed, velocity, std::pow(1 - Clamp01(module.dampen), seconds * kDampingsPerSecond));

    float drag = particle.Evaluate(module.drag, time, ParticleTrait::Limit);
    if (drag != 0 && module.multiplyDragByParticleSize) {
        const float radius = particle.GetSize(settings).x / 2;
        drag *= kPi * radius * radius;
    }
    if (module.multiplyDragByParticleVelocity) {
        drag *= velocity.SqrMagnitude();
    }
    particle.velocity = Vector3::MoveTowards(velocity, {}, drag * seconds) - added;
}

Vector3 ParticleMotion::GetTurnSpeed(const Particle& particle, const AxisModule& module, float time) {
    return module.separateAxes ? particle.Evaluate(module.axes, time, ParticleTrait::Turn)
                               : Vector3::kForward * particle.Evaluate(module.axes.z, time, ParticleTrait::Turn);
}

bool ParticleMotion::Collide(Particle& particle, Vector3 from) const {
    const CollisionModule& module = settings.collision;
    const float radius = particle.GetSize(settings).x * frame.sizeScale.x * module.radiusScale / 2;
    const Vector3 start = frame.simulationToWorld.MultiplyPoint3x4(from);
    const Vector3 end = frame.simulationToWorld.MultiplyPoint3x4(particle.position);
    const Vector3 path = end - start;
    if (module.type == ParticleCollisionType::World) {
        // The ray is longer than the path by the radius, so that the particle's front edge hits
        // and not its centre.
        const std::optional<RaycastHit> hit =
            path.IsFinite()
                ? Physics::Raycast({start, path.Normalized()}, path.Magnitude() + radius, module.collidesWith)
                : std::nullopt;
        if (hit) {
            Bounce(particle, hit->point + hit->normal * radius, hit->normal);
        }
        return hit.has_value();
    }
    for (const Handle<Transform>& plane : module.planes) {
        const Vector3 normal = plane ? plane->GetUp() : Vector3();
        // How far the particle reaches behind the plane: 0.3 for a radius of 0.5 with the centre
        // 0.2 above. The 0 for an empty handle fails the test below.
        const float depth = plane ? radius - Vector3::Dot(end - plane->GetPosition(), normal) : 0;
        // A particle already moving away is left alone, or Bounce would turn it back into the
        // plane.
        if (depth > 0 && Vector3::Dot(path, normal) < 0) {
            Bounce(particle, end + normal * depth, normal);
            return true;
        }
    }
    return false;
}

void ParticleMotion::Bounce(Particle& particle, Vector3 worldPosition, Vector3 worldNormal) const {
    const CollisionModule& module = settings.collision;
    const auto evaluate = [&](const MinMaxCurve& curve) {
        return particle.Evaluate(curve, particle.GetLifeShare(), ParticleTrait::Collision);
    };
    Vector3 velocity = frame.simulationToWorld.MultiplyVector(particle.totalVelocity);
    // A bounce of 0 keeps only the slide along the surface, and 1 mirrors. With 0.5, (3, -4, 0) on
    // a level floor becomes (3, 2, 0).
    velocity -= worldNormal * (Vector3::Dot(velocity, worldNormal) * (1 + evaluate(module.bounce)));
    velocity *= 1 - evaluate(module.dampen);

    // Must be taken before totalVelocity is overwritten. It includes the effect of speedModifier,
    // so velocity and totalVelocity keep their difference.
    const Vector3 added = particle.totalVelocity - particle.velocity;
    particle.position = frame.worldToSimulation.MultiplyPoint3x4(worldPosition);
    particle.totalVelocity = frame.worldToSimulation.MultiplyVector(velocity);
    particle.velocity = particle.totalVelocity - added;
    particle.age += particle.lifetime * evaluate(module.lifetimeLoss);
    // The speed tested is the one in world space after bounce and dampen. Setting the age to the
    // lifetime is all that is done here to end the particle.
    if (const float speed = velocity.Magnitude(); speed < module.minKillSpeed || speed > module.maxKillSpeed) {
        particle.age = particle.lifetime;
    }
}

}  // namespace Vellum
