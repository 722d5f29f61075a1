#include "client/particles/multi/particle_calc_util.h"

#include <array>

#include "client/particles/multi/mul_particle_mesh.h"

namespace Lightfoot {
namespace {

constexpr int kWholeDegrees = 360;

struct Turn {
    float cos = 1;
    float sin = 0;
};

const std::array<Turn, kWholeDegrees> kTurns = [] {
    std::array<Turn, kWholeDegrees> turns;
    for (int degrees = 0; degrees < kWholeDegrees; ++degrees) {
        const float angle = static_cast<float>(degrees) * kDegToRad;
        turns[degrees] = {std::cos(angle), std::sin(angle)};
    }
    return turns;
}();

/// Every particle looks up three turns a frame. Within a whole turn either way, truncation alone gives the degree.
Turn LookUpTurn(float degrees) {
    constexpr auto kTurnDegrees = static_cast<float>(kWholeDegrees);
    const int remainder = std::abs(degrees) < kTurnDegrees ? static_cast<int>(degrees) : ToInt(degrees) % kWholeDegrees;
    return kTurns[remainder < 0 ? remainder + kWholeDegrees : remainder];
}

/// The work of EulerZXY, kept inline in the motion of every particle.
[[gnu::always_inline]] inline Matrix4x4 TurnZXY(Vector3 degrees) {
    // Without separate axes one curve turns all three, so the three turns are often one.
    const Turn x = LookUpTurn(degrees.x);
    const Turn y = degrees.y == degrees.x ? x : LookUpTurn(degrees.y);
    const Turn z = degrees.z == degrees.y ? y : LookUpTurn(degrees.z);
    const auto [cX, sX] = x;
    const auto [cY, sY] = y;
    const auto [cZ, sZ] = z;
    return {{{{sX * sY * sZ + cY * cZ, sZ * cX, sZ * sX * cY - sY * cZ, 0},
              {sY * sX * cZ - sZ * cY, cX * cZ, sY * sZ + sX * cY * cZ, 0},
              {sY * cX, -sX, cX * cY, 0},
              {0, 0, 0, 1}}}};
}

/// What the modules give a particle at its present age.
struct LifetimeValues {
    Vector3 linear;
    Vector3 orbital;
    Vector3 size = Vector3::kOne;
    Vector3 turningSpeed;
};

LifetimeValues UpdateTRS(const MulParticleSetting& setting, float progress) {
    LifetimeValues values;
    if (const VelocityOverLifeTime& velocity = setting.velocityOverLifeTime; velocity.enable) {
        values.linear = velocity.linear.EvaluateRandom(progress);
        values.orbital = velocity.orbital.EvaluateRandom(progress);
        // Nothing uses the value, but its draw decides what all later ones give.
        velocity.speedModifierValue.EvaluateRandom(progress);
    }
    if (setting.sizeOverLifeTime.enable) {
        values.size = setting.sizeOverLifeTime.EvaluateRandom(progress);
    }
    if (setting.rotationOverLifeTime.enable) {
        values.turningSpeed = setting.rotationOverLifeTime.EvaluateRandom(progress);
    }
    return values;
}

void UpdateUV(const MulParticleSetting& setting, float progress, SubParticleData& particle,
              MulParticleRenderMesh& mesh) {
    const MulUVAnimation& sheet = setting.uvAnimation;
    const MulUV0ZWAnimation& shift = setting.uv0ZWAnimation;
    if (!sheet.enable && !shift.enable) {
        return;
    }
    if (sheet.enable && sheet.animationType == UVAnimationType::WholeSheet) {
        particle.sheetData = sheet.GetSheet(progress);
    }
    Vector2 offset = particle.sheetData.XY();
    if (shift.enable) {
        offset += {shift.uvZCurve.Evaluate(progress), shift.uvWCurve.Evaluate(progress)};
    }
    mesh.CalcVertUV(particle.particleID, {particle.sheetData.z, particle.sheetData.w}, offset);
}

/// Returns how far the particle falls in this frame.
float UpdateGravity(float gravity, float deltaTime, SubParticleData& particle) {
    if (!(gravity > 0)) {
        return 0;
    }
    const float fall = gravity * deltaTime * deltaTime / 2 + particle.gravityVelocity * deltaTime;
    particle.gravityVelocity += gravity * deltaTime;
    return fall;
}

/// Applies `b`, then `a`, to directions. Turns carry no translation, and the mesh reads only the upper 3×3 part of a
/// particle's rotation, so that part is all that is multiplied.
[[gnu::always_inline]] inline Matrix4x4 CombineTurns(const Matrix4x4& a, const Matrix4x4& b) {
    // Written out, so that the compiler can keep both in registers.
    const auto turn = [&a](const Vector4& column) { return ToVector4(a.MultiplyVector(column.XYZ())); };
    return {{turn(b.columns[0]), turn(b.columns[1]), turn(b.columns[2]), {0, 0, 0, 1}}};
}

/// Lays y along the motion, and x across the view. Identity when there is no such frame.
Matrix4x4 MakeStretchFrame(Vector3 direction, Vector3 toCamera) {
    const Vector3 right = Vector3::Cross(direction, toCamera.Normalized()).Normalized();
    if (right == Vector3::kZero) {
        return Matrix4x4::kIdentity;
    }
    const Vector3 forward = Vector3::Cross(right, direction).Normalized();
    return {{ToVector4(right), ToVector4(direction), ToVector4(forward), {0, 0, 0, 1}}};
}

/// The outcome of one step, before the particle is turned to the camera.
struct Motion {
    Vector3 velocity;
    Vector3 simulatedPosition;
    Vector3 drawnPosition;
    Matrix4x4 rotation;
};

Motion LocalSimulationSpace(const MulParticleSetting& setting, const EmitterFrame& frame, const LifetimeValues& values,
                            float fall, Vector3 euler, SubParticleData& particle) {
    const Vector3 velocity = particle.velocityDir * particle.startSpeed + values.linear;
    particle.pos += velocity * frame.deltaTime - frame.up * fall;
    if (setting.velocityOverLifeTime.enable) {
        particle.pos = TurnZXY(values.orbital).MultiplyVector(particle.pos);
    }
    return {velocity, particle.pos, particle.pos, TurnZXY(euler)};
}

Motion WorldSimulationSpace(const EmitterFrame& frame, float fall, Vector3 euler, SubParticleData& particle) {
    const Vector3 velocity = particle.velocityDir * particle.startSpeed;
    particle.pos += velocity * frame.deltaTime;
    particle.pos.y -= frame.up.y * fall;
    const Vector3 inWorld = particle.pos + particle.trsBirthPosWS;
    return {velocity, inWorld, frame.inverseRot.MultiplyVector((inWorld - frame.worldPos) / frame.worldScale),
            CombineTurns(TurnZXY(euler), frame.inverseRot)};
}

void PlaceByShape(MulParticleSetting& setting, const EmitterFrame& frame, SubParticleData& particle) {
    const auto [position, direction] = setting.mulParticleShape.Emit();
    const bool isInWorld = setting.simulationSpace == SimulationSpace::World;
    particle.pos = isInWorld ? frame.worldRotation * (position * frame.worldScale) : position;
    particle.velocityDir = direction;
    if (particle.pos.SqrMagnitude() == 0) {
        particle.pos = SubParticleData::kStartPosition;
    }
}

}  // namespace

SubParticleData ParticleCalcUtil::SetStartData(MulParticleSetting& setting, const EmitterFrame& frame) {
    constexpr auto Draw = GPUParticleCore::GetRandomNumb;
    SubParticleData particle;
    if (setting.mulParticleShape.enable) {
        PlaceByShape(setting, frame, particle);
    }
    if (setting.startSpeed.enable) {
        particle.startSpeed = setting.startSpeed.minMaxCurveValue.EvaluateRandom(Draw());
    }
    if (setting.startSize.enable) {
        const float time = Draw();
        particle.startScale = setting.startSize.minMaxCurveValue.Evaluate(time, Draw());
    }
    if (setting.startRotation.enable) {
        particle.euler = setting.startRotation.angles.EvaluateRandom(Draw());
    }
    if (setting.simulationSpace == SimulationSpace::World) {
        particle.velocityDir = frame.localToWorldMatrix.MultiplyVector(particle.velocityDir);
        particle.trsBirthPosWS = frame.worldPos;
    }
    if (setting.uvAnimation.enable && setting.uvAnimation.animationType == UVAnimationType::SingleRow) {
        particle.sheetData = setting.uvAnimation.GetSheet(Draw());
    }
    return particle;
}

void ParticleCalcUtil::Simulate(const MulParticleSetting& setting, const EmitterFrame& frame, SubParticleData& particle,
                                MulParticleRenderMesh& mesh) {
    const float progress = Clamp01(particle.passTime / setting.startLife.maxLife);
    const LifetimeValues values = UpdateTRS(setting, progress);
    UpdateUV(setting, progress, particle, mesh);
    // The tint is passed on from a local, since reading back a colour that was just stored in parts stalls.
    Color tint = particle.vertColor;
    if (setting.colorOverLifeTime.enable) {
        tint = setting.colorOverLifeTime.gradientValue.GetColor(progress);
        particle.vertColor = tint;
    }
    const float fall = UpdateGravity(setting.gravity, frame.deltaTime, particle);
    // Stored only at the end: the compiler would read it back from the particle in halves, which stalls.
    const Vector3 euler = particle.euler + values.turningSpeed * frame.deltaTime;

    Motion motion = setting.simulationSpace == SimulationSpace::World
                        ? WorldSimulationSpace(frame, fall, euler, particle)
                        : LocalSimulationSpace(setting, frame, values, fall, euler, particle);
    Vector3 scale = values.size * particle.startScale;
    if (setting.renderMode == MulParticleRenderMode::Billboard) {
        motion.rotation = CombineTurns(motion.rotation, frame.cameraRotation);
    } else if (setting.renderMode == MulParticleRenderMode::StretchBillboard) {
        const Vector3 direction = setting.gravity > 0
                                      ? (motion.velocity - frame.up * particle.gravityVelocity).Normalized()
                                      : particle.velocityDir;
        motion.rotation =
            CombineTurns(motion.rotation, MakeStretchFrame(direction, frame.cameraPos - motion.simulatedPosition));
        scale.y *= setting.lengthScale;
    }
    mesh.CalcVertPosColor(particle.particleID, motion.rotation, motion.drawnPosition, scale, tint);
    particle.euler = euler;
}

Matrix4x4 ParticleCalcUtil::EulerZXY(Vector3 degrees) {
    return TurnZXY(degrees);
}

}  // namespace Lightfoot
