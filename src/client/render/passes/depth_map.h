#pragma once

#include "client/render/frame/execute.h"
#include "engine/graphics/resources/render_texture.h"

namespace Lightfoot {

/// Gives shaders the depth of the opaque scene as "_CameraDepthTexture": drawn beforehand with the depth passes, or
/// copied from the intermediate target afterwards.
class DepthMap : public IExecute {
public:
    enum class DrawMode { None, PreDraw, DelayBlit };

    static AttributeFlag GetAttributeFlag(const PipelineContext& context);

    /// For each camera, once its flags are known.
    void CalcDepthDrawMode(const PipelineContext& context);

    void Execute(ProcessStep step, PipelineContext& context) override;

    /// After the opaque draws.
    void CopyDepthMap(PipelineContext& context);

private:
    static void PreDrawDepthMap(PipelineContext& context);
    void CopyDepthMapInGPU(PipelineContext& context, const Handle<RenderTexture>& source);
    void TryCreateGPUDepthMap();
    void ReleaseGPUDepthMap();

    DrawMode drawMode = DrawMode::DelayBlit;
    Handle<RenderTexture> gpuDepthMap;
};

}  // namespace Lightfoot
