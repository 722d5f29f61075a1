#pragma once

#include "base/enum_names.h"
#include "client/particles/particle_clock.h"
#include "engine/math/animation_curve.h"
#include "engine/math/gradient.h"
#include "engine/math/vector.h"

// What animates a single mesh. Each module maps the effect's progress, from 0 to 1, to a value, and gives a neutral
// one while it is not enabled.

namespace Lightfoot {

class KeyList;

LIGHTFOOT_ENUM(MoveType, int, TargetDistance, Square, Curve);

/// The axis to which the square is perpendicular.
LIGHTFOOT_ENUM(SquareMoveDir, int, Z, Y, X);
LIGHTFOOT_ENUM(ParticleRotationType, int, TargetEuler, Curve);
LIGHTFOOT_ENUM(ParticleScaleType, int, TargetScale, Curve);
LIGHTFOOT_ENUM(ColorGradientType, int, life);

namespace MeshParticleModules {

struct AxisCurveSet {
    Vector3 Evaluate(float progress) const;

    AnimationCurve curveX;
    AnimationCurve curveY;
    AnimationCurve curveZ;
};

struct Move : AxisCurveSet {
    Vector3 GetTrsMove(float progress) const;

    bool enable = false;
    MoveType type = MoveType::Curve;
    Vector3 moveDistance;
    Vector3 moveAxesPow = Vector3::kOne;
    Vector2 moveSquareDistance;  ///< The length of a side, and the number of laps.
    SquareMoveDir squareMoveDir = SquareMoveDir::Z;
    Vector3 curveDisScale;
};

struct Rotation : AxisCurveSet {
    /// In degrees.
    Vector3 GetTrsRotation(float progress) const;

    bool enable = false;
    ParticleRotationType type = ParticleRotationType::TargetEuler;
    Vector3 axesVelocity;
    Vector3 axesVelocityPow = Vector3::kOne;
    Vector3 curveScale = Vector3::kOne;
};

struct Scale : AxisCurveSet {
    Vector3 GetTrsScale(float progress) const;

    bool enable = false;
    ParticleScaleType type = ParticleScaleType::Curve;
    Vector3 scaleTarget = Vector3::kOne;
    Vector4 scaleAxesPow{1, 1, 1, 0};
    Vector3 scaleAxesOffset;
    bool enableFollowCurveX = true;
    Vector3 curveScale = Vector3::kOne;
};

struct ColorGradient {
    bool enable = false;
    ColorGradientType type = ColorGradientType::life;
    Gradient gradient;
};

struct UVAnimation {
    Vector4 GetSheet(float progress) const;

    bool enable = false;
    Vector2Int tiles{1, 1};
    AnimationCurve lifeCurve;
    int count = 1;
    float cycles = 1;
};

struct UV0ZWAnimation {
    Vector4 GetUV(float progress) const;

    bool enable = false;
    AnimationCurve uvZCurve;
    AnimationCurve uvWCurve;
};

}  // namespace MeshParticleModules

struct RGUIMeshParticleRendererCore {
    LIGHTFOOT_MEMBER_ENUM(StructType, uint8_t, MainModule, ColorGradientModule, MoveModule, RotationModule, ScaleModule,
                          UVAnimationModule, UV0ZWAnimationModule, Max);
};

/// All that is authored of a single-mesh particle.
struct MeshParticleSetting : ParticleClock {
    /// Visits the fields of the main module, in the order of its keys.
    template <class Archive>
    void MainFields(Archive& archive) {
        archive.Value("color", color);
        archive.Value("startLocalPos", startLocalPos);
        archive.Value("startLocalEuler", startLocalEuler);
        archive.Value("startLocalScale", startLocalScale);
        archive.Value("isLocal", isLocal);
        archive.Value("isLoop", isLoop);
        archive.Value("enableFollowScale", enableFollowScale);
        archive.Value("duration", duration);
        archive.Value("startTime", startTime);
        archive.Value("startDelay", startDelay);
        archive.Value("enableBillBoard", enableBillBoard);
        archive.Value("simulationSpeed", simulationSpeed);
        archive.Value("forceInvisiblesUpdate", forceInvisiblesUpdate);
    }

    Color color = Color::kWhite;
    Vector3 startLocalPos;
    Vector3 startLocalEuler;
    Vector3 startLocalScale = Vector3::kOne;

    /// Otherwise each play takes the object's pose in the world for the start.
    bool isLocal = false;
    bool enableFollowScale = false;
    bool enableBillBoard = false;

    /// How often the clock steps, not how fast it runs.
    float simulationSpeed = 1;
    bool forceInvisiblesUpdate = false;

    MeshParticleModules::ColorGradient vertColor;
    MeshParticleModules::Move moveParticles;
    MeshParticleModules::Rotation rotationParticles;
    MeshParticleModules::Scale scaleParticles;
    MeshParticleModules::UVAnimation uvAnimation;
    MeshParticleModules::UV0ZWAnimation uv0ZWAnimation;

    /// A bit for each module (RGUIMeshParticleRendererCore::StructType) that the data holds.
    uint32_t moduleMask = 0;
    bool HasModule(RGUIMeshParticleRendererCore::StructType type) const {
        return (moduleMask & (1u << ToUnderlying(type))) != 0;
    }
};

/// Gives the module its defaults and returns its switch, which the main module lacks.
bool* ListKeys(KeyList& keys, RGUIMeshParticleRendererCore::StructType type, MeshParticleSetting& setting);

}  // namespace Lightfoot
