/*
 * Uploads the fog's color and eight parameters as global shader values, and turns its keyword on
 * as a camera begins and off as it ends. The upload happens only while the dirty flag is set,
 * since globals last from frame to frame; SetDirt must follow any change to a field.
 */
#include "client/render/features/srp_mat_height_fog.h"

#include "client/render/frame/render_pipeline_util.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {
namespace {

const PropertyId kFogKeyword = "ENABLE_HEIGHT_FOG";
const PropertyId kHeightColorId = "_FogHightColor";
const PropertyId kHightFogParam1Id = "_HightFogParam1";
const PropertyId kHightFogParam2Id = "_HightFogParam2";

constexpr std::string_view kCommandsName = "SetHeightfog";

}  // namespace

void SrpMatHeightFog::UpdateProperties(PipelineContext& context) {
    // Reads and clears the flag in one step.
    if (!std::exchange(isDirt, false)) {
        return;
    }
    context.RunCommands(kCommandsName, [&](CommandBuffer& cmd) {
        cmd.SetGlobalColor(kHeightColorId, heightColor);
        // Materials read these by component, so the order within both vectors is part of the
        // contract with the shaders.
        cmd.SetGlobalVector(kHightFogParam1Id, {fogDensity, fogRate, heightRate, depthRate});
        cmd.SetGlobalVector(kHightFogParam2Id, {heightStart, heightEnd, depthStart, depthEnd});
    });
}

void SrpMatHeightFog::Execute(ProcessStep step, PipelineContext& context) {
    if (step == ProcessStep::CameraRenderBegin || step == ProcessStep::CamerRenderEnd) {
        UpdateProperties(context);
        RenderPipelineUtil::SetKeyword(context, kCommandsName, kFogKeyword, step == ProcessStep::CameraRenderBegin);
    }
}

void SrpMatHeightFog::Fields(FieldArchive& archive) {
    archive.Value("heightColor", heightColor);
    archive.Value("fogDensity", fogDensity);
    archive.Value("fogRate", fogRate);
    archive.Value("heightStart", heightStart);
    archive.Value("heightEnd", heightEnd);
    archive.Value("heightRate", heightRate);
    archive.Value("depthStart", depthStart);
    archive.Value("depthEnd", depthEnd);
    archive.Value("depthRate", depthRate);
}

void SrpMatHeightFog::OnEnable() {
    // The globals may be stale after a time disabled, so enabling forces an upload.
    SetDirt();
    Features::AddFeature(this, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques, true);
}

void SrpMatHeightFog::OnDisable() {
    // Covers a disabling between the camera's begin and end, after which the end step may no
    // longer arrive.
    Shader::Globals().SetKeyword(kFogKeyword, false);
    FeatureBehaviour::OnDisable();
}

}  // namespace Lightfoot
