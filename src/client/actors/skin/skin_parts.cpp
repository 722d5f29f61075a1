/*
 * Swaps the body, face and hair of an actor by giving its own skinned renderers the bones,
 * materials and mesh of a part. SkinChangeLogic::ChangePart picks the renderer from the dictionary
 * that ClassifySkins built, runs SkinPartChange::ChangeAttachments on it and then the host's
 * changeMesh callback, all between the start and end calls of the bone tracker if there is one.
 * SkinPartChange::Change is the shared mesh, bone and material step, and borrows its bone array
 * from BoneArrayPool. With asset bundles it works by ids and hides the renderer; otherwise it
 * takes the mesh and materials directly from the part's objects.
 */
#include "client/actors/skin/skin_parts.h"

#include "base/format.h"
#include "base/log.h"
#include "client/actors/render/actor_render_base.h"
#include "client/assets/attach/mesh_attach_base.h"
#include "client/assets/materials/material_attach_base.h"
#include "client/assets/materials/material_mgr.h"
#include "client/assets/renderers/renderer_visibles.h"
#include "client/loading/tables/string_pool.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/system_infos.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"

namespace Lightfoot {

// Pooled arrays come out with every entry empty because Return wiped them, so the caller need not
// clear the entries that it leaves unfilled.
std::vector<Handle<Transform>> BoneArrayPool::Get(size_t count) {
    if (count > kPooledLength) {
        return std::vector<Handle<Transform>>(count);
    }
    if (pooled.empty()) {
        return std::vector<Handle<Transform>>(kPooledLength);
    }
    std::vector<Handle<Transform>> bones = std::move(pooled.back());
    pooled.pop_back();
    return bones;
}

// Expects an array from Get with its size unchanged. Its length alone tells whether it is kept:
// 100 goes back into the pool, 101 is dropped. A shortened array would be kept and later handed
// out too short.
void BoneArrayPool::Return(std::vector<Handle<Transform>>&& bones) {
    if (bones.size() > kPooledLength) {
        return;
    }
    // Without this the next renderer would get the bones of the last one in the entries past its
    // own count.
    std::ranges::fill(bones, Handle<Transform>());
    pooled.push_back(std::move(bones));
}

// The suffix test is case sensitive, so "HeroFace" fills the Face slot and "Heroface" none. The
// enum's value is the slot's index. A part without a match leaves its slot empty, and ChangePart
// then skips the renderer work for it.
SkinDictionary ClassifySkins(std::span<const Handle<SkinnedMeshRenderer>> renderers) {
    SkinDictionary skins;
    for (const Handle<SkinnedMeshRenderer>& renderer : renderers) {
        const std::string& name = renderer->GetGameObject()->GetName();
        const std::optional<SkinType> type = name.ends_with("Hair")   ? SkinType::Hair
                                             : name.ends_with("Face") ? SkinType::Face
                                             : name.ends_with("Body") ? std::optional(SkinType::Body)
                                                                      : std::nullopt;
        if (type && !skins[ToUnderlying(*type)]) {
            skins[ToUnderlying(*type)] = renderer;
        }
    }
    return skins;
}

void SkinPartChange::ChangeAttachments() const {
    const int id = ToUnderlying(type);
    MaterialAttachBase* actorMaterials = actorRender ? actorRender->GetMaterialAttach() : nullptr;
    if (actorMaterials) {
        // Removed even when the new part brings no materials of its own, or the group of the
        // previous part would stay on the actor under this id.
        actorMaterials->RemoveAttachItem(id);
        if (MaterialAttachBase* partMaterials = partRender ? partRender->GetMaterialAttach() : nullptr) {
            actorMaterials->AddAttachItem(id, partMaterials->materials);
        }
    }
    MeshAttachBase* actorMeshes = actorRender ? actorRender->GetMeshAttach() : nullptr;
    MeshAttachBase* partMeshes = partRender ? partRender->GetMeshAttach() : nullptr;
    // The material group has been exchanged by now; only the mesh ids need all three of these.
    if (!oldRenderer || !actorMeshes || !partMeshes) {
        return;
    }
    const std::vector<Handle<SkinnedMeshRenderer>> partSkins = partRender->GetSkinnedMeshRenderers();
    // Searches from the back for the last skin that still exists: of {A, B, empty} it takes B.
    // That skin is the key to the mesh ids in the part's attachment.
    const auto last = std::ranges::find_if(partSkins.rbegin(), partSkins.rend(),
                                           [](const Handle<SkinnedMeshRenderer>& skin) { return bool(skin); });
    if (last == partSkins.rend()) {
        return;
    }
    if (const MeshAttachBase::MeshItem* item = partMeshes->GetMeshItem(*last)) {
        actorMeshes->ChangeRendererUseMeshData(oldRenderer, item->guidStrId, item->guidStrIdLod1, item->guidStrIdLod2);
    }
}

void SkinPartChange::Change(BoneArrayPool& pool, size_t boneCount, const BindBones& bind) const {
    if (!oldRenderer || partRender == nullptr) {
        return;
    }
    // Comes ahead of the early return for a part without a mesh, so the shared materials are
    // resumed even if the change goes no further.
    MaterialMgr::ResumeSharedMaterials(oldRenderer);
    const bool isAssetBundle = SystemInfos::GetIsAssetBundle();
    const Handle<GameObject> partObject = partRender->GetGameObject();
    // Stays empty with asset bundles, which also turns off the missing mesh check below. There the
    // mesh comes through the ids that ChangeAttachments handed over.
    const Handle<SkinnedMeshRenderer> partSkin =
        isAssetBundle || !partObject ? nullptr : partObject->GetComponentInChildren<SkinnedMeshRenderer>();
    // A skin without a mesh is an error only if the part has no mesh attachment either. Leaving
    // here keeps the old bones and mesh on the renderer.
    if (!partRender->GetMeshAttach() && partSkin && !partSkin->GetSharedMesh()) {
        Log::Error("资源异常！模型没有网格数据！  {0}", partSkin->GetGameObject()->GetName());
        return;
    }
    std::vector<Handle<Transform>> bones = pool.Get(boneCount);
    bind(bones);
    oldRenderer->SetBones(bones);
    if (isAssetBundle) {
        // The actor render lets it show again once its mesh attachment has loaded the new mesh.
        RendererVisibles::SetForceRenderingOff(oldRenderer, true, RendererVisibles::RenderingReason::Mesh);
    } else if (partSkin) {
        oldRenderer->SetSharedMesh(partSkin->GetSharedMesh());
    }
    // Given back before the returns below, so that a missing actor render or an empty renderList
    // doesn't cost the pool an array.
    pool.Return(std::move(bones));
    if (actorRender == nullptr) {
        return;
    }
    // Guards front() below, which is undefined on an empty list. The bones have been changed by
    // then; only the materials stay as they were.
    if (partRender->renderList.empty()) {
        WebGLLogs::LogError(WebGLLogType::Error_One,
                            Log::Line("时装部位的renderList为空，请检查资源{0}的Actor Render组件",
                                      partObject ? partObject->GetName() : std::string()));
        return;
    }
    const RenderItem& item = partRender->renderList.front();
    if (isAssetBundle) {
        actorRender->ChangeRenderMaterial(oldRenderer, item.pbrMaterialId, item.uiMaterialId);
    } else {
        actorRender->ChangeRenderMaterial(oldRenderer, item.pbrMaterial, item.uiMaterial);
    }
}

// Safe to call repeatedly: an existing tracker is kept, and the ids are turned into names only
// when one is made.
void SkinChangeLogic::TryUseBoneOptimize() {
    if (skinBone || exposedTransformStrIds.empty()) {
        return;
    }
    std::vector<std::string> exposed;
    for (const int32_t id : exposedTransformStrIds) {
        exposed.push_back(StringPool::GetString(id));
    }
    skinBone = std::make_unique<RChangeSkinBone>(GetActorObject(), std::move(exposed));
}

// The search runs once per host, so renderers added to the actor later are not found. Part changes
// fit this because they alter the renderer in place and don't replace it.
const SkinDictionary& SkinChangeLogic::GetSkinDic() {
    if (!skinDic) {
        skinDic = ClassifySkins(GetActorObject()->GetComponentsInChildren<SkinnedMeshRenderer>(true));
    }
    return *skinDic;
}

void SkinChangeLogic::ChangePart(SkinType type, int resId, ActorRenderBase* actorRender, ActorRenderBase* partRender,
                                 const ChangeMesh& changeMesh) {
    // Without a tracker the worn id reads as 0: an id of 0 stops here, and any other goes through,
    // even if it is the one applied last.
    if (resId == GetSkinBoneResId(type)) {
        return;
    }
    if (skinBone) {
        skinBone->OnChangeSkinStart(type, resId);
    }
    // An empty slot skips the visual change only. The tracker still gets its end call, so each
    // start is paired.
    if (const Handle<SkinnedMeshRenderer>& oldRenderer = GetSkinDic()[ToUnderlying(type)]) {
        const SkinPartChange change{
            .actorRender = actorRender, .partRender = partRender, .oldRenderer = oldRenderer, .type = type};
        change.ChangeAttachments();
        changeMesh(oldRenderer);
    }
    if (skinBone) {
        skinBone->OnChangeSkinEnd(type);
    }
}

void SkinChangeLogic::UpdateBones() {
    if (skinBone) {
        skinBone->Update();
    }
}

void SkinChangeLogic::EnableBones() {
    if (skinBone) {
        skinBone->OnEnable();
    }
}

void SkinChangeLogic::DisableBones() {
    if (skinBone) {
        skinBone->OnDisable();
    }
}

void SkinChangeLogic::DestroyBones() {
    if (skinBone) {
        skinBone->OnDestroy();
    }
    // Reads the member rather than GetSkinDic, so that an actor whose parts were never changed
    // isn't searched for renderers while it is being destroyed. Renderers that are already gone
    // are skipped.
    if (skinDic) {
        for (const Handle<SkinnedMeshRenderer>& renderer : *skinDic) {
            if (renderer) {
                MaterialMgr::ResumeSharedMaterials(renderer);
            }
        }
    }
}

}  // namespace Lightfoot
