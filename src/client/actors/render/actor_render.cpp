/*
 * Connects the shared actor render to the engine's components: it loads the render list and the
 * two attachments from the template's fields and answers the base class's Find, Make and keyword
 * calls with them. The base class runs the logic and calls back in here whenever it needs an
 * attachment, a controller or an effect. Bone names and effect attachments are gathered once and
 * kept, so later changes in the hierarchy do not show in them.
 */
#include "client/actors/render/actor_render.h"

#include "client/actors/animation/actor_anim_controller.h"
#include "client/assets/attach/game_object_attach.h"
#include "client/assets/attach/mesh_attach.h"
#include "client/assets/materials/material_attach.h"
#include "client/assets/materials/optimize_shader_keyword_asset.h"
#include "client/shell/system_infos.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

void ActorRender::Fields(FieldArchive& archive) {
    archive.Value("renderList", renderList);
    archive.Value("nodeArray", nodeArray);
    archive.Value("materialAttach", materialAttach);
    archive.Value("meshAttach", meshAttach);
}

bool ActorRender::IsAssetBundleMode() {
    return SystemInfos::GetIsAssetBundle();
}

const std::vector<std::string>& ActorRender::TryGetBonesNameList() {
    if (!bonesNameList) {
        bonesNameList.emplace();
        if (const Handle<SkinnedMeshRenderer> skin = GetGameObject()->GetComponentInChildren<SkinnedMeshRenderer>()) {
            for (const Handle<Transform>& bone : skin->GetBones()) {
                // A missing bone still takes a place, with an empty name, so that an index in this
                // list matches the index in the renderer's bones.
                bonesNameList->push_back(bone ? bone->GetGameObject()->GetName() : std::string());
            }
        }
    }
    return *bonesNameList;
}

const std::vector<Handle<GameObjectAttach>>& ActorRender::GetAllAttachEffects() {
    if (!allAttachEffects) {
        allAttachEffects = GetGameObject()->GetComponentsInChildren<GameObjectAttach>();
    }
    return *allAttachEffects;
}

void ActorRender::GetAttach(Handle<MeshAttach>& mesh, Handle<MaterialAttach>& material) const {
    mesh = meshAttach;
    material = materialAttach;
}

Handle<ActorAnimController> ActorRender::GetActorAnimControllerComponent() {
    // A failed lookup is not remembered: while the object has no controller, each call searches
    // again.
    if (!m_actorAnimController) {
        m_actorAnimController = GetGameObject()->GetComponent<ActorAnimController>();
    }
    return m_actorAnimController;
}

MaterialAttachBase* ActorRender::FindMaterialAttach() {
    return materialAttach.Get();
}
MeshAttachBase* ActorRender::FindMeshAttach() {
    return meshAttach.Get();
}
// Gives the same attachment as FindMaterialAttach, but as the interface that GetAttach hands out.
IMaterialAttach* ActorRender::FindMaterialAttachInterface() {
    return materialAttach.Get();
}
bool ActorRender::IsMeshCanRendering() {
    // False without an attachment, but UpdateAttachVisibility asks only when there is one, so an
    // actor without it is not hidden for its mesh.
    return meshAttach && meshAttach->IsCanRendering();
}

ActorAnimControllerBase* ActorRender::FindAnimController() {
    return GetActorAnimControllerComponent().Get();
}

std::shared_ptr<IActorRenderEffect> ActorRender::MakeEffect(ActoRenderEffectType type) {
    return CreateActorRenderEffect(type, renderList);
}

void ActorRender::EnablePostKeyword(const Handle<Material>& material, std::string_view keyword) {
    OptimizeShaderKeywordAsset::EnableKeyword(material, keyword, /*isSingle=*/true);
}

void ActorRender::DisablePostKeyword(const Handle<Material>& material, std::string_view keyword) {
    OptimizeShaderKeywordAsset::DisableKeyword(material, keyword);
}

void ActorRender::SetAttachEffectsOptimize(bool isDisable, int effectQualityLevel) {
    for (const Handle<GameObjectAttach>& attach : GetAllAttachEffects()) {
        // The list is kept from the first call, so an attachment in it may be gone by now.
        if (attach) {
            attach->SetIsSceneOptimize(isDisable, effectQualityLevel);
        }
    }
}

}  // namespace Lightfoot
