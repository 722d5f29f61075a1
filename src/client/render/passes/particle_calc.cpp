/*
 * Stores the current camera's rotation and position in static fields, with one pair for the UI
 * camera and one that all other cameras overwrite in turn.
 */
#include "client/render/passes/particle_calc.h"

#include "client/render/frame/pipeline_context.h"
#include "engine/scene/transform.h"

namespace Lightfoot {

void ParticleCalc::Execute(const PipelineContext& context) {
    // A preview camera must not replace the pose that the scene's particles are turned to.
    if (context.cameraTag == CameraTag::PreviewCamera) {
        return;
    }
    const Transform& view = *context.camera->GetTransform();
    (context.isUIcamera ? cameraRotationUI : cameraRotation) = Matrix4x4::Rotate(view.GetRotation());
    (context.isUIcamera ? cameraPosUI : cameraPos) = view.GetPosition();
}

}  // namespace Lightfoot
