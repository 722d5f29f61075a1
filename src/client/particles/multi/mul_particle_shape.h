#pragma once

#include "base/enum_names.h"
#include "engine/math/matrix.h"

namespace Lightfoot {

LIGHTFOOT_ENUM(ShapeType, int, Sphere, HemiSphere, Cone, Circle, Edge);

/// How the step around a shape's axis, or along its edge, is chosen.
LIGHTFOOT_ENUM(ShapeMode, int, Random, Loop, Pingpong);

/// Where particles are born, and which way they set out. Shapes face +y, and angles are in degrees.
class MulParticleShape {
public:
    struct Birth {
        Vector3 position;
        Vector3 direction;
    };

    /// After the settings are in place. It rewinds the steps.
    void Init();

    /// The position is in the emitter's space.
    Birth Emit();

    bool enable = false;
    ShapeType shape = ShapeType::Sphere;
    float emitterRadius = 0;  ///< Of an edge, its length.
    float emitterAngle = 0;
    float radiusThickness = 0;  ///< 0 emits from the surface alone, and 1 from the whole volume.
    float arc = 0;
    ShapeMode shapeMode = ShapeMode::Random;
    float spread = 0;  ///< One step's share of the arc.
    float speed = 0;   ///< The steps from one birth to the next.
    float length = 0;
    Vector3 position;
    Vector3 rotation;
    Vector3 scale = Vector3::kOne;

private:
    int NextStep();
    Birth EmitOutward(Vector3 direction, float randomFactor) const;
    Birth EmitFromCone(float beta) const;
    Vector3 Aim(Vector3 direction) const;

    /// Between the inner and the outer bound of a radius or an angle.
    float WithinThickness(float outer, float randomFactor) const;

    Matrix4x4 shapeMatrix = Matrix4x4::kIdentity;
    int stepCount = 1;
    float loopOrPingpong = 0;
    float pingpongDir = 1;
};

}  // namespace Lightfoot
