/*
 * Changes the parts of a node-tree actor by bone index instead of by name. Linking resolves the
 * actor's link ids into a pooled array of transforms, and a part change then picks from that array
 * by the part's own bone ids. Bone upkeep runs between enabling and disabling, and the array goes
 * back to the pool on destroy or release.
 */
#include "client/actors/skin/rgui_change_skin.h"

#include "base/format.h"
#include "base/log.h"
#include "client/actors/render/rgui_actor_render.h"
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
    // A bone's place in this array is the number by which parts refer to it, so the order of the
    // link ids must be kept. ReadInPool has to have filled them before.
    for (size_t index = 0; index < bonesID.size(); ++index) {
        allBones[index] = node->GetLinkTransform(bonesID[index]);
    }
}

void RGUIChangeSkin::OnEnableInNodeTree() {
    EnableBones();
    RGUIRunners::AddUpdate(this);
}

void RGUIChangeSkin::OnDisableInNodeTree() {
    // Undoes enabling in reverse order, so updates are registered only while the bones are
    // enabled.
    RGUIRunners::RemoveUpdate(this);
    DisableBones();
}

void RGUIChangeSkin::OnDestroyInNodeTree() {
    DestroyBones();
    ReturnBones();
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
            // An id beyond the table is logged and its slot left as it was, while the remaining
            // bones are still bound.
            if (boneId < allBones.size()) {
                bones[index] = allBones[boneId];
            } else {
                Log::Error("[RGUIChangeSkin] BigBug 获取不存在的骨骼点 {0} newPartAR:{1} boneID:{2} ",
                           GetGameObject()->GetName(), newPartAR->GetGameObject()->GetName(), boneId);
            }
        }
    });
}

void RGUIChangeSkin::ChangePart(SkinType type, RGUIActorRender* newPartAR, int resId) {
    SkinChangeLogic::ChangePart(
        type, resId, GetActorRender(), newPartAR,
        [&](const Handle<SkinnedMeshRenderer>& oldRenderer) { Change(oldRenderer, newPartAR, type); });
}

RGUIActorRender* RGUIChangeSkin::GetActorRender() const {
    return ComAs<RGUIActorRender>(GetCom(ComType::ActorRender));
}

void RGUIChangeSkin::ReturnBones() {
    // Both Release and OnDestroyInNodeTree come here, and an empty array marks that it was already
    // returned. The clear after the move is needed for this, as a moved-from vector is not
    // guaranteed to be empty.
    if (!allBones.empty()) {
        useBonesPool.Return(std::move(allBones));
        allBones.clear();
    }
}

}  // namespace Lightfoot
