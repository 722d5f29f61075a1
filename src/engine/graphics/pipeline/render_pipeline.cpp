/*
 * Draws a frame's cameras with the pipeline made from the current asset, or with a built-in one
 * when there is none. The asset and its pipeline are file-level state: changing the asset drops
 * the pipeline, and the next Render makes its successor. A pipeline puts each camera's drawing
 * between BeginCameraRendering and EndCameraRendering, which run callbacks; since those may
 * destroy a camera, its handle is tested again before use.
 */
#include "engine/graphics/pipeline/render_pipeline.h"

#include "engine/graphics/pipeline/frame_targets.h"
#include "engine/graphics/shading/builtin_properties.h"
#include "engine/scene/guarded_call.h"

namespace Vellum {
namespace {

const PropertyId kImageEffectSource = "_ImageEffectSource";

/// What draws when no pipeline asset is set.
class BuiltinPipeline : public RenderPipeline {
public:
    void Render(RenderContext& context, std::span<const Handle<Camera>> cameras) override {
        for (const Handle<Camera>& camera : cameras) {
            if (BeginCameraRendering(camera)) {
                RenderCamera(context, *camera);
                EndCameraRendering(context, camera);
            }
        }
    }

private:
    static void RenderCamera(RenderContext& context, Camera& camera) {
        context.SetupCameraProperties(camera);
        Clear(context, camera);
        const CullingResults results = context.Cull(CullingParameters(camera));
        const ShaderTagId tags[] = {BuiltinId::kForwardPass, BuiltinId::kUntaggedPass};
        DrawingSettings drawing(camera, tags, SortingCriteria::CommonOpaque);
        drawing.perObjectData = PerObjectData::Lightmaps | PerObjectData::ReflectionProbes;
        context.DrawRenderers(results, drawing, {RenderQueueRange::kOpaque});
        // The sky comes after the opaque objects and before the transparent ones, which blend over
        // what is already there.
        if (camera.clearFlags == CameraClearFlags::Skybox) {
            context.DrawSkybox(camera);
        }
        // Only the order changes; the pass tags and per-object data of the opaque draw carry over.
        drawing.criteria = SortingCriteria::CommonTransparent;
        context.DrawRenderers(results, drawing, {RenderQueueRange::kTransparent});
    }

    static void Clear(RenderContext& context, const Camera& camera) {
        if (camera.clearFlags != CameraClearFlags::Nothing) {
            const CommandBufferPool::Loan commands = CommandBufferPool::Get();
            // Depth keeps the colors of the cameras drawn before, so this one lands on top of
            // them.
            const bool keepsColor = camera.clearFlags == CameraClearFlags::Depth;
            commands->ClearRenderTarget(keepsColor ? ClearFlag::Depth : ClearFlag::All, camera.backgroundColor);
            context.ExecuteCommandBuffer(*commands);
        }
    }
};

Handle<RenderPipelineAsset> pipelineAsset;
/// Shared with a Render that is under way, which it must outlast.
std::shared_ptr<RenderPipeline> pipeline;

void ApplyImageEffect(RenderContext& context, const Camera& camera) {
    const CommandBufferPool::Loan commands = CommandBufferPool::Get();
    commands->GetTemporaryRT(kImageEffectSource, {camera.GetPixelWidth(), camera.GetPixelHeight()},
                             FilterMode::Bilinear);
    // Run now, since the copy below is not recorded in the buffer and needs the target to exist.
    context.ExecuteCommandBuffer(*commands);
    // Otherwise the second execution would request the target again.
    commands->Clear();
    // A blit would squeeze the whole target into the camera's rectangle.
    FrameTargets::CopyCameraColors(kImageEffectSource);
    commands->Blit(kImageEffectSource, BuiltinRenderTextureType::CameraTarget, camera.imageEffect);
    commands->ReleaseTemporaryRT(kImageEffectSource);
    context.ExecuteCommandBuffer(*commands);
}

}  // namespace

bool RenderPipeline::BeginCameraRendering(const Handle<Camera>& camera) {
    if (camera) {
        GuardedInvoke(camera->onPreRender);
    }
    return static_cast<bool>(camera);
}

void RenderPipeline::EndCameraRendering(RenderContext& context, const Handle<Camera>& camera) {
    if (!camera) {
        return;
    }
    if (camera->imageEffect) {
        ApplyImageEffect(context, *camera);
    }
    GuardedInvoke(camera->onPostRender);
}

Handle<RenderPipelineAsset> GraphicsSettings::GetRenderPipelineAsset() {
    return pipelineAsset;
}

void GraphicsSettings::SetRenderPipelineAsset(const Handle<RenderPipelineAsset>& asset) {
    // Setting the same asset again keeps its pipeline and the state that holds.
    if (std::exchange(pipelineAsset, asset) != asset) {
        pipeline.reset();
    }
}

RenderPipeline* GraphicsSettings::GetCurrentPipeline() {
    return pipeline.get();
}

void GraphicsSettings::Render(RenderContext& context, std::span<const Handle<Camera>> cameras) {
    if (!pipelineAsset) {
        pipeline.reset();
    } else if (!pipeline) {
        pipeline = pipelineAsset->CreatePipeline();
    }
    // The copy keeps the pipeline alive if a callback sets another asset during Render. If
    // CreatePipeline returned null, the built-in pipeline draws this frame and the asset is asked
    // again in the next.
    if (const std::shared_ptr<RenderPipeline> running = pipeline) {
        running->Render(context, cameras);
    } else {
        BuiltinPipeline().Render(context, cameras);
    }
}

}  // namespace Vellum
