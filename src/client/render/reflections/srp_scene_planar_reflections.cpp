/*
 * Keeps a list of water surfaces and renders sky, mirror and refraction textures for them. At the
 * start of a camera's rendering a dirty flag leads to a rebuild: Dispose undoes the old list, then
 * TryAddSurface clones the material of each usable object. The pass events work from that list,
 * with surfaces culled and drawn before the early draw pass and the refraction copy made after the
 * opaques. The setting component is looked up anew on each call, and without it nothing is drawn.
 * Cloned materials and pooled textures are held until Dispose gives them back.
 */
#include "client/render/reflections/srp_scene_planar_reflections.h"

#include "base/format.h"
#include "client/assets/materials/material_datas.h"
#include "client/assets/materials/material_mgr.h"
#include "client/render/effects/webgl_bounds_cullings.h"
#include "client/render/frame/render_pipeline_util.h"
#include "client/render/frame/shader_names.h"
#include "client/render/reflections/reflection_utility.h"
#include "client/render/targets/render_target.h"
#include "client/render/targets/render_textures.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {
namespace {

const PropertyId kDepthKeyword = "ENABLE_DEPTH";
const PropertyId kReflectionTextureId = "_WaterRefelctionTexture";
const PropertyId kSkyTextureId = "_SkyReflectionTexture";
const PropertyId kRefractionTextureId = "_GrabTexture";

// Empty when the context has no feature settings, so callers must test the result.
Handle<SRPSceneReflectionSetting> FindSetting(const PipelineContext& context) {
    return context.srpFeaturesSettings ? context.srpFeaturesSettings->GetCom<SRPSceneReflectionSetting>() : nullptr;
}

RenderTextureFormat GetCheapFormat() {
    return RenderTextures::GetRenderTextureFormat(ColorRtForamt::RGB565, false);
}

// Draws from whatever culling results the context holds, so it shows the mirror image only while a
// MirroredView is alive.
void DrawMirrored(PipelineContext& context, RenderQueueRange queues, SortingCriteria criteria) {
    DrawingSettings drawing =
        RenderPipelineUtil::CreateDrawingSettings(context, {&ShaderTagIds::BaseOnly, 1}, criteria);
    drawing.perObjectData = PerObjectData::Lightmaps;
    context.context.DrawRenderers(
        context.cullingResults, drawing,
        RenderPipelineUtil::CreateFilteringSettings(context, queues, -1, RenderingLayerMask::Reflection));
}

void RenderRefraction(PipelineContext& context, RtDimensionSize size) {
    RenderTextureDescriptor descriptor = RenderTextures::GetColorRtDescriptor(context, size, false);
    descriptor.colorFormat = GetCheapFormat();
    context.RunCommands("RefractionPass", [&](CommandBuffer& cmd) {
        cmd.GetTemporaryRT(kRefractionTextureId, descriptor, FilterMode::Bilinear);
        cmd.Blit(RenderTarget::GetActiveColorRT(), kRefractionTextureId);
    });
    // The blit leaves another target bound, so the passes that follow need theirs back.
    RenderTarget::RevertRenderTarget(context);
}

}  // namespace

void SRPSceneReflectionSetting::Fields(FieldArchive& archive) {
    SrpFeaturesComponent::Fields(archive);
    archive.Value("useReflectionTex", useReflectionTex);
    archive.Value("useRefractionTex", useRefractionTex);
    archive.Value("useDepthTex", useDepthTex);
    archive.Value("skyReflectionRtSize", skyReflectionRtSize);
    archive.Value("reflectionRtSize", reflectionRtSize);
    archive.Value("refractionRtSize", refractionRtSize);
}

// A new entry stays inactive until the next FrustumCulling has tested it.
void PlanarReflectionCullings::AddPlanar(const Handle<Transform>& transform) {
    if (!transform) {
        return;
    }
    if (const Handle<MeshRenderer> renderer = transform->GetGameObject()->GetComponent<MeshRenderer>()) {
        // Adding a transform again replaces its entry, so it is listed once and with fresh bounds.
        RemovePlanar(transform);
        planarReflectionInfos.push_back({transform, renderer->GetBounds()});
    }
}

void PlanarReflectionCullings::RemovePlanar(const Handle<Transform>& transform) {
    std::erase_if(planarReflectionInfos, [&](const PlanarReflectionInfo& info) { return info.transform == transform; });
}

void PlanarReflectionCullings::FrustumCulling(PipelineContext& context) {
    // Must come first, because the loop below dereferences the transform.
    std::erase_if(planarReflectionInfos, [](const PlanarReflectionInfo& info) { return !info.transform; });
    const PlaneSet frustum = CPUCullingUtility::ToPlaneSet(Cameras::GetFrustumPlanes(context));
    for (PlanarReflectionInfo& info : planarReflectionInfos) {
        info.active = info.transform->GetGameObject()->IsActiveInHierarchy() && frustum.TestAABB(info.bounds);
    }
}

// A transform that was never added, or has been removed, counts as not visible.
bool PlanarReflectionCullings::IsEnableReflection(const Handle<Transform>& transform) const {
    const auto found = std::ranges::find(planarReflectionInfos, transform, &PlanarReflectionInfo::transform);
    return found != planarReflectionInfos.end() && found->active;
}

void SRPScenePlanarReflections::PlanarRenderItem::CloneMaterial() {
    // Only the table's own clones get the textures that are still on their way, and it clones no other materials.
    isTableMaterial = MaterialDatas::IsSharedMaterial(MaterialMgr::GetSharedMaterial(renderer));
    if (isTableMaterial) {
        material = MaterialMgr::GetClonedMaterial(renderer);
    } else {
        material = Material::Create(*orignalMaterial);
        renderer->SetSharedMaterial(material);
    }
}

void SRPScenePlanarReflections::PlanarRenderItem::RestoreMaterial() const {
    if (isTableMaterial) {
        MaterialMgr::ResumeSharedMaterials(renderer);
        return;
    }
    // The renderer may be gone by now, but the copied material still has to be destroyed.
    if (renderer) {
        renderer->SetSharedMaterial(orignalMaterial);
    }
    Object::Destroy(material);
}

void SRPScenePlanarReflections::Execute(ProcessStep step, PipelineContext& context) {
    const Handle<SRPSceneReflectionSetting> setting = FindSetting(context);
    const bool isTime = step == ProcessStep::CameraRenderBegin && (context.isMainCamera || context.isEditModeCamera);
    // An early return leaves the flags set, so an edit made while the setting is inactive is
    // picked up once it is active.
    if (!isTime || !setting || !setting->active || !(isDirty || setting->isDirty)) {
        return;
    }
    isDirty = false;
    setting->isDirty = false;
    // Has to precede the scan: TryAddSurface records the renderer's current material as the
    // original, and that would otherwise be the old clone.
    Dispose();
    for (const Handle<GameObject>& object : planars) {
        // Inactive objects are left out, and one that is activated later can join only at the next
        // rebuild.
        if (object && object->IsActiveInHierarchy()) {
            TryAddSurface(*object);
        }
    }
}

void SRPScenePlanarReflections::Execute(PassEvent event, PipelineContext& context) {
    const Handle<SRPSceneReflectionSetting> setting = FindSetting(context);
    if (!setting) {
        return;
    }
    if (event == PassEvent::AfterRenderingOpaques && setting->useRefractionTex) {
        RenderRefraction(context, setting->refractionRtSize);
    }
    if (event != PassEvent::BeforeEarlyDrawPass) {
        return;
    }
    cullings.FrustumCulling(context);
    // The flag is set only by an override sky that reports success, so the default skybox is drawn
    // again each time this point is reached.
    if (isRealtimeSkyReflection || !hadSkyReflectonTexture) {
        RenderSky(context, setting->skyReflectionRtSize);
    }
    for (PlanarRenderItem& item : renderList) {
        if (setting->useReflectionTex && item.material && cullings.IsEnableReflection(item.transform)) {
            RenderReflection(context, item, setting->reflectionRtSize);
        }
    }
}

AttributeFlag SRPScenePlanarReflections::GetAttributeFlag(PipelineContext& context) {
    const Handle<SRPSceneReflectionSetting> setting = FindSetting(context);
    // One surface with the keyword is enough to request the depth map.
    const bool needsDepth = setting && setting->active && setting->useDepthTex && isMaterialEnaleDepthOn;
    return needsDepth ? AttributeFlag::DepthMap : AttributeFlag{};
}

void SRPScenePlanarReflections::Fields(FieldArchive& archive) {
    archive.Value("planars", planars);
    archive.Value("isRealtimeSkyReflection", isRealtimeSkyReflection);
}

void SRPScenePlanarReflections::OnEnable() {
    isDirty = true;
    Features::AddFeature(this, CameraTagFlag::MainCamera, PassEvent::BeforeEarlyDrawPass, true);
    Features::AddFeature(this, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques, true);
}

void SRPScenePlanarReflections::OnDisable() {
    FeatureBehaviour::OnDisable();
    Dispose();
}

void SRPScenePlanarReflections::TryAddSurface(const GameObject& object) {
    const Handle<MeshRenderer> renderer = object.GetComponent<MeshRenderer>();
    if (!renderer || !renderer->IsEnabled() || !renderer->GetSharedMaterial()) {
        return;
    }
    isMaterialEnaleDepthOn |= renderer->GetSharedMaterial()->IsKeywordEnabled(kDepthKeyword);
    // The number is the count before this entry, so the first surface gets _ReflectionTexture0 and
    // the third _ReflectionTexture2; skipped objects use none up. The material is read before
    // CloneMaterial replaces it on the renderer.
    renderList.push_back({object.GetTransform(), renderer, renderer->GetSharedMaterial(),
                          Format("_ReflectionTexture{0}", renderList.size())});
    renderList.back().CloneMaterial();
    cullings.AddPlanar(object.GetTransform());
}

void SRPScenePlanarReflections::Dispose() {
    cullings.RemoveAllPlanars();
    for (const PlanarRenderItem& item : std::exchange(renderList, {})) {
        item.RestoreMaterial();
        RenderTextures::ReleaseTemporary(item.reflectionTexture);
    }
    // Clears the global only if it still holds this feature's texture, so one that was set by
    // other code since then stays in place.
    if (skyReflectionRt && Shader::Globals().GetTexture(kSkyTextureId) == Handle<Texture>(skyReflectionRt)) {
        Shader::Globals().SetTexture(kSkyTextureId, {});
    }
    RenderTextures::ReleaseTemporary(std::exchange(skyReflectionRt, {}));
    hadSkyReflectonTexture = false;
}

// The size counts only when the texture is created; a changed one takes effect after Dispose has
// released the old texture.
void SRPScenePlanarReflections::RenderSky(PipelineContext& context, RtDimensionSize size) {
    if (!skyReflectionRt) {
        const RenderTextureDescriptor wanted = RenderTextures::GetColorRtDescriptor(context, size, false);
        skyReflectionRt = RenderTextures::GetTemporary(wanted.width, wanted.height, wanted.depthBufferBits, false);
        skyReflectionRt->SetName(kSkyTextureId.GetName());
        Shader::Globals().SetTexture(kSkyTextureId, skyReflectionRt);
    }
    // A pooled texture comes with another's picture, and with depth that could hide the sky.
    RenderBufferAction colorAction = RenderBufferAction::ColorOnlyStore();
    colorAction.AddClear(ClearFlag::All, Color::kWhite);
    RenderTarget::PushColorRt(context, skyReflectionRt, colorAction);
    if (ISkybox* sky = Features::GetOVerrideSkybox()) {
        // A sky that fails to draw leaves the flag false and is tried again next time; one success
        // keeps it true until Dispose.
        hadSkyReflectonTexture |= sky->Draw(context);
    } else {
        Features::DrawSkybox(context);
    }
    RenderTarget::Pop(context);
}

// Mirrors about a horizontal plane at the height of the transform, whatever its rotation. A
// surface at y = 2 reflects a camera at y = 5 to y = -1. The texture is fetched at the first draw,
// so a surface that is never in view takes none, and it is kept for later frames.
void SRPScenePlanarReflections::RenderReflection(PipelineContext& context, PlanarRenderItem& item,
                                                 RtDimensionSize size) {
    if (!item.reflectionTexture) {
        item.reflectionTexture = RenderTextures::GetTemporary(size, MirroredView::kDepthBits, GetCheapFormat());
        item.reflectionTexture->SetName(item.reflectionTextureName);
    }
    const ReflectionUtility::Matrices matrices =
        ReflectionUtility::GetMatrixs(*context.camera, Vector3::kUp, item.transform->GetPosition(), 0.0f);
    // Lives to the end of the function, so both draws use its culling results and target; the
    // destructor restores the camera's state afterwards.
    const MirroredView view(context, matrices, true, item.reflectionTexture, Color::kWhite);
    // Opaque objects go first, so that transparent ones blend over them. No sky is drawn, so the
    // white clear colour shows in the gaps.
    DrawMirrored(context, RenderQueueRange::kOpaque, SortingCriteria::CommonOpaque);
    DrawMirrored(context, RenderQueueRange::kTransparent, SortingCriteria::CommonTransparent);
    item.material->SetTexture(kReflectionTextureId, item.reflectionTexture);
}

}  // namespace Lightfoot
