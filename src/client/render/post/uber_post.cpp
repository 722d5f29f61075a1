/*
 * Draws the collected effects over the image in one blit, either into the next intermediate target
 * or onto the screen. Execute picks the way, and both ways get their material from SetupRender,
 * which copies UberData into it. Nothing is drawn if no effect has filled UberData.
 */
#include "client/render/post/uber_post.h"

#include "client/render/frame/features.h"
#include "client/render/frame/render_pipeline_util.h"
#include "client/render/settings/pipeline_resources.h"
#include "client/render/targets/render_target.h"

namespace Lightfoot {
namespace {

const PropertyId kBloomKeyword = "_BLOOM";
const PropertyId kBloomParamsId = "_Bloom_Params";
const PropertyId kBloomTextureId = "_Bloom_Texture";
const PropertyId kLensDirtTextureId = "_LensDirt_Texture";
const PropertyId kLensDirtParamsId = "_LensDirt_Params";
const PropertyId kLensDirtIntensityId = "_LensDirt_Intensity";

constexpr std::string_view kCommandsName = "UberPost";

}  // namespace

void UberPost::Execute(ProcessStep step, PipelineContext& context) {
    if (step != ProcessStep::CamerRender || !uberData.IsActive()) {
        return;
    }
    // A feature after post-processing draws over this picture, so the screen gets it only when that is done.
    if (HasAny(context.nextCamerasAttributeFlag, AttributeFlag::Intermediate) ||
        Features::HasFeatureAt(PassEvent::AfterRenderingPostProcessing, context)) {
        BlitToNextImtermediate(context);
    } else {
        // Registers this object first, so that the final blit can come back through
        // BlitToBackBuffer.
        RenderTarget::SetFinalBlit(this);
        RenderTarget::TryFinalBlit(context);
    }
}

void UberPost::BlitToBackBuffer(PipelineContext& context, const RenderTargetIdentifier& colorRT) {
    const CommandBufferPool::Loan cmd = CommandBufferPool::Get(kCommandsName);
    // SetupRender is evaluated as an argument, so it records the bloom texture into the same
    // buffer before the blit is recorded.
    RenderPipelineUtil::BlitToBackBuffer(context, *cmd, colorRT, SetupRender(context, *cmd));
}

void UberPost::BlitToNextImtermediate(PipelineContext& context) const {
    // Read before the next target is requested, while it still names the finished image.
    const RenderTargetIdentifier source = RenderTarget::GetActiveColorRT();
    const Handle<RenderTexture> destination =
        RenderTarget::NextIntermediateColorRT(context, RenderBufferAction::ColorOnlyStore());
    context.RunCommands(kCommandsName,
                        [&](CommandBuffer& cmd) { cmd.Blit(source, destination, SetupRender(context, cmd)); });
}

Handle<Material> UberPost::SetupRender(PipelineContext& context, CommandBuffer& cmd) const {
    const Handle<Material> material = context.TryGetSharedMaterial(context.resources->postShaders.uber);
    // Set on both outcomes, because the material is shared and would keep the keyword from an
    // earlier draw. The values below can stay stale while the keyword is off.
    material->GetValues().SetKeyword(kBloomKeyword, uberData.bloomIsActed);
    if (uberData.bloomIsActed) {
        material->SetVector(kBloomParamsId, uberData.bloomParams);
        material->SetVector(kLensDirtParamsId, uberData.bloomDirtScaleOffset);
        material->SetFloat(kLensDirtIntensityId, uberData.bloomDirtIntensity);
        material->SetTexture(kLensDirtTextureId, uberData.bloomDirtTexture);
        cmd.SetGlobalTexture(kBloomTextureId, uberData.bloomTexture);
    }
    return material;
}

}  // namespace Lightfoot
