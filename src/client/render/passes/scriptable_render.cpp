/*
 * Redraws or filters a camera's picture at a chosen pass event. Startup registers an asset with
 * Features under its camera flag and event, and Execute then works on the context it is handed.
 * ScriptableRenderFeature blits through a material, while ScriptableRenderObjects draws culled
 * renderers, optionally into a texture. Both use the inherited isDirty flag to turn names into ids
 * and pass indices once, and again after an edit, so the usual frame skips the lookups.
 * RenderObjects is a plainer redraw that keeps no such state.
 */
#include "client/render/passes/scriptable_render.h"

#include "client/render/frame/features.h"
#include "client/render/frame/render_pipeline_util.h"
#include "client/render/targets/render_textures.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {
namespace {

// RenderToRT draws apart from the camera's own depth, so its texture needs a depth buffer for the
// redrawn objects to hide one another.
constexpr int kObjectsDepthBits = 16;

// An empty name stands for the forward pass, so a cleared field still yields a usable tag.
ShaderTagId ToTag(std::string_view passName) {
    return passName.empty() ? ShaderPassName::Forward : passName;
}

// Without a material there is nothing to search, and 0 merely fills the index that Draw passes on
// beside the null handle.
int FindPass(const Handle<Material>& material, std::string_view passName) {
    return material ? material->FindPass(passName) : 0;
}

}  // namespace

// Stops first, because a feature can be started again while still registered and would otherwise
// be added twice. RemoveFeature is therefore also reached before the first registration.
void BaseScriptableRender::Startup() {
    Stop();
    Features::AddFeature(this, cameraTagFlag, passEvent, isExecuteInEditMode);
}

void BaseScriptableRender::Stop() {
    Features::RemoveFeature(this);
}

// The strings are the names by which the archive knows the values, so they have to stay as they
// are spelled, even if a member is renamed.
void BaseScriptableRender::Fields(FieldArchive& archive) {
    archive.Value("cameraTagFlag", cameraTagFlag);
    archive.Value("passEvent", passEvent);
    archive.Value("isExecuteInEditMode", isExecuteInEditMode);
    archive.Value("attributeFlag", attributeFlag);
}

// Both render types read the active colour target as a texture, so Intermediate is added whatever
// attributeFlag holds.
AttributeFlag ScriptableRenderFeature::GetAttributeFlag(PipelineContext&) {
    return attributeFlag | AttributeFlag::Intermediate;
}

void ScriptableRenderFeature::Execute(PassEvent, PipelineContext& context) {
    // This return has to precede TryUpdateData, which dereferences the material. isDirty stays set
    // meanwhile, so the first run with a material still looks up the pass.
    if (!material) {
        return;
    }
    TryUpdateData();
    if (renderType == RenderType::GenerateRT) {
        GenerateRT(context);
    } else {
        ProcessIRT(context);
    }
}

void ScriptableRenderFeature::TryUpdateData() {
    // The exchange tests and clears the flag in one step. Code that changes material, passName or
    // renderTextureName has to set isDirty again, for instance through OnValidate, or the old id
    // and index stay in use.
    if (std::exchange(isDirty, false)) {
        rtHandle.Init(renderTextureName);
        passIndex = material->FindPass(passName);
    }
}

// Copies the active colour target through the material into a temporary texture and leaves the
// camera's image as it was. The texture is still allocated on return, since shaders sample it
// afterwards.
void ScriptableRenderFeature::GenerateRT(PipelineContext& context) {
    context.RunCommands(cmdName, [&](CommandBuffer& cmd) {
        cmd.GetTemporaryRT(rtHandle.id, RenderTextures::GetColorRtDescriptor(context, rtDimensionSize, false));
        cmd.Blit(RenderTarget::GetActiveColorRT(), rtHandle.id, material, passIndex);
    });
    // The blit drew to the temporary texture, so the target is set back before anything else
    // draws.
    RenderTarget::RevertRenderTarget(context);
}

void ScriptableRenderFeature::ProcessIRT(PipelineContext& context) {
    // Taken before the next intermediate target is requested, so that it still names the image
    // drawn so far. The blit needs two different textures, as a pass cannot reliably sample the
    // target it writes.
    const RenderTargetIdentifier source = RenderTarget::GetActiveColorRT();
    const Handle<RenderTexture> destination =
        RenderTarget::NextIntermediateColorRT(context, RenderBufferAction::ColorOnlyStore());
    context.RunCommands(cmdName, [&](CommandBuffer& cmd) { cmd.Blit(source, destination, material, passIndex); });
}

void ScriptableRenderFeature::Fields(FieldArchive& archive) {
    BaseScriptableRender::Fields(archive);
    archive.Value("renderType", renderType);
    archive.Value("material", material);
    archive.Value("passName", passName);
    archive.Value("cmdName", cmdName);
    archive.Value("renderTextureName", renderTextureName);
    archive.Value("rtDimensionSize", rtDimensionSize);
    archive.Value("colorRtForamt", colorRtForamt);
}

// Only the detour through a texture adds Intermediate. Drawing straight into the camera's target
// leaves the choice to attributeFlag.
AttributeFlag ScriptableRenderObjects::GetAttributeFlag(PipelineContext&) {
    return isRenderToRT ? attributeFlag | AttributeFlag::Intermediate : attributeFlag;
}

void ScriptableRenderObjects::Execute(PassEvent, PipelineContext& context) {
    // No material is required here: an unset override is passed on as null with pass 0.
    TryUpdateData();
    if (isRenderToRT) {
        RenderToRT(context);
    } else {
        Render(context);
    }
}

void ScriptableRenderObjects::TryUpdateData() {
    if (!std::exchange(isDirty, false)) {
        return;
    }
    // The list ends up with one tag or two. If one name is empty and the other is the forward
    // pass, both become the same tag and the second is dropped.
    shaderTagIdList = {ToTag(overrideOpaquePassName)};
    if (const ShaderTagId tag = ToTag(overrideTransparentPassName); tag != shaderTagIdList.front()) {
        shaderTagIdList.push_back(tag);
    }
    rtHandle.Init(renderTextureName);
    opaquePassIndex = FindPass(overrideOpaqueMaterial, overrideOpaquePassName);
    transparentPassIndex = FindPass(overrideTransparentMaterial, overrideTransparentPassName);
}

// The order is fixed here, while the three steps are virtual, so a derived class can replace a
// step but not move it. Transparent surfaces come last because they blend with what is already
// behind them.
void ScriptableRenderObjects::Render(PipelineContext& context) {
    DrawOpaque(context);
    if (isDrawkybox) {
        DrawSkybox(context);
    }
    DrawTransparent(context);
}

void ScriptableRenderObjects::RenderToRT(PipelineContext& context) {
    const auto [width, height] = RenderTextures::GetRenderTextureSize(rtDimensionSize);
    const RenderTextureFormat format = RenderTextures::GetRenderTextureFormat(colorRtForamt, false);
    // These commands run before the push below, because the texture has to exist before it can
    // become the target.
    context.RunCommands("Reflection", [&](CommandBuffer& cmd) {
        cmd.GetTemporaryRT(rtHandle.id, {width, height, format, kObjectsDepthBits});
    });
    RenderTarget::PushColorRt(context, rtHandle.id, RenderBufferAction::ColorOnlyStoreClearAll());
    Render(context);
    // Pairs with the push above. Without it, later draws would still land in this texture.
    RenderTarget::Pop(context);
}

void ScriptableRenderObjects::DrawSkybox(PipelineContext& context) {
    Features::DrawSkybox(context);
}

void ScriptableRenderObjects::DrawOpaque(PipelineContext& context) {
    Draw(context, RenderQueueRange::kOpaque, SortingCriteria::CommonOpaque, overrideOpaqueMaterial, opaquePassIndex);
}

void ScriptableRenderObjects::DrawTransparent(PipelineContext& context) {
    Draw(context, RenderQueueRange::kTransparent, SortingCriteria::CommonTransparent, overrideTransparentMaterial,
         transparentPassIndex);
}

// Draws from culling results that already exist, so layer and renderingLayerMask can narrow what
// the camera sees but not add to it. Opaque and transparent draws both use the whole tag list.
void ScriptableRenderObjects::Draw(PipelineContext& context, RenderQueueRange queues, SortingCriteria criteria,
                                   const Handle<Material>& overrideMaterial, int overridePass) const {
    DrawingSettings drawing = RenderPipelineUtil::CreateDrawingSettings(context, shaderTagIdList, criteria);
    drawing.overrideMaterial = overrideMaterial;
    drawing.overrideMaterialPassIndex = overridePass;
    // Has to follow CreateDrawingSettings, as it replaces the per-object data in the settings
    // returned there.
    if (isOffPerObjectData) {
        drawing.perObjectData = PerObjectData::None;
    }
    context.context.DrawRenderers(
        context.cullingResults, drawing,
        RenderPipelineUtil::CreateFilteringSettings(context, queues, layer, renderingLayerMask));
}

// The base call adds the four shared fields. The tag list, texture handle and pass indices are
// left out, since TryUpdateData rebuilds them from these values.
void ScriptableRenderObjects::Fields(FieldArchive& archive) {
    BaseScriptableRender::Fields(archive);
    archive.Value("layer", layer);
    archive.Value("renderingLayerMask", renderingLayerMask);
    archive.Value("isDrawkybox", isDrawkybox);
    archive.Value("overrideOpaqueMaterial", overrideOpaqueMaterial);
    archive.Value("overrideOpaquePassName", overrideOpaquePassName);
    archive.Value("overrideTransparentMaterial", overrideTransparentMaterial);
    archive.Value("overrideTransparentPassName", overrideTransparentPassName);
    archive.Value("cmdName", cmdName);
    archive.Value("isOffPerObjectData", isOffPerObjectData);
    archive.Value("isRenderToRT", isRenderToRT);
    archive.Value("renderTextureName", renderTextureName);
    archive.Value("rtDimensionSize", rtDimensionSize);
    archive.Value("colorRtForamt", colorRtForamt);
}

// The sky is drawn without a switch, so a derived class that wants none overrides DrawSkybox.
void RenderObjects::Render(PipelineContext& context) {
    DrawOpaque(context);
    DrawSkybox(context);
    DrawTransparent(context);
}

void RenderObjects::DrawSkybox(PipelineContext& context) {
    Features::DrawSkybox(context);
}

void RenderObjects::DrawOpaque(PipelineContext& context) {
    Draw(context, RenderQueueRange::kOpaque, SortingCriteria::CommonOpaque);
}

void RenderObjects::DrawTransparent(PipelineContext& context) {
    Draw(context, RenderQueueRange::kTransparent, SortingCriteria::CommonTransparent);
}

// Builds its settings anew for each draw, without an override material. All detail layers pass,
// which leaves the queue range and cullingMask to choose the objects.
void RenderObjects::Draw(PipelineContext& context, RenderQueueRange queues, SortingCriteria criteria) const {
    context.context.DrawRenderers(
        context.cullingResults,
        RenderPipelineUtil::CreateDrawingSettings(context, ShaderTagIds::kColorPasses, criteria),
        RenderPipelineUtil::CreateFilteringSettings(context, queues, cullingMask, kAnyDetailLayers));
}

}  // namespace Lightfoot
