/*
 * Renders the main light's cascades into one atlas texture and publishes the matrices, spheres and
 * keywords for reading it. For the main or edit-mode camera, Execute lets CalcShadowIsOpening
 * compute the layout and cascades into csmData, then either renders them or clears the shadow
 * state. It reads visibleLights and mainLightIndex from the context, so ForwardLight has to run
 * earlier for the same camera. With screen-space shadows, the opaque shaders leave the map alone
 * and ResolveScreenSpaceShadow applies it to the finished opaque image.
 */
#include "client/render/passes/main_shadowmap.h"

#include "client/render/frame/cameras.h"
#include "client/render/frame/pipeline_context.h"
#include "client/render/frame/shader_names.h"
#include "client/render/passes/forward_light.h"
#include "client/render/targets/render_target.h"
#include "client/render/targets/render_textures.h"
#include "engine/platform/application.h"

namespace Lightfoot {
namespace {

const PropertyId kShadowmapId = "_MainLightShadowmapTexture";
const PropertyId kWorldToShadowId = "_MainLightWorldToShadow";
const PropertyId kShadowParamsId = "_MainLightShadowParams";
const PropertyId kSphereIds[] = {"_CascadeShadowSplitSpheres0", "_CascadeShadowSplitSpheres1",
                                 "_CascadeShadowSplitSpheres2", "_CascadeShadowSplitSpheres3"};
const PropertyId kSphereRadiiId = "_CascadeShadowSplitSphereRadii";
const PropertyId kOffsetIds[] = {"_MainLightShadowOffset0", "_MainLightShadowOffset1", "_MainLightShadowOffset2",
                                 "_MainLightShadowOffset3"};
const PropertyId kShadowmapSizeId = "_MainLightShadowmapSize";
const PropertyId kShadowBiasId = "_ShadowBias";
const PropertyId kLightDirectionId = "_LightDirection";
const PropertyId kScreenShadowIntensityId = "_ScreenShadowIntensity";
const PropertyId kInverseViewProjectionId = "vellum_MatrixInvVP";

constexpr int kDepthBits = 16;
constexpr int kTilesPerRow = 2;
constexpr float kPercent = 0.01f;

/// Stays clear around each tile, so that filtering never reads a neighbouring cascade.
constexpr int kTileBorder = 4;

const VisibleLight& GetMainLight(const PipelineContext& context) {
    return context.visibleLights[context.mainLightIndex];
}

// A border of 0 gives the whole tile. With offset 512, resolution 512 and border 4, the rectangle
// starts at 516 and is 504 wide, so it ends at 1020, 4 texels short of the tile's edge.
Rect GetTile(const ShadowSliceData& slice, int border) {
    const auto side = static_cast<float>(slice.resolution - 2 * border);
    return {static_cast<float>(slice.offsetX + border), static_cast<float>(slice.offsetY + border), side, side};
}

// An orthographic projection holds 2 / width at (0, 0), so the divisions give the cascade's width
// and then the size of one texel in world units. With 0.1 there and a resolution of 1000, the
// width is 20 and a texel 0.02, so a bias setting of 1 becomes -0.02. Wider cascades thus get a
// larger bias.
Vector4 GetShadowBias(const PipelineShadowSetting& setting, const ShadowSliceData& slice) {
    const float texelSize = 2.0f / slice.projectionMatrix(0, 0) / static_cast<float>(slice.resolution);
    return {-setting.shadowDepthBias * texelSize, -setting.shadowNormalBias * texelSize, 0.0f, 0.0f};
}

}  // namespace

// The resolve reads one colour target while it writes another and needs scene depth, hence both
// flags. They are requested before it is known whether this frame has shadows at all.
AttributeFlag MainShadowmap::GetAttributeFlag(const PipelineContext& context) {
    const PipelineShadowSetting& setting = context.shadowSetting;
    const bool resolves = setting.isSupportShadow && setting.useScreenShadow && !context.isUIcamera;
    return resolves ? AttributeFlag::Intermediate | AttributeFlag::DepthMap : AttributeFlag{};
}

void MainShadowmap::Execute(ProcessStep step, PipelineContext& context) {
    // Other cameras neither render nor clear, so they go on with the state left by the last shadow
    // turn. A main camera that is not the frame's first fails the check below and clears that
    // state.
    const bool isShadowTurn = step == ProcessStep::CamerRender && (context.isMainCamera || context.isEditModeCamera);
    if (isShadowTurn && CalcShadowIsOpening(context)) {
        RenderShadows(context);
    } else if (isShadowTurn || step == ProcessStep::PipelineDispose) {
        ClearShadowState(context);
    }
}

bool MainShadowmap::CalcShadowIsOpening(const PipelineContext& context) {
    const PipelineShadowSetting& setting = context.shadowSetting;
    // There are no caster bounds for a light that is not directional or has no shadows.
    if (!setting.isSupportShadow || context.cameraRenderIndex != 0 ||
        !context.cullingResults.GetShadowCasterBounds(context.mainLightIndex)) {
        return false;
    }
    // Layout and cascades are written to members even if a cascade fails later; Execute then
    // clears the shadow state, so they are not drawn from.
    csmData.cascadeCount = setting.GetCascadesCount();
    shadowmapWidth = setting.GetShadowmapResoulution();
    // Two cascades lie side by side and need half the height: a width of 2048 gives 2048 by 1024.
    // Other counts keep a square map.
    shadowmapHeight = csmData.cascadeCount == kTilesPerRow ? shadowmapWidth / 2 : shadowmapWidth;
    const int tile = ShadowUtils::GetMaxTileResolutionInAtlas(shadowmapWidth, shadowmapWidth, csmData.cascadeCount);
    return ExtractDirectionalLightMatrix(context, *GetMainLight(context).light, tile);
}

bool MainShadowmap::ExtractDirectionalLightMatrix(const PipelineContext& context, const Light& light,
                                                  int shadowResolution) {
    const PipelineShadowSetting& setting = context.shadowSetting;
    // The settings are percentages: a split of 25 becomes 0.25.
    const Vector3 splits = Vector3{setting.csSplit1, setting.csSplit2, setting.csSplit3} * kPercent;
    // Unused entries must be zero, because SetupCascadeSpheres publishes all four whatever the
    // count.
    csmData.cascadeSplitDistances = {};
    for (int index = 0; index < csmData.cascadeCount; ++index) {
        const std::optional<ShadowCascade> cascade = context.cullingResults.ComputeDirectionalShadowCascade(
            context.mainLightIndex, index, csmData.cascadeCount, splits, shadowResolution, light.shadowNearPlane);
        // One cascade that cannot be computed gives up the whole map for this turn.
        if (!cascade) {
            return false;
        }
        csmData.cascadeSplitDistances[index] = cascade->cullingSphere;
        ShadowSliceData& slice = csmData.slicesDatas[index];
        // Tiles fill rows of two. With a resolution of 1024, cascade 1 sits at (1024, 0), cascade
        // 2 at (0, 1024) and cascade 3 at (1024, 1024).
        slice = {.viewMatrix = cascade->viewMatrix,
                 .projectionMatrix = cascade->projectionMatrix,
                 .shadowTransform = ShadowUtils::GetShadowTransform(cascade->projectionMatrix, cascade->viewMatrix),
                 .offsetX = index % kTilesPerRow * shadowResolution,
                 .offsetY = index / kTilesPerRow * shadowResolution,
                 .resolution = shadowResolution};
        // Needs the slice's offsets and the final map size, so both have to be set before it.
        ShadowUtils::ApplySliceTransform(slice, shadowmapWidth, shadowmapHeight);
    }
    return true;
}

void MainShadowmap::RenderShadows(PipelineContext& context) {
    // Copied here because ResolveScreenSpaceShadow should act only when a map was really rendered.
    isUseScreenShadow = context.shadowSetting.useScreenShadow;
    // The texture is kept from frame to frame and replaced only when the wanted size changes.
    if (!shadowmap || shadowmap->GetWidth() != shadowmapWidth || shadowmap->GetHeight() != shadowmapHeight) {
        RenderTextures::ReleaseTemporary(shadowmap);
        shadowmap = ShadowUtils::GetTemporaryShadowTexture(shadowmapWidth, shadowmapHeight, kDepthBits);
    }
    // The clear must reach the whole atlas, since the tile borders are never drawn to. The pop
    // comes before the receiver setup, so the map is no longer the render target when shaders get
    // to read it.
    RenderTarget::PushColorRt(context, shadowmap, RenderBufferAction::ColorLoadStoreClearAll());
    RenderCSM(context);
    RenderTarget::Pop(context);

    context.RunCommands("Render Receive", [&](CommandBuffer& cmd) {
        // RenderCSM leaves the last tile's scissor and the light's matrices set; without this
        // reset, the camera's own drawing would be cut off and seen from the light.
        cmd.DisableScissorRect();
        cmd.SetViewProjectionMatrices(context.camera->GetWorldToCameraMatrix(), context.camera->GetProjectionMatrix());
        // Screen-space shadows leave this keyword off, or the opaque surfaces would be shadowed
        // once while drawn and again in the resolve.
        cmd.SetKeyword(ShaderKeywordStrings::MainLightShadows, !isUseScreenShadow);
        cmd.DisableShaderKeyword(ShaderKeywordStrings::MainLightShadowScreen);
        cmd.SetKeyword(ShaderKeywordStrings::MainLightShadowCascades, csmData.cascadeCount > 1);
        SetupMainLightShadowReceiverConstants(context, cmd);
    });
}

void MainShadowmap::RenderCSM(PipelineContext& context) const {
    const VisibleLight& light = GetMainLight(context);
    // Set on the light itself before any DrawShadows, which is told to test casters against
    // rendering layers.
    light.light->renderingLayerMask = ToUnderlying(context.shadowSetting.renderingLayerMask);
    for (int index = 0; index < csmData.cascadeCount; ++index) {
        const ShadowSliceData& slice = csmData.slicesDatas[index];
        context.RunCommands("Render Main Shadowmap", [&](CommandBuffer& cmd) {
            // Set again for each cascade, since the bias depends on the slice's texel size. These
            // commands have to run before the DrawShadows of the same cascade.
            cmd.SetGlobalVector(kShadowBiasId, GetShadowBias(context.shadowSetting, slice));
            cmd.SetGlobalVector(kLightDirectionId, GetDirectionToLight(light));
            cmd.SetViewport(GetTile(slice, 0));
            // The viewport keeps the full tile, so the projection still matches shadowTransform;
            // only the scissor is narrowed to leave the border clear.
            cmd.EnableScissorRect(GetTile(slice, kTileBorder));
            cmd.SetViewProjectionMatrices(slice.viewMatrix, slice.projectionMatrix);
        });
        context.context.DrawShadows(context.cullingResults, {.lightIndex = context.mainLightIndex,
                                                             .cullingSphere = csmData.cascadeSplitDistances[index],
                                                             .useRenderingLayerMaskTest = true});
    }
}

void MainShadowmap::SetupMainLightShadowReceiverConstants(const PipelineContext& context, CommandBuffer& cmd) const {
    // The zero matrices that follow the cascades' own put every point before all casters.
    std::array<Matrix4x4, kMaxCascades + 1> mainLightShadowMatrices{};
    // With three cascades, entries 3 and 4 stay zero. The extra entry stays zero even with four,
    // so an index one past the last cascade can still be looked up.
    for (int index = 0; index < csmData.cascadeCount; ++index) {
        mainLightShadowMatrices[index] = csmData.slicesDatas[index].shadowTransform;
    }
    const Light& light = *GetMainLight(context).light;
    cmd.SetGlobalTexture(kShadowmapId, shadowmap);
    cmd.SetGlobalMatrixArray(kWorldToShadowId, mainLightShadowMatrices);
    cmd.SetGlobalVector(kShadowParamsId, {light.shadowStrength, 0.0f, 0.0f, 0.0f});
    // A single cascade needs no choice by sphere, and MainLightShadowCascades is off for it.
    if (csmData.cascadeCount > 1) {
        SetupCascadeSpheres(cmd);
    }
    const bool isSoft = context.shadowSetting.isSupportSoftShadow && light.shadows == LightShadows::Soft;
    cmd.SetKeyword(ShaderKeywordStrings::SoftShadows, isSoft);
    if (isSoft) {
        SetupSoftShadows(cmd);
    }
}

void MainShadowmap::SetupCascadeSpheres(CommandBuffer& cmd) const {
    Vector4 squaredRadii;
    for (int index = 0; index < kMaxCascades; ++index) {
        const Vector4& sphere = csmData.cascadeSplitDistances[index];
        cmd.SetGlobalVector(kSphereIds[index], sphere);
        // Squared, so that a distance test needs no square root. Unused cascades get radius 0 and
        // contain no point.
        squaredRadii[index] = sphere.w * sphere.w;
    }
    cmd.SetGlobalVector(kSphereRadiiId, squaredRadii);
}

void MainShadowmap::SetupSoftShadows(CommandBuffer& cmd) const {
    constexpr Vector2 kTapsInTexels[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    const Vector2 texel = shadowmap->GetTexelSize();
    // The tap offsets are set on mobile platforms only. Each is half a texel: with texel.x at
    // 0.001, the taps lie at -0.0005 and 0.0005.
    for (int tap = 0; tap < CountOf(kTapsInTexels) && Application::IsMobilePlatform(); ++tap) {
        cmd.SetGlobalVector(kOffsetIds[tap],
                            {kTapsInTexels[tap].x * texel.x, kTapsInTexels[tap].y * texel.y, 0.0f, 0.0f});
    }
    cmd.SetGlobalVector(kShadowmapSizeId,
                        {texel.x, texel.y, static_cast<float>(shadowmapWidth), static_cast<float>(shadowmapHeight)});
}

// Clearing isUseScreenShadow also stops the resolve, which would otherwise use a map that is gone.
void MainShadowmap::ClearShadowState(PipelineContext& context) {
    isUseScreenShadow = false;
    context.RunCommands("ClearShadowState", [](CommandBuffer& cmd) {
        cmd.DisableShaderKeyword(ShaderKeywordStrings::MainLightShadows);
        cmd.DisableShaderKeyword(ShaderKeywordStrings::MainLightShadowCascades);
        cmd.DisableShaderKeyword(ShaderKeywordStrings::SoftShadows);
        cmd.DisableShaderKeyword(ShaderKeywordStrings::MainLightShadowScreen);
    });
    // The member is emptied as the texture is given back, so the next RenderShadows requests a new
    // one and a second clear cannot release the same texture twice.
    RenderTextures::ReleaseTemporary(std::exchange(shadowmap, nullptr));
}

void MainShadowmap::ResolveScreenSpaceShadow(PipelineContext& context) const {
    // Without an intermediate target there is no colour image to read from, so the camera goes
    // without the resolve.
    if (!isUseScreenShadow || !HasAny(context.camerasAttributeFlag, AttributeFlag::Intermediate)) {
        return;
    }
    const PipelineShadowSetting& setting = context.shadowSetting;
    // Taken before the next target is requested: the blit must read the image drawn so far, not
    // the target it writes.
    const RenderTargetIdentifier source = RenderTarget::GetActiveColorRT();
    const Handle<RenderTexture> destination =
        RenderTarget::NextIntermediateColorRT(context, RenderBufferAction::ColorOnlyStore());
    context.RunCommands("ResolveScreenSpaceShadow", [&](CommandBuffer& cmd) {
        // Stays on after the blit, until the next RenderShadows or ClearShadowState turns it off.
        cmd.EnableShaderKeyword(ShaderKeywordStrings::MainLightShadowScreen);
        cmd.SetGlobalFloat(kScreenShadowIntensityId, setting.screenShadowIntensity);
        // Takes a screen position and its depth back to world space, where the shadow matrices
        // apply.
        cmd.SetGlobalMatrix(kInverseViewProjectionId, CameraUtility::GetGpuInvVpMatrix(*context.camera));
        cmd.Blit(source, destination, context.TryGetSharedMaterial(setting.screenShadowShader));
    });
    RenderTarget::RevertRenderTarget(context);
}

}  // namespace Lightfoot
