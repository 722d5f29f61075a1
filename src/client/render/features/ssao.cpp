/*
 * Estimates ambient occlusion from the camera's image in four blits and publishes the texture, its
 * tint and a keyword for materials. The pass event does the work, while the camera steps switch
 * the keyword around it. The occlusion texture outlives the frame: it is replaced when the wanted
 * size changes, and given back when the effect is off, its material is missing, the component is
 * disabled or the pipeline is disposed of.
 */
#include "client/render/features/ssao.h"

#include "client/render/frame/render_pipeline_util.h"
#include "client/render/settings/pipeline_resources.h"
#include "client/render/targets/render_textures.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {
namespace {

const PropertyId kOcclusionKeyword = "_SCREEN_SPACE_OCCLUSION";
const PropertyId kParamsId = "_SSAOParams";
const PropertyId kProjectionId = "_SSAOProjection";
const PropertyId kInverseProjectionId = "_SSAOInverseProjection";
const PropertyId kScratchId = "_SSAO_OcclusionTexture1";
const PropertyId kOcclusionTextureId = "_ScreenSpaceOcclusionTexture";
const PropertyId kOcclusionColorId = "_ScreenSpaceOcclusionColor";

constexpr std::string_view kCommandsName = "SSAO";

// These values are passed to Blit as pass indices, so their order must match the passes in the
// material's shader.
enum Pass { kEstimate, kBlurAcross, kBlurUp, kFinish };

}  // namespace

void SSAO::Execute(ProcessStep step, PipelineContext& context) {
    // The keyword is on only for this camera: what was found says nothing about another's view.
    if (step == ProcessStep::CameraRenderBegin || step == ProcessStep::CamerRenderEnd) {
        // Before the first estimate there is no texture, so the keyword stays off here and the
        // pass event turns it on.
        const bool isOn = step == ProcessStep::CameraRenderBegin && useSSAO && occlusion;
        RenderPipelineUtil::SetKeyword(context, kCommandsName, kOcclusionKeyword, isOn);
    } else if (step == ProcessStep::PipelineDispose) {
        ReleaseOcclusion();
    }
}

void SSAO::Execute(PassEvent, PipelineContext& context) {
    // The pipeline asset restarts its features for as long as one is dirty, and here nothing is derived from edits.
    isDirty = false;
    const Handle<Material> material = context.resources->featureMaterials.ssao;
    if (!useSSAO || !material) {
        ReleaseOcclusion();
        return;
    }
    const Matrix4x4 projection = context.camera->GetProjectionMatrix();
    material->SetVector(kParamsId, {intensity, samleRadius, ToScale(rtSize), static_cast<float>(sampleCount)});
    material->SetMatrix(kProjectionId, projection);
    material->SetMatrix(kInverseProjectionId, projection.Inverse());
    context.RunCommands(kCommandsName, [&](CommandBuffer& cmd) {
        // Has to come before the texture is published, as it may replace occlusion with a new one.
        RecordPasses(context, cmd, material);
        cmd.SetGlobalTexture(kOcclusionTextureId, occlusion);
        cmd.SetGlobalColor(kOcclusionColorId, color);
        cmd.EnableShaderKeyword(kOcclusionKeyword);
    });
    RenderTarget::RevertRenderTarget(context);
}

AttributeFlag SSAO::GetAttributeFlag(PipelineContext&) {
    // The depth map is requested only while the effect is on, so switching it off saves that cost
    // too.
    return useSSAO ? AttributeFlag::ExpensivePreDepthMap : AttributeFlag{};
}

void SSAO::RecordPasses(const PipelineContext& context, CommandBuffer& cmd, const Handle<Material>& material) {
    const RenderTextureDescriptor descriptor = RenderTextures::GetColorRtDescriptor(context, rtSize, false);
    // The size follows both the camera's target and rtSize, so a change in either leads to a new
    // texture.
    if (!occlusion || occlusion->GetWidth() != descriptor.width || occlusion->GetHeight() != descriptor.height) {
        ReleaseOcclusion();
        occlusion = RenderTextures::GetTemporary(descriptor);
    }
    cmd.GetTemporaryRT(kScratchId, descriptor, FilterMode::Bilinear);
    // The two targets take turns, so no blit reads what it writes, and with four blits the last
    // one lands in occlusion, the one that is kept.
    cmd.Blit(RenderTarget::GetActiveColorRT(), kScratchId, material, kEstimate);
    cmd.Blit(kScratchId, occlusion, material, kBlurAcross);
    cmd.Blit(occlusion, kScratchId, material, kBlurUp);
    cmd.Blit(kScratchId, occlusion, material, kFinish);
}

void SSAO::ReleaseOcclusion() {
    // The handle is emptied as the texture goes back, so a later call cannot return the same one
    // twice.
    RenderTextures::ReleaseTemporary(std::exchange(occlusion, {}));
}

void SSAO::Fields(FieldArchive& archive) {
    BaseScriptableRender::Fields(archive);
    archive.Value("useSSAO", useSSAO);
    archive.Value("intensity", intensity);
    archive.Value("samleRadius", samleRadius);
    archive.Value("sampleCount", sampleCount);
    archive.Value("rtSize", rtSize);
    archive.Value("color", color);
}

void SSAO::OnDisable() {
    BaseScriptableRender::OnDisable();
    ReleaseOcclusion();
}

}  // namespace Lightfoot
