#pragma once

#include "engine/graphics/pipeline/render_pipeline.h"

namespace Lightfoot {

class ForwardRender;
class QevRenderPipelineAsset;

/// What the engine calls to draw a frame. While the render engine is stopped, frames are black.
class QevRenderPipeline : public RenderPipeline {
public:
    explicit QevRenderPipeline(const Handle<QevRenderPipelineAsset>& asset);
    ~QevRenderPipeline() override;

    void Render(RenderContext& context, std::span<const Handle<Camera>> cameras) override;

private:
    bool TryInitialize();
    void RenderCamera(RenderContext& context, const Handle<Camera>& camera, int cameraIndex);

    Handle<QevRenderPipelineAsset> pipelineAsset;
    std::unique_ptr<ForwardRender> forwardRender;
};

}  // namespace Lightfoot
