/*
 * Turns the engine's call for a frame into the steps of a ForwardRender, which is built on the
 * first frame that finds the render engine running and kept until this pipeline is destroyed.
 * Render encloses all cameras between the frame's begin and end steps, and RenderCamera does the
 * same for one camera, with the engine's camera callbacks around it.
 */
#include "client/render/frame/qev_render_pipeline.h"

#include "base/log.h"
#include "client/assets/renderers/material_property_blocks.h"
#include "client/render/frame/forward_render.h"
#include "client/render/settings/qev_render_pipeline_asset.h"
#include "client/render/srp_engine.h"
#include "client/rgui/graphics/effects/rgui_material_property_blocks.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/scene/guarded_call.h"

namespace Lightfoot {

QevRenderPipeline::QevRenderPipeline(const Handle<QevRenderPipelineAsset>& asset) : pipelineAsset(asset) {}

QevRenderPipeline::~QevRenderPipeline() {
    if (forwardRender) {
        Log::Info("[QevRenderPipeline] Dispose");
        // An exception that escaped from this destructor would end the program.
        GuardedCall([&] { forwardRender->Dispose(); });
    }
}

bool QevRenderPipeline::TryInitialize() {
    if (!SRPEngine::IsEngineRunning()) {
        return false;
    }
    // The global quality settings are written only when the renderer is built, so later changes to
    // these asset values do not get through here.
    if (!forwardRender) {
        Log::Info("[QevRenderPipeline] Initialize");
        forwardRender = std::make_unique<ForwardRender>(pipelineAsset);
        QualitySettings& quality = QualitySettings::Get();
        quality.useScriptableRenderPipelineBatching = pipelineAsset->useSRPBatch;
        quality.lightsUseLinearIntensity = quality.activeColorSpace == ColorSpace::Linear;
        quality.masterTextureLimit = ToUnderlying(pipelineAsset->quality.masterTextureLimit);
    }
    return true;
}

void QevRenderPipeline::Render(RenderContext& context, std::span<const Handle<Camera>> cameras) {
    if (!TryInitialize()) {
        SRPEngine::ClearColor();
        return;
    }
    WebGLProfiles::OnPipelineMonitorRenderBegin();
    MaterialPropertyBlocks::OnPipelineMonitorRenderBegin();
    RGUIMaterialPropertyBlocks::OnPipelineMonitorRenderBegin();
    forwardRender->MonitorRenderBegin(cameras);
    // Null cameras are counted too, because the index must match the camera's place in the list
    // given to MonitorRenderBegin.
    for (int index = 0; index < CountOf(cameras); ++index) {
        RenderCamera(context, cameras[index], index);
    }
    forwardRender->MonitorRenderEnd();
    WebGLProfiles::OnPipelineMonitorRenderEnd();
}

void QevRenderPipeline::RenderCamera(RenderContext& context, const Handle<Camera>& camera, int cameraIndex) {
    if (camera) {
        WebGLProfiles::Notify(&WebGLBaseProfile::OnCameraRenderBegin, *camera);
    }
    // A camera's callbacks may destroy it, or restart the client.
    if (!BeginCameraRendering(camera) || !SRPEngine::IsEngineRunning()) {
        // Skips this camera's steps and its EndCameraRendering, while the loop goes on and the
        // frame still gets its end step.
        return;
    }
    forwardRender->CameraRenderBegin(cameraIndex);
    forwardRender->CameraRender();
    // Stands between the two steps, so that the camera's end step runs only after the submission.
    context.Submit();
    forwardRender->CameraRenderEnd();
    EndCameraRendering(context, camera);
}

}  // namespace Lightfoot
