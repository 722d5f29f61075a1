/*
 * Draws a camera's renderers in a fixed order and raises the pass events around them.
 * EarlyDrawPass pushes the camera's target, DrawPass draws into it what the kind of camera calls
 * for, and OnCameraRenderExecuteComplete pops it, so push and pop must stay paired for each
 * camera. The drawing helpers all go through Draw, which turns a Batch into drawing and filtering
 * settings over the camera's culling results. PreDrawOpaque, GetRenderStateBlock and the
 * OffAlphaTest keyword follow the same preZSetting and have to change together.
 */
#include "client/render/passes/draw_pass.h"

#include "client/render/frame/features.h"
#include "client/render/frame/render_pipeline_util.h"
#include "client/render/frame/shader_names.h"
#include "client/render/instancing/gpu_instances.h"
#include "client/render/passes/depth_map.h"
#include "client/render/passes/main_shadowmap.h"
#include "client/render/passes/particle_calc.h"
#include "client/render/settings/pipeline_resources.h"
#include "client/render/targets/render_target.h"
#include "client/shell/system_infos.h"

namespace Lightfoot {
namespace {

// Ends right below the start of kAlphaTestQueue, so the two opaque groups neither share a queue
// nor leave a gap between them.
constexpr RenderQueueRange kOpaqueNoAlphaTestQueue{RenderQueue::kBackground, RenderQueue::kAlphaTest - 1};
constexpr RenderQueueRange kAlphaTestQueue{RenderQueue::kAlphaTest, RenderQueue::kGeometryLast};
constexpr std::string_view kOffAlphaTestCommands = "OffAlphaTest(On)";

using Tags = std::span<const ShaderTagId>;

// These spans point at the ids and copy nothing, so the ids have to live as long as the program.
const Tags kDepthOnlyTags{&ShaderTagIds::DepthOnly, 1};
const Tags kDepthOnlyMidTags{&ShaderTagIds::DepthOnly_Mid, 1};
const Tags kMidTags{&ShaderTagIds::Forward_Mid, 1};
const Tags kEdgeTags{&ShaderTagIds::ToonEdge, 1};
const std::array kUiTags = {ShaderTagIds::Forward, ShaderTagIds::SRPDefaultUnlit, ShaderTagIds::ToonEdge};

/// One drawing call over the camera's culling results.
struct Batch {
    RenderQueueRange queues;
    RenderingLayerMask layers;
    Tags tags;
    bool isLit = false;
    Handle<Material> overrideMaterial;
    RenderStateBlock state;
};

void Draw(PipelineContext& context, const Batch& batch) {
    // The upper bound alone decides the sorting: a range that ends at or below kGeometryLast sorts
    // as opaque, one that reaches beyond it as transparent.
    const bool isOpaque = batch.queues.upperBound <= RenderQueue::kGeometryLast;
    DrawingSettings drawing = RenderPipelineUtil::CreateDrawingSettings(
        context, batch.tags, isOpaque ? SortingCriteria::CommonOpaque : SortingCriteria::CommonTransparent);
    drawing.overrideMaterial = batch.overrideMaterial;
    if (!batch.isLit) {
        // Depth and edge batches leave isLit false and so go without per-object data; a batch
        // whose shader reads per-object lights must set it.
        drawing.perObjectData = PerObjectData::None;
    }
    const FilteringSettings filtering =
        RenderPipelineUtil::CreateFilteringSettings(context, batch.queues, context.camera->cullingMask, batch.layers);
    context.context.DrawRenderers(context.cullingResults, drawing, filtering, batch.state);
}

// With the mid LOD on, renderers on DefaultMidLod get their own draw with the _Mid tags, so they
// are left out here or they would be drawn twice. With it off no such draw follows, and this one
// has to take in every detail layer.
RenderingLayerMask GetFullDetailLayers(const PipelineContext& context) {
    return context.optimize->useForwardMidLod ? RenderingLayerMask::Default : kAnyDetailLayers;
}

void DrawEdge(PipelineContext& context, RenderQueueRange queues, Tags tags, const RenderStateBlock& state = {}) {
    // Edges are limited to the ToonEdge layer only for the main camera, with asset bundles and
    // without the force flag; in all other cases the Default layer is drawn.
    const bool isChosen =
        context.isMainCamera && SystemInfos::GetIsAssetBundle() && !RenderPipelineUtil::isForceAllToonEdge;
    const RenderingLayerMask layers = isChosen ? RenderingLayerMask::ToonEdge : RenderingLayerMask::Default;
    Draw(context, {.queues = queues, .layers = layers, .tags = tags, .state = state});
}

void DrawOpaque(PipelineContext& context, RenderQueueRange queues, RenderingLayerMask layers,
                const RenderStateBlock& state = {}) {
    Draw(context,
         {queues, layers, ShaderTagIds::kColorPasses, true, RenderPipelineUtil::overrideOpaqueMaterial, state});
}

// Must cover what the colour draws later test with Equal: the alpha-test queue if onlyAlphaTest is
// set, otherwise all opaque queues. A renderer skipped here but shaded with Equal would find no
// matching depth and vanish. The split into full and mid detail mirrors DrawOpaqueGroup, so that
// depth and colour come from the same detail.
void PreDrawOpaque(PipelineContext& context) {
    const RenderQueueRange queues =
        context.optimize->preZSetting.onlyAlphaTest ? kAlphaTestQueue : RenderQueueRange::kOpaque;
    Draw(context, {queues, GetFullDetailLayers(context), kDepthOnlyTags});
    if (context.optimize->useForwardMidLod) {
        Draw(context, {queues, RenderingLayerMask::DefaultMidLod, kDepthOnlyMidTags});
    }
}

/// What has its depth drawn already is shaded only where it came out on top.
RenderStateBlock GetRenderStateBlock(const PipelineContext& context, bool isAlphaTest) {
    const PipelineOptimizeSetting::PreZSetting& preZ = context.optimize->preZSetting;
    // With usePreZ and onlyAlphaTest, the alpha-test group gets Equal without depth writes, while
    // the other group has no depth yet and keeps its default state. With onlyAlphaTest off, both
    // groups get Equal.
    if (preZ.usePreZ && (isAlphaTest || !preZ.onlyAlphaTest)) {
        return {.depthWrite = false, .depthTest = CompareFunction::Equal};
    }
    return {};
}

void DrawOpaqueGroup(PipelineContext& context, bool isAlphaTest) {
    const RenderQueueRange queues = isAlphaTest ? kAlphaTestQueue : kOpaqueNoAlphaTestQueue;
    const RenderStateBlock state = GetRenderStateBlock(context, isAlphaTest);
    DrawOpaque(context, queues, GetFullDetailLayers(context), state);
    if (context.optimize->useForwardMidLod) {
        Draw(context, {queues, RenderingLayerMask::DefaultMidLod, kMidTags, true, {}, state});
    }
    DrawEdge(context, queues, kEdgeTags, GetRenderStateBlock(context, false));
}

void DrawOpaqueGroups(PipelineContext& context) {
    const bool usesPreZ = context.optimize->preZSetting.usePreZ;
    if (usesPreZ) {
        PreDrawOpaque(context);
    }
    DrawOpaqueGroup(context, false);
    if (usesPreZ) {
        // Relies on the depth pass having cut the holes already: the Equal test rejects them, so
        // the shaders need not clip again. The alpha-test group is predrawn whenever usePreZ is
        // set, whatever onlyAlphaTest says.
        RenderPipelineUtil::SetKeyword(context, kOffAlphaTestCommands, ShaderKeywordStrings::OffAlphaTest, true);
    }
    DrawOpaqueGroup(context, true);
    if (usesPreZ) {
        // Switched back at once, since the draws that follow have no such depth to stand in for
        // clipping.
        RenderPipelineUtil::SetKeyword(context, kOffAlphaTestCommands, ShaderKeywordStrings::OffAlphaTest, false);
    }
}

void DrawTransparent(PipelineContext& context) {
    Handle<Material> material = RenderPipelineUtil::overrideTransparentMaterial;
    // overrideTransparentMaterial wins on every camera, overdrawMaterial counts on the main one
    // only; if both are empty, the batch has no override.
    if (!material && context.isMainCamera) {
        material = RenderPipelineUtil::overdrawMaterial;
    }
    Draw(context, {RenderQueueRange::kTransparent, kAnyDetailLayers, ShaderTagIds::kColorPasses, true, material});
}

/// The interface camera draws nothing else, and all passes in one sorted run.
void DrawTransparentQueue(PipelineContext& context) {
    // Comes first, so that the stored pose is already this camera's when the features and draws
    // below run.
    ParticleCalc::Execute(context);
    Features::Execute(PassEvent::BeforeRenderingTransparents, context);
    if (context.isUIcamera) {
        DrawEdge(context, RenderQueueRange::kTransparent, kUiTags);
    } else {
        DrawTransparent(context);
        DrawEdge(context, RenderQueueRange::kTransparent, kEdgeTags);
    }
    Features::Execute(PassEvent::AfterRenderingTransparents, context);
}

}  // namespace

void EarlyDrawPass::Execute(ProcessStep step, PipelineContext& context) {
    if (step != ProcessStep::CamerRender) {
        return;
    }
    Features::Execute(PassEvent::BeforeEarlyDrawPass, context);
    const AttributeFlag flags = context.camerasAttributeFlag;
    // Each branch pushes exactly one target, which the single Pop in OnCameraRenderExecuteComplete
    // relies on. The override flag without an override target falls through to the plain
    // intermediate one.
    if (!HasAny(flags, AttributeFlag::Intermediate)) {
        RenderTarget::PushCamera(context);
    } else if (HasAny(flags, AttributeFlag::OverrideIntermediate) && RenderTarget::GetOverrideIntermediate()) {
        RenderTarget::PushOverrideIntermediate(context);
    } else {
        RenderTarget::PushIntermediate(context);
    }
}

void EarlyDrawPass::OnCameraRenderExecuteComplete(PipelineContext& context) {
    RenderTarget::Pop(context);
}

AttributeFlag DrawPass::GetAttributeFlag(const PipelineContext& context) {
    const PipelineQualitySetting& quality = context.quality;
    // A main camera at Full still needs an intermediate target when its transparent resolution
    // compares lower.
    const bool isMainScaled = quality.mainCameraResolution != RtDimensionSize::Full ||
                              quality.mainCameraTransparentResolution < quality.mainCameraResolution;
    const bool isUiScaled = quality.uiCameraResolution != RtDimensionSize::Full;
    const bool isScaled = (context.isMainCamera && isMainScaled) || (context.isUIcamera && isUiScaled);
    return isScaled ? AttributeFlag::Intermediate : AttributeFlag{};
}

void DrawPass::Execute(ProcessStep step, PipelineContext& context) {
    if (step != ProcessStep::CamerRender) {
        return;
    }
    RenderTarget::SetFinalBlit(this);
    // The UI scene camera takes all opaque queues in one draw, without predrawn depth, mid LOD
    // split, skybox or depth copy. The UI camera has no opaque part, so AfterRenderingOpaques is
    // not raised for it either.
    if (context.isUISceneCamera) {
        DrawOpaque(context, RenderQueueRange::kOpaque, kAnyDetailLayers);
        DrawEdge(context, RenderQueueRange::kOpaque, kEdgeTags);
    } else if (!context.isUIcamera) {
        DrawScene(context);
    }
    if (!context.isUIcamera) {
        Features::Execute(PassEvent::AfterRenderingOpaques, context);
    }
    DrawTransparentQueue(context);
}

void DrawPass::DrawScene(PipelineContext& context) {
    DrawOpaqueGroups(context);
    if (context.isMainCamera || context.camera->clearFlags == CameraClearFlags::Skybox) {
        Features::DrawSkybox(context);
    }
    GPUInstances::Draw(context);
    // Follows the GPU instances so that a copied depth map holds them too, and precedes the shadow
    // resolve, which requests that depth map through its attribute flags.
    depthMap.CopyDepthMap(context);
    shadowmap.ResolveScreenSpaceShadow(context);
}

void DrawPass::BlitToBackBuffer(PipelineContext& context, const RenderTargetIdentifier& colorRT) {
    const Handle<Material> material = context.TryGetSharedMaterial(context.resources->builtinShaders.finalBlit);
    RenderPipelineUtil::BlitToBackBuffer(context, *CommandBufferPool::Get("FinalBlit"), colorRT, material);
}

}  // namespace Lightfoot
