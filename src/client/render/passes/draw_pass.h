#pragma once

#include "client/render/frame/execute.h"

namespace Lightfoot {

class DepthMap;
class MainShadowmap;

/// Opens a camera's drawing: raises the first pass event, then binds and clears the camera's target.
class EarlyDrawPass : public IExecute {
public:
    void Execute(ProcessStep step, PipelineContext& context) override;

    /// Closes that target, after all of the camera's drawing.
    static void OnCameraRenderExecuteComplete(PipelineContext& context);
};

/// Draws a camera's renderers in the order that its kind asks for, with the features in between. It is also the final
/// blit of an image that has no post-processing.
class DrawPass : public IExecute, public IBlit {
public:
    DrawPass(DepthMap& depthMap, const MainShadowmap& shadowmap) : depthMap(depthMap), shadowmap(shadowmap) {}

    static AttributeFlag GetAttributeFlag(const PipelineContext& context);

    void Execute(ProcessStep step, PipelineContext& context) override;
    void BlitToBackBuffer(PipelineContext& context, const RenderTargetIdentifier& colorRT) override;

private:
    void DrawScene(PipelineContext& context);

    DepthMap& depthMap;
    const MainShadowmap& shadowmap;
};

}  // namespace Lightfoot
