/*
 * At its pass event, copies the camera's intermediate colour into a small temporary texture, which
 * stays on loan from the pool until the next copy, a ReleaseRT call or the disabling of the
 * feature.
 */
#include "client/render/features/tool_features.h"

#include "client/render/frame/pipeline_context.h"
#include "client/render/targets/render_target.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {

void ToolParamsSetting::Execute(PassEvent, PipelineContext& context) {
    // Comes before the check of the source, so a frame without one leaves an empty handle, not an
    // old image.
    ReleaseRT();
    const Handle<RenderTexture> source = RenderTarget::GetIntermediateColorRT();
    if (!source) {
        return;
    }
    frameTexture = RenderTexture::GetTemporary({frameSize.x, frameSize.y, RenderTextureFormat::ARGBHalf});
    const Handle<RenderTexture> destination =
        RenderTarget::NextIntermediateColorRT(context, RenderBufferAction::ColorOnlyStore());
    context.RunCommands("Blit", [&](CommandBuffer& cmd) {
        cmd.Blit(source, frameTexture);
        cmd.Blit(source, destination);
    });
    RenderTarget::RevertRenderTarget(context);
}

void ToolParamsSetting::ReleaseRT() {
    // Empties the field first, so a repeated release never passes the same texture twice.
    RenderTexture::ReleaseTemporary(std::exchange(frameTexture, {}));
}

void ToolParamsSetting::Fields(FieldArchive& archive) {
    archive.Value("passEvent", passEvent);
    archive.Value("SetTime", SetTime);
    archive.Value("_Time", time);
    archive.Value("frameSize", frameSize);
}

void ToolParamsSetting::OnDisable() {
    FeatureBehaviour::OnDisable();
    ReleaseRT();
}

}  // namespace Lightfoot
