/*
 * Provides the camera depth texture in one of two ways: by drawing opaque objects in a depth pass,
 * or by copying an intermediate target with a compute shader. CalcDepthDrawMode picks the way and
 * stores it in drawMode, which Execute and CopyDepthMap read, so it has to run before them. Both
 * ways publish their result under the same shader property, so shaders need not know which was
 * used. The drawn texture is temporary to the command buffer, while the copied one is kept until
 * the size changes or the pipeline is disposed.
 */
#include "client/render/passes/depth_map.h"

#include "client/render/frame/cameras.h"
#include "client/render/frame/render_pipeline_util.h"
#include "client/render/frame/shader_names.h"
#include "client/render/settings/pipeline_resources.h"
#include "client/render/targets/render_target.h"
#include "client/render/targets/render_textures.h"
#include "client/shell/system_infos.h"

namespace Lightfoot {
namespace {

const PropertyId kDepthTextureId = "_CameraDepthTexture";
constexpr int kDepthBits = 16;

/// The texels that one group of the copying kernel is meant for. The kernel itself covers what is left over.
constexpr Vector2Int kGroupTexels{32, 16};

}  // namespace

AttributeFlag DepthMap::GetAttributeFlag(const PipelineContext& context) {
    // The copy reads from an intermediate target, so that attribute is requested together with the
    // depth map.
    const bool copies = !context.isUIcamera && context.depthMapOption == DepthMapOption::DelayBlit;
    return copies ? AttributeFlag::Intermediate | AttributeFlag::DepthMap : AttributeFlag{};
}

void DepthMap::CalcDepthDrawMode(const PipelineContext& context) {
    const AttributeFlag flags = context.curCameraAtrributeFlag;
    // An explicit option overrides the camera's flags. Under Auto the expensive flag is tested
    // first, so a camera with both flags gets PreDraw; with neither it gets None.
    if (context.depthMapOption != DepthMapOption::Auto) {
        drawMode = context.depthMapOption == DepthMapOption::PerDraw ? DrawMode::PreDraw : DrawMode::DelayBlit;
    } else if (HasAny(flags, AttributeFlag::ExpensivePreDepthMap)) {
        drawMode = DrawMode::PreDraw;
    } else {
        drawMode = HasAny(flags, AttributeFlag::DepthMap) ? DrawMode::DelayBlit : DrawMode::None;
    }
}

void DepthMap::Execute(ProcessStep step, PipelineContext& context) {
    // Only the main camera draws the depth pass, whereas disposal releases the copy whatever the
    // mode.
    if (step == ProcessStep::CamerRender && context.isMainCamera && drawMode == DrawMode::PreDraw) {
        PreDrawDepthMap(context);
    } else if (step == ProcessStep::PipelineDispose) {
        ReleaseGPUDepthMap();
    }
}

// The engine takes the texture back as the frame ends.
void DepthMap::PreDrawDepthMap(PipelineContext& context) {
    // The texture must be allocated before it can be bound as the target below.
    context.RunCommands("PerDrawDepthmap", [](CommandBuffer& cmd) {
        cmd.GetTemporaryRT(kDepthTextureId, RenderTextures::GetDepthRtDescriptor(kDepthBits), FilterMode::Point);
    });
    // Pop below has to match this push, so that later passes draw to the previous target again.
    RenderTarget::PushColorRt(context, kDepthTextureId, RenderBufferAction::ColorOnlyStoreClearAll());
    context.context.DrawRenderers(
        context.cullingResults,
        RenderPipelineUtil::CreateDrawingSettings(context, {&ShaderTagIds::DepthOnly, 1},
                                                  SortingCriteria::CommonOpaque),
        RenderPipelineUtil::CreateFilteringSettings(context, RenderQueueRange::kOpaque, -1, kAnyDetailLayers));
    RenderTarget::Pop(context);
}

void DepthMap::CopyDepthMap(PipelineContext& context) {
    const Handle<RenderTexture> source = RenderTarget::GetIntermediateColorRT();
    // Every condition must hold, or nothing is copied and the global texture is left as it was.
    if (drawMode == DrawMode::DelayBlit && source && HasAny(context.gpuDrivenFlag, GPUDrivenFlag::GenDepthMap) &&
        context.resources->builtinShaders.copyDepthCS && SystemInfos::IsSupportComputeShader()) {
        CopyDepthMapInGPU(context, source);
    }
}

void DepthMap::CopyDepthMapInGPU(PipelineContext& context, const Handle<RenderTexture>& source) {
    TryCreateGPUDepthMap();
    const Handle<Shader>& shader = context.resources->builtinShaders.copyDepthCS;
    // Division rounds down: 1920 by 1080 gives 60 by 67 groups. The minimum of 1 matters for
    // targets smaller than one group, where 0 groups would dispatch no work.
    const Vector3Int groups{std::max(gpuDepthMap->GetWidth() / kGroupTexels.x, 1),
                            std::max(gpuDepthMap->GetHeight() / kGroupTexels.y, 1), 1};
    // The lambda captures locals by reference, so it has to run before this method returns.
    context.RunCommands("CopyDetphMap(GPUDriven)", [&](CommandBuffer& cmd) {
        cmd.SetGlobalTexture(ComputeParamNames::DestTex, gpuDepthMap);
        cmd.SetGlobalTexture(ComputeParamNames::SourceTex, source);
        cmd.DispatchCompute(shader, shader->FindPass("CopyDepth"), groups);
        // Published after the dispatch is recorded, so later commands read the finished copy.
        cmd.SetGlobalTexture(kDepthTextureId, gpuDepthMap);
    });
}

void DepthMap::TryCreateGPUDepthMap() {
    const int width = Cameras::GetCameraWidth();
    const int height = Cameras::GetCamerHeight();
    // The texture is reused while the camera size stays the same; a change from 1920 by 1080 to
    // 1280 by 720 replaces it.
    if (gpuDepthMap && gpuDepthMap->GetWidth() == width && gpuDepthMap->GetHeight() == height) {
        return;
    }
    ReleaseGPUDepthMap();
    gpuDepthMap = RenderTexture::GetTemporary(RenderTextures::GetGPUDepthRtDescriptor(width, height, kDepthBits));
    gpuDepthMap->SetName(kDepthTextureId.GetName());
    // Point filtering avoids blending depths across an edge, which would give a depth where no
    // surface lies.
    gpuDepthMap->SetFilterMode(FilterMode::Point);
    gpuDepthMap->Create();
}

void DepthMap::ReleaseGPUDepthMap() {
    // The member is emptied as the texture is handed back, so TryCreateGPUDepthMap cannot go on
    // using one that the pool may lend elsewhere.
    RenderTexture::ReleaseTemporary(std::exchange(gpuDepthMap, nullptr));
}

}  // namespace Lightfoot
