#pragma once

#include "client/render/frame/pipeline_context.h"
#include "client/render/frame/shader_constants.h"
#include "client/render/passes/depth_map.h"
#include "client/render/passes/draw_pass.h"
#include "client/render/passes/forward_light.h"
#include "client/render/passes/main_shadowmap.h"
#include "client/render/post/post_processing.h"

namespace Lightfoot {

/// Drives a frame: hands each of its steps to the pipeline's blocks in one fixed order, and works out beforehand what
/// each camera needs, since one that needs an intermediate target takes the cameras before it along.
class ForwardRender {
public:
    explicit ForwardRender(const Handle<QevRenderPipelineAsset>& asset) : pipelineContext(asset) {}

    void MonitorRenderBegin(std::span<const Handle<Camera>> cameras);

    /// The three steps of the camera at that place in the frame's list.
    void CameraRenderBegin(int cameraIndex);
    void CameraRender();
    void CameraRenderEnd() { Execute(ProcessStep::CamerRenderEnd); }

    void MonitorRenderEnd() { Execute(ProcessStep::MonitorRenderEnd); }
    void Dispose();

private:
    /// A camera of the frame, where it draws, and what it needs.
    struct Turn {
        Handle<Camera> camera;
        Handle<RenderTexture> targetTexture;
        Rect rect;
        AttributeFlag flags;

        bool SharesImageWith(const Turn& other) const {
            return targetTexture == other.targetTexture && rect == other.rect;
        }
    };

    void Execute(ProcessStep step);
    AttributeFlag CollectAttributeFlags();
    void SetTurnFlags();

    PipelineContext pipelineContext;
    std::vector<Turn> turns;
    ShaderConstants shaderConstants;
    ForwardLight forwardLight;
    MainShadowmap mainShadowmap;
    EarlyDrawPass earlyDrawPass;
    DepthMap depthMap;
    DrawPass drawPass{depthMap, mainShadowmap};
    PostProcessing postProcessing;
};

}  // namespace Lightfoot
