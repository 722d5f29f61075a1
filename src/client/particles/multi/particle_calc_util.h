#pragma once

#include "client/particles/multi/mul_particle_setting.h"
#include "client/particles/sheet_cell.h"

namespace Lightfoot {

class MulParticleRenderMesh;

/// One particle of a multi-particle emitter, as it is at its birth.
struct SubParticleData {
    static constexpr Vector3 kStartPosition{0, 0, 0.001f};

    int particleID = 0;  ///< Its slot in the emitter's mesh.
    int trailID = -1;

    /// Without the colour module it stays so, alpha and all.
    Color vertColor{1, 1, 1, 0};

    /// In the emitter's space, or in world space from where the emitter stood at the birth.
    Vector3 pos = kStartPosition;
    Vector3 trsBirthPosWS;
    Vector3 euler;
    Vector3 velocityDir = Vector3::kUp;
    float startSpeed = 1;
    float startScale = 1;
    Vector4 sheetData = kWholeSheetCell;
    float passTime = 0;
    float gravityVelocity = 0;
};

/// What all particles of an emitter share during one frame.
struct EmitterFrame {
    float deltaTime = 0;
    Matrix4x4 localToWorldMatrix;
    Vector3 worldPos;
    Quaternion worldRotation;
    Vector3 worldScale;  ///< Never 0 on any axis.
    Matrix4x4 inverseRot;

    /// The world's up in the emitter's space.
    Vector3 up;

    // In the space in which the particles move.
    Matrix4x4 cameraRotation;
    Vector3 cameraPos;
};

/// The birth and the motion of single particles.
class ParticleCalcUtil {
public:
    /// It advances the shape's steps.
    static SubParticleData SetStartData(MulParticleSetting& setting, const EmitterFrame& frame);

    /// Moves a live particle by one frame, and writes its vertices.
    static void Simulate(const MulParticleSetting& setting, const EmitterFrame& frame, SubParticleData& particle,
                         MulParticleRenderMesh& mesh);

    /// Turns about z, then x, then y, each by whole degrees.
    static Matrix4x4 EulerZXY(Vector3 degrees);
};

}  // namespace Lightfoot
