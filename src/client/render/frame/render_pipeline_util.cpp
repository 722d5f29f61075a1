/*
 * Builds the inputs for culling and drawing from the context's camera and settings, and copies
 * images by drawing a full-screen square. Quality and optimize settings are applied here, so
 * passes ask for plain criteria and layers and may get others back. BlitToBackBuffer chooses the
 * target and then relies on BlitInDrawMesh, which gives the camera's matrices back after the draw.
 * The override materials are only stored and logged here.
 */
#include "client/render/frame/render_pipeline_util.h"

#include "base/log.h"
#include "client/render/frame/shader_names.h"
#include "client/render/targets/render_target.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/shading/builtin_properties.h"
#include "engine/graphics/view/render_settings.h"

namespace Lightfoot {
namespace {

// LightIndices is missing on purpose: CreateDrawingSettings decides on it for each camera by the
// number of additional lights.
constexpr PerObjectData kCommonPerObjectData = PerObjectData::LightProbe | PerObjectData::ReflectionProbes |
                                               PerObjectData::Lightmaps | PerObjectData::LightData |
                                               PerObjectData::OcclusionProbe | PerObjectData::ShadowMask;

// Only an exact match with one of the two common criteria is replaced. A common criterion with one
// more flag added compares unequal and passes through unchanged.
SortingCriteria TryGetOptimizeSortingCriteria(const PipelineContext& context, SortingCriteria criteria) {
    const PipelineOptimizeSetting::SortSettting& setting = context.optimize->sortSettting;
    if (setting.useSortOptimize && criteria == SortingCriteria::CommonOpaque) {
        return setting.opaqueSortingCriteria;
    }
    if (setting.useSortOptimize && criteria == SortingCriteria::CommonTransparent) {
        return setting.transparentSortingCriteria;
    }
    return criteria;
}

// The three tests are independent, so one level can bring in several layers. They compare by the
// order of the enum, so reordering SRPQualityLevel would change what is drawn.
RenderingLayerMask GetLimitedLayers(SRPQualityLevel level) {
    RenderingLayerMask layers{};
    SetFlags(layers, RenderingLayerMask::DefaultLimitInPQ, level <= SRPQualityLevel::Perfect);
    SetFlags(layers, RenderingLayerMask::DefaultLimitInGQ, level <= SRPQualityLevel::Good);
    SetFlags(layers, RenderingLayerMask::DefaultLimitInNQ, level <= SRPQualityLevel::Normal);
    return layers;
}

// Gives an empty name for a null material, so that the setters below can log one.
std::string_view NameOf(const Handle<Material>& material) {
    return material ? material->GetName() : std::string_view();
}

}  // namespace

DrawingSettings RenderPipelineUtil::CreateDrawingSettings(const PipelineContext& context,
                                                          std::span<const ShaderTagId> tags, SortingCriteria criteria) {
    if (tags.empty()) {
        Log::Error("CreateDrawingSettings Error!");
        return {};
    }
    DrawingSettings drawing(*context.camera, tags, TryGetOptimizeSortingCriteria(context, criteria));
    drawing.perObjectData = kCommonPerObjectData;
    // The count goes back to 0 as each camera's turn begins, so settings made before the lights
    // are counted ask for no light indices.
    SetFlags(drawing.perObjectData, PerObjectData::LightIndices, context.additionalLightCount > 0);
    return drawing;
}

FilteringSettings RenderPipelineUtil::CreateFilteringSettings(const PipelineContext& context,
                                                              RenderQueueRange renderQueueRange, int layerMask,
                                                              RenderingLayerMask renderingLayerMask) {
    // A mask without Default is left as it is. A UI camera counts as Perfect whatever the quality
    // level, so its layers do not change with that level.
    if (HasAny(renderingLayerMask, RenderingLayerMask::Default)) {
        renderingLayerMask |=
            GetLimitedLayers(context.isUIcamera ? SRPQualityLevel::Perfect : context.quality.qualityLevel);
    }
    return {renderQueueRange, layerMask, ToUnderlying(renderingLayerMask)};
}

CullingResults RenderPipelineUtil::GetCullingResults(PipelineContext& context, bool isSimpleCull) {
    CullingParameters parameters(*context.camera);
    parameters.shadowDistance = context.shadowSetting.shadowDistance;
    // A simple culling clears every option, so the shadow setting matters only to a full one,
    // where it takes away ShadowCasters and leaves the rest.
    if (isSimpleCull) {
        parameters.cullingOptions = CullingOptions::None;
    } else if (!context.shadowSetting.isSupportShadow) {
        parameters.cullingOptions &= ~CullingOptions::ShadowCasters;
    }
    return context.context.Cull(parameters);
}

// Directional lights of intensity 1, 2 and 2, none of them the sun, give index 1, since a tie
// keeps the earlier light. The sun wins as soon as it is met, however dim. Null lights are
// skipped, so the remembered index refers to a light that can be read.
int RenderPipelineUtil::GetMainLightIndex(const PipelineContext& context) {
    const std::span<const VisibleLight> lights = context.visibleLights;
    int brightest = -1;
    for (int index = 0; index < CountOf(lights); ++index) {
        const Handle<Light>& light = lights[index].light;
        if (!light || lights[index].lightType != LightType::Directional) {
            continue;
        }
        if (light == RenderSettings::Get().sun) {
            return index;
        }
        if (brightest < 0 || light->intensity > lights[brightest].light->intensity) {
            brightest = index;
        }
    }
    return brightest;
}

void RenderPipelineUtil::BlitToBackBuffer(PipelineContext& context, CommandBuffer& cmd,
                                          const RenderTargetIdentifier& colorRT, const Handle<Material>& material) {
    // Written whether on or off, so that a value left by an earlier copy cannot decide this one.
    cmd.SetKeyword(ShaderKeywordStrings::LinearToSRGBConversion, GraphicsCapabilities::RequiresSrgbBlitToBackBuffer());
    RenderTarget::WrapperTarget(cmd, BuiltinRenderTextureType::CameraTarget, RenderBufferAction::ColorOnlyStore());
    BlitInDrawMesh(context, cmd, colorRT, material);
}

void RenderPipelineUtil::BlitInDrawMesh(PipelineContext& context, CommandBuffer& cmd,
                                        const RenderTargetIdentifier& colorRT, const Handle<Material>& material) {
    const Camera& camera = *context.camera;
    cmd.SetGlobalTexture(BuiltinId::kMainTex, colorRT);
    // The square's corners already lie at -1 and 1, so identity matrices leave them at the edges
    // of clip space.
    cmd.SetViewProjectionMatrices(Matrix4x4::kIdentity, Matrix4x4::kIdentity);
    // Limits the copy to the camera's own part of the target.
    cmd.SetViewport(camera.GetPixelRect());
    cmd.DrawMesh(RenderingUtils::GetFullscreenMesh(), Matrix4x4::kIdentity, material);
    // Later draws for this camera would otherwise still use the identity matrices.
    cmd.SetViewProjectionMatrices(camera.GetWorldToCameraMatrix(), camera.GetProjectionMatrix());
    // Left in place, the image would show on every material that has no main texture of its own.
    cmd.SetGlobalTexture(BuiltinId::kMainTex, {});
    context.context.ExecuteCommandBuffer(cmd);
}

void RenderPipelineUtil::SetKeyword(PipelineContext& context, std::string_view cmdName, PropertyId keyword, bool isOn) {
    context.RunCommands(cmdName, [&](CommandBuffer& cmd) { cmd.SetKeyword(keyword, isOn); });
}

void RenderPipelineUtil::SetOverrideMaterial(const Handle<Material>& opaque, const Handle<Material>& transparent) {
    overrideOpaqueMaterial = opaque;
    overrideTransparentMaterial = transparent;
    Log::Error("[RenderPipelineUtil]SetMainCameraOverrideMaterial: {0}, {1}", NameOf(opaque), NameOf(transparent));
}

void RenderPipelineUtil::SetOverdrawMaterial(const Handle<Material>& material) {
    overdrawMaterial = material;
    Log::Error("[RenderPipelineUtil]SetOverdrawMaterial: {0}", NameOf(material));
}

Handle<Mesh> RenderingUtils::GetFullscreenMesh() {
    static Handle<Mesh> mesh;
    // Tested at each call, so the square is made again if the handle has become empty.
    if (!mesh) {
        mesh = Object::Create<Mesh>();
        mesh->SetName("Fullscreen Quad");
        // Each texture coordinate is the position plus one, halved: the corner (-1, 1) gets (0,
        // 1). The two lists must keep the same order.
        mesh->SetVertices(std::vector<Vector3>{{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}});
        mesh->SetUVs(0, std::vector<Vector2>{{0, 0}, {0, 1}, {1, 0}, {1, 1}});
        // The triangles share the edge from 1 to 2 and both run clockwise in x and y, so culling
        // treats them alike.
        mesh->SetIndices(std::vector{0, 1, 2, 2, 1, 3});
        mesh->UploadMeshData(true);
    }
    return mesh;
}

}  // namespace Lightfoot
