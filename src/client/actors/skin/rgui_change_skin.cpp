#include "client/actors/skin/rgui_change_skin.h"

#include "base/format.h"
#include "base/log.h"
#include "client/actors/render/rgui_actor_render.h"
#include "client/assets/materials/material_mgr.h"
#include "client/loading/tables/string_pool.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, RGUIChangeSkinItem& item) {
    archive.Array("exposedTransformStrIds", item.exposedTransformStrIds, kAsByte);
    archive.Links("bones", item.bonesID, kAsUInt16, kAsUInt16);
}

void RGUIChangeSkin::ReadInPool(int index) {
    const auto& item = GetItem<RGUIChangeSkinItem>(index);
    exposedTransformStrIds = item.exposedTransformStrIds;
    bonesID = item.bonesID;
}

void RGUIChangeSkin::OnLinkInNodeTree() {
    allBones = useBonesPool.Get(bonesID.size());
    for (size_t index = 0; index < bonesID.size(); ++index) {
        allBones[index] = node->GetLinkTransform(bonesID[index]);
    }
}

void RGUIChangeSkin::OnEnableInNodeTree() {
    if (skinBone) {
        skinBone->OnEnable();
    }
    RGUIRunners::AddUpdate(this);
}

void RGUIChangeSkin::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
    if (skinBone) {
        skinBone->OnDisable();
    }
}

void RGUIChangeSkin::OnDestroyInNodeTree() {
    if (skinBone) {
        skinBone->OnDestroy();
    }
    if (skinDic) {
        for (const Handle<SkinnedMeshRenderer>& renderer : *skinDic) {
            if (renderer) {
                MaterialMgr::ResumeSharedMaterials(renderer);
            }
        }
    }
    ReturnBones();
}

void RGUIChangeSkin::OnUpdate() {
    if (skinBone) {
        skinBone->Update();
    }
}

void RGUIChangeSkin::TryUseBoneOptimize() {
    if (skinBone || exposedTransformStrIds.empty()) {
        return;
    }
    std::vector<std::string> exposed;
    for (const int32_t id : exposedTransformStrIds) {
        exposed.push_back(StringPool::GetString(id));
    }
    skinBone = std::make_unique<RChangeSkinBone>(GetGameObject(), std::move(exposed));
}

void RGUIChangeSkin::Change(const Handle<SkinnedMeshRenderer>& oldRenderer, RGUIActorRender* newPartAR, SkinType type) {
    if (!oldRenderer || newPartAR == nullptr) {
        return;
    }
    const std::vector<uint16_t>& partBones = newPartAR->GetBonesID();
    const SkinPartChange change{
        .actorRender = GetActorRender(), .partRender = newPartAR, .oldRenderer = oldRenderer, .type = type};
    change.Change(useBonesPool, partBones.size(), [&](std::vector<Handle<Transform>>& bones) {
        for (size_t index = 0; index < partBones.size(); ++index) {
            const size_t boneId = partBones[index];
            if (boneId < allBones.size()) {
                bones[index] = allBones[boneId];
            } else {
                Log::Error("[RGUIChangeSkin] BigBug 获取不存在的骨骼点 {0} newPartAR:{1} boneID:{2} ",
                           GetGameObject()->GetName(), newPartAR->GetGameObject()->GetName(), boneId);
            }
        }
    });
}

const SkinDictionary& RGUIChangeSkin::GetSkinDic() {
    if (!skinDic) {
        skinDic = ClassifySkins(GetGameObject()->GetComponentsInChildren<SkinnedMeshRenderer>(true));
    }
    return *skinDic;
}

void RGUIChangeSkin::ChangePart(SkinType type, RGUIActorRender* newPartAR, int resId) {
    if (resId == GetSkinBoneResId(type)) {
        return;
    }
    if (skinBone) {
        skinBone->OnChangeSkinStart(type, resId);
    }
    if (const Handle<SkinnedMeshRenderer>& oldRenderer = GetSkinDic()[ToUnderlying(type)]) {
        const SkinPartChange change{
            .actorRender = GetActorRender(), .partRender = newPartAR, .oldRenderer = oldRenderer, .type = type};
        change.ChangeAttachments();
        Change(oldRenderer, newPartAR, type);
    }
    if (skinBone) {
        skinBone->OnChangeSkinEnd(type);
    }
}

RGUIActorRender* RGUIChangeSkin::GetActorRender() const {
    return ComAs<RGUIActorRender>(GetCom(ComType::ActorRender));
}

void RGUIChangeSkin::ReturnBones() {
    if (!allBones.empty()) {
        useBonesPool.Return(std::move(allBones));
        allBones.clear();
    }
}

}  // namespace Lightfoot
