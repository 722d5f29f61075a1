#pragma once

#include <string>
#include <vector>

#include "client/particles/multi/mul_particle_shape.h"
#include "client/particles/multi/particle_values.h"
#include "engine/math/geometry.h"

// The settings of a multi-particle emitter. Angles are in degrees.

namespace Lightfoot {

class KeyList;

LIGHTFOOT_ENUM(SimulationSpace, int, Local, World);
LIGHTFOOT_ENUM(MulParticleRenderMode, int, None, Billboard, StretchBillboard);

/// The cell follows a particle's age, or is chosen once at its birth.
LIGHTFOOT_ENUM(UVAnimationType, int, WholeSheet, SingleRow);

struct BurstData {
    /// The most particles of this entry that can be alive at once.
    double CalcMaxCount(float lifeTime) const;

    bool isLoop = true;
    float interval = 0.1f;
    int cyclesCount = 1;
    int emitCount = 5;
    float delayTime = 0;
};

struct MulBursts {
    bool enable = false;
    std::vector<BurstData> burstDatas;
};

/// A particle's speed or size at its birth.
struct StartValue {
    bool enable = false;
    ParticleMinMaxCurveValue minMaxCurveValue;
};

/// Every particle lives exactly `maxLife`. The curve is only stored.
struct StartLife {
    ParticleMinMaxCurveValue minMaxCurveValue;
    float maxLife = 0;
};

struct AxisValues {
    /// Draws in the order x, y, z.
    Vector3 EvaluateRandom(float time) const {
        return {x.EvaluateRandom(time), y.EvaluateRandom(time), z.EvaluateRandom(time)};
    }

    ParticleMinMaxCurveValue x;
    ParticleMinMaxCurveValue y;
    ParticleMinMaxCurveValue z;
};

struct StartRotation {
    bool enable = false;
    AxisValues angles;
};

/// It acts only in local space. The orbit is a turn for each frame, and nothing uses the speed modifier.
struct VelocityOverLifeTime {
    bool enable = false;
    AxisValues linear;
    AxisValues orbital;
    ParticleMinMaxCurveValue speedModifierValue;
};

/// A size factor or a turning speed by age. Without separate axes, z drives all three.
struct AxesOverLifeTime {
    Vector3 EvaluateRandom(float progress) const {
        return separateAxes ? axes.EvaluateRandom(progress) : Vector3::kOne * axes.z.EvaluateRandom(progress);
    }

    bool enable = false;
    bool separateAxes = false;
    AxisValues axes;
};

struct ColorOverLifeTime {
    bool enable = false;
    ParticleColorArrayValue gradientValue;
};

struct MulUVAnimation {
    Vector4 GetSheet(float progress) const;

    bool enable = false;
    Vector2Int tiles{1, 1};
    UVAnimationType animationType = UVAnimationType::WholeSheet;
    AnimationCurve lifeCurve;
    int count = 1;
    float cycles = 1;
    bool enableCurve = false;
};

/// An offset of the texture coordinates by age.
struct MulUV0ZWAnimation {
    bool enable = false;
    AnimationCurve uvZCurve;
    AnimationCurve uvWCurve;
};

struct MulParticleSetting {
    /// What the rates and the bursts need together. It may be more than any mesh can hold.
    double MaxParticleCount() const;

    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool isLoop = true;
    float duration = 2;
    float startTime = 0;  ///< Only stored.
    float startDelay = 0;
    float rateOverTime = 5;  ///< It gives at most one particle a frame.
    float lengthScale = 1;
    bool enableRateOverDistance = false;
    float rateOverDistance = 1;  ///< The distance from one particle to the next.
    int rateOverDistanceMaxCount = 20;
    MulParticleRenderMode renderMode = MulParticleRenderMode::None;
    float gravity = 0;
    bool forceInvisiblesUpdate = false;
    Bounds runTimeBounds;
    int sortingOrder = 0;

    MulParticleShape mulParticleShape;
    MulUVAnimation uvAnimation;
    MulUV0ZWAnimation uv0ZWAnimation;
    MulBursts mulBursts;
    StartValue startSize;
    StartRotation startRotation;
    StartValue startSpeed;
    StartLife startLife;
    VelocityOverLifeTime velocityOverLifeTime;
    AxesOverLifeTime sizeOverLifeTime;
    AxesOverLifeTime rotationOverLifeTime;
    ColorOverLifeTime colorOverLifeTime;
};

struct RGUIMulParticleRendererCore {
    LIGHTFOOT_MEMBER_ENUM(StructType, uint8_t, MainModule, ShapeModule, UVAnimationModule, UV0ZWAnimationModule,
                          MulBurstsModule, StartSizeModule, StartRotationModule, StartSpeedModule, StartLifeModule,
                          VelocityOverLifeTimeModule, SizeOverLifeTimeModule, RotationOverLifeTimeModule,
                          ColorOverLifeTimeModule, TrailModule, Max);
};

/// Gives the module its defaults and enables it. The main module keeps its values, and trails have no keys.
void ListKeys(KeyList& keys, RGUIMulParticleRendererCore::StructType type, MulParticleSetting& setting);

void Fields(FieldArchive& archive, BurstData& burst);
void Fields(FieldArchive& archive, MulParticleSetting& setting);

}  // namespace Lightfoot
