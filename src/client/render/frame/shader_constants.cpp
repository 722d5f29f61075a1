/*
 * Writes global shader values at two of the pipeline's steps and ignores the others. Time and
 * ambient light are set once for the frame, before any camera's turn; the view's values are set
 * again in each camera's render step, replacing those of the camera before.
 */
#include "client/render/frame/shader_constants.h"

#include "client/render/frame/pipeline_context.h"
#include "client/scene/rscene_engine.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Lightfoot {
namespace {

const PropertyId kTimeId = "_Time";
const PropertyId kTime2Id = "_Time2";
const PropertyId kGlossyEnvironmentColorId = "_GlossyEnvironmentColor";
const PropertyId kSubtractiveShadowColorId = "_SubtractiveShadowColor";
const PropertyId kCameraRotationId = "_CameraRotation";
const PropertyId kIsUseMipmapLODLevel0Id = "_IsUseMipmapLODLevel0";
const PropertyId kSceneCullingParamId = "_SceneCullingParam";

constexpr float kSlowTimeDivisor = 20.0f;

}  // namespace

void ShaderConstants::Execute(ProcessStep step, PipelineContext& context) {
    if (step == ProcessStep::MonitorRenderBegin) {
        OnMonitorRenderBegin();
    } else if (step == ProcessStep::CamerRender) {
        OnCameraRender(context);
    }
}

void ShaderConstants::OnMonitorRenderBegin() {
    MaterialPropertyBlock& globals = Shader::Globals();
    const float time = Time::GetTime();
    // At a time of 40 seconds this is (2, 40, 80, 120). Both names below get the same vector.
    const Vector4 times{time / kSlowTimeDivisor, time, time * 2.0f, time * 3.0f};
    globals.SetVector(kTimeId, times);
    globals.SetVector(kTime2Id, times);

    const RenderSettings& settings = RenderSettings::Get();
    // The first coefficient is the constant term of the probe, a colour without direction.
    const Vector3 ambient = settings.GetAmbientProbe().coefficients.front();
    // The intensity scales the fourth component too: at 0.5 it becomes 0.5, not 1.
    globals.SetVector(kGlossyEnvironmentColorId, ToVector4(ambient, 1.0f) * settings.reflectionIntensity);
    globals.SetColor(kSubtractiveShadowColorId, settings.subtractiveShadowColor);
}

// The engine has set the camera's position and the screen's size along with its matrices.
void ShaderConstants::OnCameraRender(const PipelineContext& context) {
    MaterialPropertyBlock& globals = Shader::Globals();
    globals.SetMatrix(kCameraRotationId, Matrix4x4::Rotate(context.camera->GetTransform()->GetRotation()));
    // The main camera gets 0 and every other camera 1.
    globals.SetInt(kIsUseMipmapLODLevel0Id, context.isMainCamera ? 0 : 1);
    globals.SetVector(kSceneCullingParamId, RSceneEngine::GetShaderCullingParam());
}

}  // namespace Lightfoot
