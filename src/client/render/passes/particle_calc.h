#pragma once

#include "engine/math/matrix.h"

namespace Lightfoot {

struct PipelineContext;

/// Where the cameras last stood, for particles that are turned towards them on the CPU. Those on the layer UIEffect1
/// take the interface camera's pair. Main thread only.
class ParticleCalc {
public:
    static void Execute(const PipelineContext& context);

    static inline Matrix4x4 cameraRotation;
    static inline Vector3 cameraPos;
    static inline Matrix4x4 cameraRotationUI;
    static inline Vector3 cameraPosUI;
};

}  // namespace Lightfoot
