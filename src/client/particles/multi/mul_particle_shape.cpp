/*
 * Picks a start point and a heading for each new particle. Init must run before the first Emit, as
 * it builds the matrix and the step count used there. Emit turns a step from NextStep into a share
 * of the arc or edge, and the chosen shape's formula turns that into a birth.
 */
#include "client/particles/multi/mul_particle_shape.h"

#include "client/particles/multi/particle_values.h"

namespace Lightfoot {
namespace {

constexpr int kMaxStepCount = 36;
constexpr float kLeastArc = 0.001f;

Vector3 FromPitchAndYaw(float theta, float beta) {
    return {std::sin(theta) * std::cos(beta), std::cos(theta), std::sin(theta) * std::sin(beta)};
}

}  // namespace

void MulParticleShape::Init() {
    shapeMatrix = Matrix4x4::TRS(position, Quaternion::Euler(rotation), scale);
    loopOrPingpong = 0;
    pingpongDir = 1;
    // A spread of 0.25 gives 4 steps, and one above 1 still gives 1, so Emit's modulo never meets
    // a zero. The first test catches a spread of 0 before the division.
    stepCount = spread <= 1.0f / kMaxStepCount ? kMaxStepCount : std::max(ToInt(1 / spread), 1);
    arc = arc == 0 ? kLeastArc : arc;
}

MulParticleShape::Birth MulParticleShape::Emit() {
    // Step 4 of 4 wraps to a share of 0, so a full circle does not get its first direction twice.
    const float stepShare = static_cast<float>(NextStep() % stepCount) / static_cast<float>(stepCount);
    if (shape == ShapeType::Edge) {
        return {shapeMatrix.MultiplyPoint3x4({emitterRadius * (stepShare - 0.5f), 0, 0}), Aim(Vector3::kForward)};
    }
    const float beta = arc * stepShare * kDegToRad;
    if (shape == ShapeType::Cone) {
        return EmitFromCone(beta);
    }
    const float randomFactor = GPUParticleCore::GetRandomNumb();
    if (shape == ShapeType::Circle) {
        return EmitOutward({std::cos(beta), 0, std::sin(beta)}, randomFactor);
    }
    const float thetaRange = shape == ShapeType::HemiSphere ? kPi / 2 : kPi;
    return EmitOutward(FromPitchAndYaw(randomFactor * thetaRange, beta), randomFactor);
}

int MulParticleShape::NextStep() {
    if (shapeMode != ShapeMode::Loop && shapeMode != ShapeMode::Pingpong) {
        return GPUParticleCore::GetRandomNumbInt();
    }
    // The step moves before it is read: with 4 steps and a speed of 1, Pingpong gives 1, 2, 3, 2,
    // 1, 0, 1. Loop counts on, and Emit's modulo wraps it.
    loopOrPingpong += speed * pingpongDir;
    if (shapeMode == ShapeMode::Pingpong && loopOrPingpong <= 0) {
        pingpongDir = 1;
    } else if (shapeMode == ShapeMode::Pingpong && loopOrPingpong >= static_cast<float>(stepCount - 1)) {
        pingpongDir = -1;
    }
    return ToInt(loopOrPingpong);
}

MulParticleShape::Birth MulParticleShape::EmitOutward(Vector3 direction, float randomFactor) const {
    return {shapeMatrix.MultiplyPoint3x4(direction * WithinThickness(emitterRadius, randomFactor)), Aim(direction)};
}

MulParticleShape::Birth MulParticleShape::EmitFromCone(float beta) const {
    const float randomFactor = GPUParticleCore::GetRandomNumb();
    const float height = GPUParticleCore::GetRandomNumb() * length;
    const Vector3 move = FromPitchAndYaw(WithinThickness(emitterAngle, randomFactor) * kDegToRad, beta);
    const Vector3 outward = Vector3{move.x, 0, move.z}.Normalized();
    // A radius of 1, an angle of 45 and a height of 2 give an outer bound of 3.
    const float distance = WithinThickness(emitterRadius + std::tan(emitterAngle * kDegToRad) * height, randomFactor);
    // The height runs along the emitter's axis, however the shape is turned.
    return {shapeMatrix.MultiplyPoint3x4(outward * distance) + Vector3::kUp * height, Aim(move)};
}

Vector3 MulParticleShape::Aim(Vector3 direction) const {
    // Normalized, since the matrix's scale would otherwise change the particle's speed.
    return shapeMatrix.MultiplyVector(direction).Normalized();
}

float MulParticleShape::WithinThickness(float outer, float randomFactor) const {
    return LerpUnclamped((1 - radiusThickness) * outer, outer, randomFactor);
}

}  // namespace Lightfoot
