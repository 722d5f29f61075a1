/*
 * Runs the drawing state of an actor over its render list: which material each renderer gets,
 * which keywords and textures its copies carry, and whether it is hidden while assets load. A
 * material choice goes through UpdateSharedMaterial, which swaps the materials, marks their
 * readiness as unchecked and then puts the occlusion material and post effects on the new copies.
 * UpdateAttachVisibility, run on enabling and each frame, hides the renderers until the
 * attachments report ready. OnCreated and OnDestroyed bracket all this, taking and giving back the
 * shared materials.
 */
#include "client/actors/render/actor_render_base.h"

#include <algorithm>

#include "base/format.h"
#include "client/actors/animation/actor_anim_controller_base.h"
#include "client/assets/attach/mesh_attach_base.h"
#include "client/assets/materials/material_attach_base.h"
#include "client/assets/materials/material_datas.h"
#include "client/assets/materials/material_mgr.h"
#include "client/assets/renderers/renderer_visibles.h"
#include "client/assets/renderers/renderers.h"
#include "client/loading/tables/string_pool.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/system_infos.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {
namespace {

using Reason = RendererVisibles::RenderingReason;

constexpr int kGrayEffect = 1;
constexpr int kMultiColorEffect = 2;
constexpr std::string_view kGrayKeyword = "NormalGray";
constexpr std::string_view kMultiColorKeyword = "MultiColor";

/// Render queues up to this one are opaque; an occlusion material draws between them and the transparent ones.
constexpr int kLastOpaqueQueue = 2449;
// Opaque copies are moved to this queue while an occlusion material is on: one at 2000 or 2449
// goes to 2002, one at 2450 keeps its place.
constexpr int kQueueBeforeOcclusion = 2002;

// Tells the values that choose materials, 0 to 3, from those that are only stored, such as the -1
// of an actor that has no choice yet.
bool IsChosenQuality(int quality) {
    return quality >= MATERIAL_QUALITY_PBR && quality <= MATERIAL_QUALITY_LOW;
}

/// The sum of squared component differences, by which the stored colour and parameter count as unchanged.
bool IsSame(const Vector4& a, const Vector4& b) {
    return IsWithinEpsilon(a, b);
}

Vector4 ToVector(const Color& color) {
    return {color.r, color.g, color.b, color.a};
}

PropertyId PostEffectParam() {
    // A local static, so the id is made at the first call and not while the program's globals are
    // still being set up.
    static const PropertyId id("_PostEffectParam");
    return id;
}

}  // namespace

void ActorRenderBase::OnCreated(bool takeMaterialsById) {
    multiColor = Color::kWhite;
    // Called only to fill the kept list; the result is dropped. A renderer added to the render
    // list later does not appear in it.
    GetMeshRenderers();
    if (takeMaterialsById) {
        // Remembered because OnDestroyed must release exactly what is taken here; materials that
        // came with the template are not taken by id and so not released.
        holdsSharedMaterials = true;
        for (RenderItem& item : renderList) {
            item.pbrMaterial = MaterialDatas::GetSharedMaterial(item.pbrMaterialId);
            item.uiMaterial = MaterialDatas::GetSharedMaterial(item.uiMaterialId);
            Renderers::Add(item.renderer, Renderers::RendererTag::Actor);
        }
    }
    WebGLActors::AddActor(*this);
}

void ActorRenderBase::OnEnabled() {
    if (SystemInfos::GetIsAssetBundle()) {
        // Both checks start over at each enabling, and the call below runs them at once, so a
        // renderer whose assets are not ready is hidden without waiting for the first OnFrame.
        isNeedCalcMatRenderering = true;
        isNeedCalcMeshRenderering = true;
        if (meshLodLevel > 0) {
            if (MeshAttachBase* meshAttach = FindMeshAttach()) {
                meshAttach->SetMemoryTag(WebGLMemory::MemoryTag::ActorMesh);
                meshAttach->TryDynamicEnable(meshLodLevel);
            }
        }
        UpdateAttachVisibility();
    }
    WebGLActors::OnEnable(*this);
}

void ActorRenderBase::OnFrame() {
    // By index: an effect's callback may ask for a slot of another type.
    for (size_t i = 0; i < rendEffects.size(); ++i) {
        // The copy of the pointer keeps the effect alive while it runs: a callback that reaches
        // GetRenderEffect may append to the vector and move its storage.
        const std::shared_ptr<IActorRenderEffect> effect = rendEffects[i];
        effect->UpdateEffect();
    }
    // An actor that nobody gave a quality gets the PBR materials at its first frame, and so does
    // one that Clear has reset to -1. This comes before the visibility check, so that the new
    // materials are checked in the same frame.
    if (materialQuality == -1) {
        SetMaterialQuality(MATERIAL_QUALITY_PBR);
    }
    UpdateAttachVisibility();
}

void ActorRenderBase::OnDestroyed() {
    WebGLActors::OnDestroy(*this);
    for (const RenderItem& item : renderList) {
        RendererVisibles::UnRegister(item.renderer);
        if (holdsSharedMaterials) {
            MaterialDatas::ReleaseSharedMaterial(item.pbrMaterialId);
            MaterialDatas::ReleaseSharedMaterial(item.uiMaterialId);
        }
        Renderers::Remove(item.renderer);
    }
    // With the flag down, a second run would not release the materials again.
    holdsSharedMaterials = false;
    WebGLActors::RemoveActor(*this);
}

void ActorRenderBase::Clear() {
    // Only stores -1 and leaves the materials on the renderers. It makes any later choice count as
    // a change, even that of the quality used before; without one, OnFrame chooses PBR.
    SetMaterialQuality(-1);
    SetIsCastShadow(false);
    SetIsToonEdge(false);
    SetIsDisableAllAttachEffects(false, -1);
    SetIsMultiColor(false, Color::kWhite);
    if (isGray) {
        isGray = false;
        SetPostEffect(false, kGrayEffect, Vector4::kZero);
    }
    StopAllRenderEffects();
    // Type 0 has no keyword of its own and so switches both off, which also ends an effect that
    // was set through SetPostEffect directly and left isGray and isMultiColor false.
    SetPostEffect(false, 0, Vector4::kZero);
    ResetMainTexture();
    SetIsMainRole(false);
    RemoveOcclusion();
    SetForceRenderingOffInAnim(false);
    // With no materials left to wait for, the material check counts as ready until the next choice
    // fills the set again.
    orignalMaterialSet.clear();
    if (ActorAnimControllerBase* controller = FindAnimController()) {
        controller->Clear();
    }
}

std::vector<Handle<Renderer>> ActorRenderBase::GetRenderers() {
    // Kept from the first call on, so a later change to the render list does not show here. The
    // list is returned by value; a caller that edits it does not touch the kept one.
    if (!renderers) {
        renderers.emplace();
        renderers->reserve(renderList.size());
        for (const RenderItem& item : renderList) {
            renderers->push_back(item.renderer);
        }
    }
    return *renderers;
}

std::vector<Handle<MeshRenderer>> ActorRenderBase::GetMeshRenderers() {
    if (!meshRenderers) {
        meshRenderers.emplace();
        for (const RenderItem& item : renderList) {
            if (item.renderer && item.renderer->Is<MeshRenderer>()) {
                meshRenderers->push_back(item.renderer.As<MeshRenderer>());
            }
        }
    }
    return *meshRenderers;
}

std::vector<Handle<SkinnedMeshRenderer>> ActorRenderBase::GetSkinnedMeshRenderers() {
    if (!skinneMeshRenderers) {
        skinneMeshRenderers.emplace();
        for (const RenderItem& item : renderList) {
            if (item.renderer && item.renderer->Is<SkinnedMeshRenderer>()) {
                skinneMeshRenderers->push_back(item.renderer.As<SkinnedMeshRenderer>());
            }
        }
    }
    return *skinneMeshRenderers;
}

void ActorRenderBase::AddOcclusion(const Handle<Material>& material) {
    // Refusing a second material keeps occlusionMat equal to what was added to the renderers,
    // which RemoveOcclusion relies on to take the right one off.
    if (occlusionMat || !material) {
        return;
    }
    occlusionMat = material;
    for (const Handle<Renderer>& renderer : GetRenderers()) {
        if (!renderer) {
            continue;
        }
        MaterialMgr::TryAddSharedMaterial(renderer, material);
        // The actor's own copies draw before the silhouette, which is the last.
        const std::optional<MaterialMgr::Materials> copies = MaterialMgr::TryGetClonedMaterials(renderer);
        if (!copies || copies->empty()) {
            continue;
        }
        // Stops before the last copy, which belongs to the occlusion material: of three copies, 0
        // and 1 are looked at and 2 is left alone.
        for (size_t i = 0; i + 1 < copies->size(); ++i) {
            if (const Handle<Material>& copy = (*copies)[i]; copy && copy->GetRenderQueue() <= kLastOpaqueQueue) {
                copy->SetRenderQueue(kQueueBeforeOcclusion);
            }
        }
    }
}

void ActorRenderBase::RemoveOcclusion() {
    if (!occlusionMat) {
        return;
    }
    for (const Handle<Renderer>& renderer : GetRenderers()) {
        if (renderer) {
            MaterialMgr::TryRemoveSharedMaterial(renderer, occlusionMat);
        }
    }
    // Emptied only after the loop, which still needs it, and it must be emptied for AddOcclusion
    // to accept a material again.
    occlusionMat = {};
}

void ActorRenderBase::SetIsUseLODCulling(bool useCulling, int lodLevelBias) {
    WebGLActors::SetIsUseLODCulling(*this, useCulling, lodLevelBias);
}

// Has no check for an unchanged value: each call passes the level on again. The stored level is
// what OnEnabled uses to enable the mesh again, if it is above 0.
void ActorRenderBase::SetUseMeshLODLevel(int value) {
    meshLodLevel = value;
    WebGLActors::SetUseMeshLodLevel(*this, value);
    if (MeshAttachBase* meshAttach = FindMeshAttach()) {
        meshAttach->SetMemoryTag(WebGLMemory::MemoryTag::ActorMesh);
        meshAttach->TryDynamicEnable(value);
    }
}

void ActorRenderBase::SetUseMaterialLODLevel(int value) {
    materialLodLevel = value;
}

void ActorRenderBase::SetMaterialQuality(int value) {
    if (value == materialQuality) {
        return;
    }
    materialQuality = value;
    // Any other value, such as -1 or 7, leaves the present materials in place. Of these only -1
    // makes OnFrame choose one.
    if (IsChosenQuality(value)) {
        UpdateSharedMaterial();
    }
}

// Gives each renderer the material for the present quality and moves the attachment's use from the
// old material to the new one. ChangeRenderMaterial also calls it while the quality is still -1;
// the choice then falls to the fallback and the renderer's enabled state is left alone.
void ActorRenderBase::UpdateSharedMaterial() {
    bool changed = false;
    for (const RenderItem& item : renderList) {
        if (!item.renderer) {
            continue;
        }
        const Handle<Material> current = MaterialMgr::GetSharedMaterial(item.renderer);
        Handle<Material> candidate;
        if (IsChosenQuality(materialQuality)) {
            candidate = materialQuality == MATERIAL_QUALITY_UI ? item.uiMaterial : item.pbrMaterial;
            item.renderer->SetEnabled(true);
        }
        // Quality 1 wants the UI material and 0, 2 and 3 the PBR one. When the wanted one is
        // missing, the other stands in: quality 1 without a UI material gives PBR, quality 0
        // without a PBR material gives UI. With neither, the renderer keeps what it has.
        const Handle<Material> material = candidate ? candidate : item.pbrMaterial ? item.pbrMaterial : item.uiMaterial;
        MaterialAttachBase* materialAttach = FindMaterialAttach();
        if (materialAttach && current) {
            materialAttach->DisableMaterial(current, EnableTriggerFlag::Actor);
        }
        if (!material) {
            continue;
        }
        std::erase(orignalMaterialSet, current);
        // Renderers may share a material, so it is added only once; the set holds what
        // UpdateAttachVisibility waits for.
        if (std::ranges::find(orignalMaterialSet, material) == orignalMaterialSet.end()) {
            orignalMaterialSet.push_back(material);
        }
        if (materialAttach) {
            materialAttach->SetMemoryTag(WebGLMemory::MemoryTag::ActorTexture);
            materialAttach->EnableMaterial(material, EnableTriggerFlag::Actor, materialLodLevel > 0);
        } else {
            WebGLLogs::LogError(WebGLLogType::Error_One,
                                Log::Line("[ActoRenderer] UpdateSharedMaterial, 不存在materialAttach, {0}",
                                          GetGameObject()->GetName()));
        }
        // The new material may still be loading its textures, so the next visibility check has to
        // look again even if the last one had finished.
        isNeedCalcMatRenderering = true;
        MaterialMgr::SetSharedMaterial(item.renderer, material);
        changed = true;
    }
    // Done once after the loop, since the steps in it go over the whole render list themselves.
    if (changed) {
        RearmAfterMaterialChange();
    }
}

void ActorRenderBase::RearmAfterMaterialChange() {
    // The copies that carried them are gone with the new materials.
    if (const Handle<Material> occlusion = occlusionMat) {
        RemoveOcclusion();
        AddOcclusion(occlusion);
    }
    // ApplyPostEffect is used here because the stored values have not changed: with grey on,
    // SetPostEffect would find enabled, type 1 and zero again and return without touching the new
    // copies. Multi-colour comes second, so with both flags set its colour is the parameter that
    // stays.
    if (isGray) {
        ApplyPostEffect(true, kGrayEffect, Vector4::kZero);
    }
    if (isMultiColor) {
        ApplyPostEffect(true, kMultiColorEffect, ToVector(multiColor));
    }
}

void ActorRenderBase::SetPostEffect(bool isEnable, int type, const Vector4& param) {
    if (isEnable == postEffectIsEnable && type == postEffectType && IsSame(param, postEffectParam)) {
        return;
    }
    ApplyPostEffect(isEnable, type, param);
}

void ActorRenderBase::ApplyPostEffect(bool isEnable, int type, const Vector4& param) {
    postEffectIsEnable = isEnable;
    postEffectType = type;
    postEffectParam = param;
    // Type 1 gives the grey keyword and type 2 the multi-colour one. Any other type gives an empty
    // one, and the loop then disables both, whatever isEnable says.
    const std::string_view keyword = type == kGrayEffect         ? kGrayKeyword
                                     : type == kMultiColorEffect ? kMultiColorKeyword
                                                                 : std::string_view();
    for (const RenderItem& item : renderList) {
        if (!item.renderer) {
            continue;
        }
        const Handle<Material> copy = MaterialMgr::GetClonedMaterial(item.renderer);
        if (!copy) {
            continue;
        }
        if (keyword.empty()) {
            DisablePostKeyword(copy, kGrayKeyword);
            DisablePostKeyword(copy, kMultiColorKeyword);
        } else if (isEnable) {
            EnablePostKeyword(copy, keyword);
            // Written only when enabling; switching off leaves the old parameter in the material,
            // where the next enabling overwrites it.
            copy->SetVector(PostEffectParam(), param);
        } else {
            DisablePostKeyword(copy, keyword);
        }
    }
}

void ActorRenderBase::SetIsGray(bool value) {
    if (value == isGray) {
        return;
    }
    isGray = value;
    SetPostEffect(value, kGrayEffect, Vector4::kZero);
}

void ActorRenderBase::SetIsMultiColor(bool value, const Color& color) {
    // Both values count, so a new colour while the effect is on passes through and reaches the
    // copies.
    if (value == isMultiColor && IsSame(ToVector(color), ToVector(multiColor))) {
        return;
    }
    isMultiColor = value;
    multiColor = color;
    SetPostEffect(value, kMultiColorEffect, ToVector(color));
}

void ActorRenderBase::SetLayerBit(uint32_t bit, bool value) {
    for (const RenderItem& item : renderList) {
        if (item.renderer) {
            const uint32_t mask = item.renderer->GetRenderingLayerMask();
            // Touches only the given bit, so shadow and toon edge do not disturb each other: a
            // mask of 0x201 with the shadow bit 0x4 set becomes 0x205, and clearing it gives 0x201
            // again.
            item.renderer->SetRenderingLayerMask(value ? mask | bit : mask & ~bit);
        }
    }
}

void ActorRenderBase::SetIsCastShadow(bool value) {
    // The flag starts as false, so a first call with false returns here and the renderers keep the
    // shadow mode they came with.
    if (value == isCastShadow) {
        return;
    }
    isCastShadow = value;
    for (const RenderItem& item : renderList) {
        if (item.renderer) {
            item.renderer->SetShadowCastingMode(value ? ShadowCastingMode::On : ShadowCastingMode::Off);
        }
    }
    SetLayerBit(kShadowLayerBit, value);
}

void ActorRenderBase::SetIsToonEdge(bool value) {
    if (value == isToonEdge) {
        return;
    }
    isToonEdge = value;
    SetLayerBit(kToonEdgeLayerBit, value);
}

void ActorRenderBase::SetSkinQuality(SkinQuality quality) {
    for (const RenderItem& item : renderList) {
        if (item.renderer && item.renderer->Is<SkinnedMeshRenderer>()) {
            item.renderer.As<SkinnedMeshRenderer>()->quality = quality;
        }
    }
}

void ActorRenderBase::SetAnimatorIsInUI(bool value) {
    if (ActorAnimControllerBase* controller = FindAnimController()) {
        controller->SetIsInUI(value);
    }
}

void ActorRenderBase::SetAnimatorIsAlwaysAnimate(bool value) {
    if (ActorAnimControllerBase* controller = FindAnimController()) {
        controller->SetAnimatorIsAlwaysAnimate(value);
    }
}

void ActorRenderBase::SetIsMainRole(bool value) {
    if (value == isMainRole) {
        return;
    }
    // Stored even when there is no controller to tell.
    isMainRole = value;
    if (ActorAnimControllerBase* controller = FindAnimController()) {
        controller->SetIsMainRole(value);
    }
}

void ActorRenderBase::SetIsDisableAllAttachEffects(bool isDisable, int qualityLevel) {
    if (isDisable == isDisableAllAttachEffect && qualityLevel == effectQualityLevel) {
        return;
    }
    isDisableAllAttachEffect = isDisable;
    effectQualityLevel = qualityLevel;
    SetAttachEffectsOptimize(isDisable, qualityLevel);
}

// Material, mesh and animation each pass a reason of their own, so that the end of one does not
// lift the hiding asked for by another.
void ActorRenderBase::SetReason(int reason, bool isForceRenderingOff) {
    for (const RenderItem& item : renderList) {
        RendererVisibles::SetForceRenderingOff(item.renderer, isForceRenderingOff, static_cast<Reason>(reason));
    }
}

void ActorRenderBase::UpdateAttachVisibility() {
    if (!SystemInfos::GetIsAssetBundle()) {
        return;
    }
    if (isNeedCalcMatRenderering) {
        if (const MaterialAttachBase* materialAttach = FindMaterialAttach()) {
            // One unready material hides the whole actor. Of two materials with one ready, the
            // result is false and the check runs again next frame; once both are ready, the flag
            // drops and the renderers are released. An empty set counts as ready.
            const bool ready = std::ranges::all_of(orignalMaterialSet, [&](const Handle<Material>& material) {
                return materialAttach->IsMaterialCanRendering(material);
            });
            isNeedCalcMatRenderering = !ready;
            SetReason(ToUnderlying(Reason::Material), !ready);
        }
    }
    // Without a mesh attachment the flag stays set and nothing is hidden, so an attachment that
    // turns up later is still checked.
    if (isNeedCalcMeshRenderering && FindMeshAttach()) {
        const bool ready = IsMeshCanRendering();
        isNeedCalcMeshRenderering = !ready;
        SetReason(ToUnderlying(Reason::Mesh), !ready);
    }
}

void ActorRenderBase::SetMainTexture(const Handle<Texture>& texture) {
    if (!mainDir) {
        mainDir.emplace();
    }
    for (const RenderItem& item : renderList) {
        if (!item.renderer) {
            continue;
        }
        const Handle<Material> copy = MaterialMgr::GetClonedMaterial(item.renderer);
        if (!copy) {
            continue;
        }
        const bool isRecorded =
            std::ranges::any_of(*mainDir, [&](const auto& entry) { return entry.first == item.renderer; });
        // Recorded only once per renderer: after swaps from texture A to B and then C, the entry
        // still holds A, and the reset gives A back.
        if (!isRecorded) {
            mainDir->emplace_back(item.renderer, copy->GetMainTexture());
        }
        isChangeMainTex = true;
        copy->SetMainTexture(texture);
    }
}

void ActorRenderBase::ResetMainTexture() {
    if (!mainDir || !isChangeMainTex) {
        return;
    }
    for (const auto& [renderer, texture] : *mainDir) {
        // The copy is looked up again and not kept from the swap, because a material change in
        // between replaces the copies.
        if (const Handle<Material> copy = MaterialMgr::GetClonedMaterial(renderer);
            copy && copy->GetMainTexture() != texture) {
            copy->SetMainTexture(texture);
        }
    }
    isChangeMainTex = false;
    // The entries go, so the next swap records the textures of that time as the ones to return to.
    mainDir->clear();
}

void ActorRenderBase::StopAllRenderEffects() {
    // Walks by index and holds a copy for the same reason as OnFrame. Stopped effects stay in
    // their slots for the next play.
    for (size_t i = 0; i < rendEffects.size(); ++i) {
        const std::shared_ptr<IActorRenderEffect> effect = rendEffects[i];
        effect->StopEffect();
    }
}

std::shared_ptr<IActorRenderEffect> ActorRenderBase::GetRenderEffect(ActoRenderEffectType type) {
    for (const std::shared_ptr<IActorRenderEffect>& effect : rendEffects) {
        if (effect->GetEffectType() == type) {
            return effect;
        }
    }
    std::shared_ptr<IActorRenderEffect> made = MakeEffect(type);
    // A null is not stored, since the loops over the slots use each entry without a check. A type
    // without an effect is therefore asked for again at each call.
    if (made) {
        rendEffects.push_back(made);
    }
    return made;
}

void ActorRenderBase::PlayDissolveEffect(const Handle<Texture>& texture) {
    if (std::shared_ptr<IActorRenderEffect> effect = GetRenderEffect(ActoRenderEffectType::DissolveEffect)) {
        dissolveEffect = effect;
        // Setting the texture stops it, so every call starts from the beginning.
        effect->SetTexture(texture);
        effect->PlayEffect(false, 0.0f, nullptr);
    }
}

void ActorRenderBase::PlayFadeEffect(bool isFadeIn, float time, IActorRenderEffect::Callback callback) {
    if (std::shared_ptr<IActorRenderEffect> effect = GetRenderEffect(ActoRenderEffectType::FadeEffect)) {
        effect->PlayEffect(isFadeIn, time, std::move(callback));
    }
}

void ActorRenderBase::PlayBlinkEffect() {
    if (std::shared_ptr<IActorRenderEffect> effect = GetRenderEffect(ActoRenderEffectType::BlinkEffect)) {
        effect->PlayEffect(false, 0.0f, nullptr);
    }
}

void ActorRenderBase::ChangeRenderMaterial(const Handle<Renderer>& renderer, const Handle<Material>& pbrMaterial,
                                           const Handle<Material>& uiMaterial) {
    if (!renderer) {
        return;
    }
    for (RenderItem& item : renderList) {
        // The loop goes on after a match, so every item with this renderer gets the new pair. The
        // ids stay as they were, and OnDestroyed still releases the materials that were taken by
        // them.
        if (item.renderer == renderer) {
            item.pbrMaterial = pbrMaterial;
            item.uiMaterial = uiMaterial;
        }
    }
    isNeedCalcMeshRenderering = true;
    UpdateSharedMaterial();
}

void ActorRenderBase::ChangeRenderMaterial(const Handle<Renderer>& renderer, int pbrMaterialId, int uiMaterialId) {
    if (!renderer) {
        return;
    }
    for (RenderItem& item : renderList) {
        if (item.renderer != renderer) {
            continue;
        }
        // The ids are replaced together with the materials, so that the later release matches what
        // was taken last and not what the item began with.
        MaterialDatas::ReleaseSharedMaterial(item.pbrMaterialId);
        MaterialDatas::ReleaseSharedMaterial(item.uiMaterialId);
        item.pbrMaterialId = pbrMaterialId;
        item.uiMaterialId = uiMaterialId;
        item.pbrMaterial = MaterialDatas::GetSharedMaterial(pbrMaterialId);
        item.uiMaterial = MaterialDatas::GetSharedMaterial(uiMaterialId);
    }
    isNeedCalcMeshRenderering = true;
    UpdateSharedMaterial();
}

void ActorRenderBase::PreActiveAnimationClip(std::string_view clipNameStr, bool isForceRenderingOff,
                                             std::function<void()> callback) {
    if (ActorAnimControllerBase* controller = FindAnimController()) {
        controller->PreActiveClip(clipNameStr, isForceRenderingOff, std::move(callback));
    } else if (callback) {
        callback();
    }
}

Handle<GameObject> ActorRenderBase::FindNode(std::string_view name) {
    if (!nodeDic) {
        nodeDic.emplace();
        for (const Handle<GameObject>& node : nodeArray) {
            if (node) {
                // Keeps the first node of a name, as try_emplace does not overwrite. The map is
                // built at the first lookup, so nodes added to nodeArray or renamed after that are
                // not found by their new names.
                nodeDic->try_emplace(node->GetName(), node);
            }
        }
    }
    const auto found = nodeDic->find(std::string(name));
    return found == nodeDic->end() ? Handle<GameObject>() : found->second;
}

Handle<GameObject> ActorRenderBase::FindNode(int nameStrId) {
    return FindNode(StringPool::IdToLuaString(nameStrId));
}

void ActorRenderBase::SetForceRenderingOffInAnim(bool value) {
    if (value == isForceRenderingOffInAnim) {
        return;
    }
    isForceRenderingOffInAnim = value;
    SetReason(ToUnderlying(Reason::Anim), value);
}

void ActorRenderBase::GetAttach(IMeshAttach*& meshAttach, IMaterialAttach*& materialAttach) {
    meshAttach = FindMeshAttach();
    materialAttach = FindMaterialAttachInterface();
}

// Gives the extents of the single largest renderer, not of all together. Half sizes (1, 2, 1) at
// scale 2 become (2, 4, 2) with a squared length of 24, and lose to (3, 3, 3) with 27. On a tie
// the earlier one stays; with no renderers the result is a default Vector3.
Vector3 ActorRenderBase::GetBoundExtents() {
    Vector3 best;
    float bestSqrLength = 0.0f;
    for (const RenderItem& item : renderList) {
        if (!item.renderer) {
            continue;
        }
        const Vector3 scale = item.renderer->GetTransform()->GetLossyScale();
        const Vector3 half = item.renderer->GetBounds().extents;
        const Vector3 extents{half.x * scale.x, half.y * scale.y, half.z * scale.z};
        if (const float sqrLength = extents.SqrMagnitude(); sqrLength > bestSqrLength) {
            best = extents;
            bestSqrLength = sqrLength;
        }
    }
    return best;
}

}  // namespace Lightfoot
