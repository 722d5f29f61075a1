/*
 * Runs a frame as a series of steps, each handed to the same blocks in the same order. As the
 * frame begins, each live camera is visited once to record where it draws and what it needs;
 * later, in its own turn, a camera's record is published in the pipeline context. The blocks share
 * that context, so those called later in a step see what earlier ones wrote. CameraRenderBegin
 * needs the turns that MonitorRenderBegin filled, and CameraRender needs the index that
 * CameraRenderBegin set.
 */
#include "client/render/frame/forward_render.h"

#include "client/render/frame/cameras.h"
#include "client/render/frame/cullings.h"
#include "client/render/frame/executers.h"
#include "client/render/frame/features.h"
#include "client/render/frame/render_pipeline_util.h"
#include "client/render/settings/qev_render_pipeline_asset.h"
#include "client/render/targets/render_target.h"

namespace Lightfoot {

void ForwardRender::Execute(ProcessStep step) {
    Executers::Execute(step, pipelineContext);
    Features::Execute(step, pipelineContext);
    shaderConstants.Execute(step, pipelineContext);
    RenderTarget::Execute(step, pipelineContext);
    Cullings::Execute(step, pipelineContext);
    forwardLight.Execute(step, pipelineContext);
    mainShadowmap.Execute(step, pipelineContext);
    earlyDrawPass.Execute(step, pipelineContext);
    depthMap.Execute(step, pipelineContext);
    drawPass.Execute(step, pipelineContext);
    postProcessing.Execute(step, pipelineContext);
}

void ForwardRender::MonitorRenderBegin(std::span<const Handle<Camera>> cameras) {
    Cameras::SetCameras(cameras);
    pipelineContext.cameraRenderIndex = -1;
    // The settings must be in the context before any block runs and before flags are collected:
    // CollectAttributeFlags reads the quality settings.
    pipelineContext.AssemblySetting();
    Execute(ProcessStep::MonitorRenderBegin);

    // One turn for each place in the list, left empty for a null camera, so that an index into the
    // frame's cameras is also an index into the turns.
    turns.assign(cameras.size(), {});
    for (size_t index = 0; index < cameras.size(); ++index) {
        if (const Handle<Camera>& camera = cameras[index]) {
            pipelineContext.SetCamera(camera);
            turns[index] = {camera, camera->targetTexture, camera->rect, CollectAttributeFlags()};
        }
    }
}

AttributeFlag ForwardRender::CollectAttributeFlags() {
    PipelineContext& context = pipelineContext;
    AttributeFlag flags = postProcessing.GetAttributeFlag(context);
    flags |= DepthMap::GetAttributeFlag(context);
    flags |= MainShadowmap::GetAttributeFlag(context);
    flags |= DrawPass::GetAttributeFlag(context);
    flags |= Features::GetAttributeFlag(context);
    flags |= Cullings::GetAttributeFlag(context);

    // A camera with only DepthMap set ends up with DepthMap and Intermediate. The main camera at a
    // scale of 0.8 gets Intermediate even if no block asked for anything.
    const bool readsDepth = HasAny(flags, AttributeFlag::DepthMap | AttributeFlag::IncludeTransparentDepthMap);
    const bool isForced =
        context.isMainCamera && (Cameras::GetMainCameraScale() != 1.0f || context.quality.forceMainCameraIntermediate);
    return readsDepth || isForced ? flags | AttributeFlag::Intermediate : flags;
}

void ForwardRender::CameraRenderBegin(int cameraIndex) {
    // Clears the lights and derived values of the camera before, ahead of any block seeing the new
    // one.
    pipelineContext.OnCameraRenderBegin();
    pipelineContext.SetCamera(turns[cameraIndex].camera);
    pipelineContext.cameraRenderIndex = cameraIndex;
    Cameras::SetCurrentCamera(pipelineContext);
    Execute(ProcessStep::CameraRenderBegin);
}

void ForwardRender::CameraRender() {
    pipelineContext.context.SetupCameraProperties(*pipelineContext.camera);
    // Culling, turn flags and depth mode are settled before the blocks get the step.
    pipelineContext.cullingResults = RenderPipelineUtil::GetCullingResults(pipelineContext, false);
    SetTurnFlags();
    depthMap.CalcDepthDrawMode(pipelineContext);
    Execute(ProcessStep::CamerRender);
    EarlyDrawPass::OnCameraRenderExecuteComplete(pipelineContext);
}

void ForwardRender::SetTurnFlags() {
    const Turn& turn = turns[pipelineContext.cameraRenderIndex];
    // For the last camera the subspan starts at the end of the list, which is allowed and gives an
    // empty span.
    const std::span<const Turn> laterTurns = std::span(turns).subspan(pipelineContext.cameraRenderIndex + 1);
    AttributeFlag laterFlags{};
    for (const Turn& later : laterTurns) {
        laterFlags |= later.flags;
    }
    pipelineContext.curCameraAtrributeFlag = turn.flags;
    pipelineContext.nextCamerasAttributeFlag = laterFlags;
    pipelineContext.camerasAttributeFlag = turn.flags | laterFlags;
    // The empty test must come first, as front() needs an element. With two cameras on the same
    // texture and rectangle, the first gets false and the second true. An empty place right after
    // the camera also ends the image.
    pipelineContext.endsImage =
        laterTurns.empty() || !laterTurns.front().camera || !turn.SharesImageWith(laterTurns.front());
}

void ForwardRender::Dispose() {
    // The blocks get their last step while the shared materials still exist; those are destroyed
    // at the end.
    Execute(ProcessStep::PipelineDispose);
    // The next pipeline may be that of another quality level, with other features.
    if (pipelineContext.setting) {
        pipelineContext.setting->StopConfigureFeatures();
    }
    pipelineContext.OnPipelineDispose();
}

}  // namespace Lightfoot
