/*
 * Connects the shared actor render logic to the life cycle of an RGUI node. ReadInPool copies link
 * and material ids out of the pool item, OnLinkInNodeTree resolves the links to attaches, objects
 * and renderers, and enabling adds the component to the update runner that drives the frame step.
 * The overrides answer the base class from those linked parts or pass its requests on to the WebGL
 * bridge. Release ends one use of the component and drops what was gathered for it.
 */
#include "client/actors/render/rgui_actor_render.h"

#include "client/actors/animation/rgui_actor_anim_controller.h"
#include "client/actors/attach/rgui_game_objec_attach.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/graphics/attach/rgui_material_attach.h"
#include "client/rgui/graphics/attach/rgui_mesh_attach.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, ActorRenderItem::RendererItem& item) {
    archive.Link("renderer", item.rendererLinkId, kAsUInt16);
    archive.MaterialId("pbrMaterial", item.pbrMaterialId);
    archive.MaterialId("uiMaterial", item.uiMaterialId);
}

void Fields(RGUIArchive& archive, ActorRenderItem& item) {
    archive.Link("meshAttach", item.meshAttachLinkId, kAsUInt16);
    archive.Link("materialAttach", item.materialAttachLinkId, kAsUInt16);
    archive.Links("nodeArray", item.nodeArrayLinkIds, kAsByte, kAsUInt16);
    archive.Array("renderers", item.rendererItems, kAsByte);
    archive.Array("bonesID", item.bonesID, kAsUInt16);
}

void RGUIActorRender::ReadInPool(int index) {
    const ActorRenderItem& item = GetItem<ActorRenderItem>(index);
    meshAttachLinkId = item.meshAttachLinkId;
    materialAttachLinkId = item.materialAttachLinkId;
    nodeArrayLinkIds = item.nodeArrayLinkIds;
    bonesID = item.bonesID;
    // Both lists grow together, so index i means the same renderer in each; OnLinkInNodeTree
    // relies on that when it fills in the renderers.
    for (const ActorRenderItem::RendererItem& renderer : item.rendererItems) {
        renderList.push_back({.pbrMaterialId = renderer.pbrMaterialId, .uiMaterialId = renderer.uiMaterialId});
        renderLinkList.push_back(renderer.rendererLinkId);
    }
}

void RGUIActorRender::OnLinkInNodeTree() {
    if (auto* found = node->GetLinkCom<RGUIMaterialAttach>(materialAttachLinkId, ComType::MaterialAttach)) {
        materialAttach = found;
    }
    if (auto* found = node->GetLinkCom<RGUIMeshAttach>(meshAttachLinkId, ComType::MeshAttach)) {
        meshAttach = found;
    }
    nodeArray.clear();
    for (const uint16_t linkId : nodeArrayLinkIds) {
        const RGUINode* linked = node->GetLinkEntityNode(linkId);
        // An unresolved link still adds a null entry, which keeps the positions in step with
        // `nodeArrayLinkIds`.
        nodeArray.push_back(linked ? linked->GetGameObject() : nullptr);
    }
    for (size_t i = 0; i < renderList.size(); ++i) {
        const RGUINode* linked = node->GetLinkEntityNode(renderLinkList[i]);
        const Handle<GameObject> object = linked ? linked->GetGameObject() : nullptr;
        // Null when the link leads nowhere or its object has no renderer, so users of the list
        // have to check the entry.
        renderList[i].renderer = object ? object->GetComponent<Renderer>() : nullptr;
    }
}

void RGUIActorRender::OnEnableInNodeTree() {
    OnEnabled();
    // Added after the base is enabled, and removed before it is disabled, so the update
    // registration lies within the enabled period.
    RGUIRunners::AddUpdate(this);
}

void RGUIActorRender::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
    OnDisabled();
}

void RGUIActorRender::OnDestroyInNodeTree() {
    // Tells a later Release to leave out its own RemoveActor call.
    isDestroyed = true;
    OnDestroyed();
}

void RGUIActorRender::Release() {
    // The effects work on the copies of this use's renderers; the next use makes its own.
    StopAllRenderEffects();
    // Back to "not gathered", so the first switch of the next use searches the node tree again and
    // does not reach for the attaches of this one.
    allAttachEffects.reset();
    if (!isDestroyed) {
        WebGLActors::RemoveActor(*this);
    }
}

bool RGUIActorRender::IsUseToonEdge() const {
    return ActorRenderBase::IsUseToonEdge() && !(dissolveEffect && dissolveEffect->IsPlaying());
}

MaterialAttachBase* RGUIActorRender::FindMaterialAttach() {
    return materialAttach;
}
MeshAttachBase* RGUIActorRender::FindMeshAttach() {
    return meshAttach;
}
IMaterialAttach* RGUIActorRender::FindMaterialAttachInterface() {
    return materialAttach;
}
bool RGUIActorRender::IsMeshCanRendering() {
    // Without a linked mesh attach the answer is no.
    return meshAttach && meshAttach->IsCanRendering();
}

ActorAnimControllerBase* RGUIActorRender::FindAnimController() {
    // Only a successful lookup is kept. While there is no controller, each call looks again, so
    // one that turns up later is still found.
    if (!m_actorAnimController) {
        m_actorAnimController = ComAs<RGUIActorAnimController>(GetCom(ComType::ActorAnimController));
    }
    return m_actorAnimController;
}

std::shared_ptr<IActorRenderEffect> RGUIActorRender::MakeEffect(ActoRenderEffectType type) {
    // The bridge function may be unset; the caller then gets null and has to do without the
    // effect.
    return WebGLBridge::CreateActorRenderEffect ? WebGLBridge::CreateActorRenderEffect(type, renderList) : nullptr;
}

void RGUIActorRender::EnablePostKeyword(const Handle<Material>& material, std::string_view keyword) {
    // Without the bridge function the keyword is left as it is; DisablePostKeyword follows the
    // same rule.
    if (WebGLBridge::OptimizeShaderKeywordAsset::EnableKeyword) {
        WebGLBridge::OptimizeShaderKeywordAsset::EnableKeyword(*material, keyword, /*isSingle=*/true);
    }
}

void RGUIActorRender::DisablePostKeyword(const Handle<Material>& material, std::string_view keyword) {
    if (WebGLBridge::OptimizeShaderKeywordAsset::DisableKeyword) {
        WebGLBridge::OptimizeShaderKeywordAsset::DisableKeyword(*material, keyword);
    }
}

void RGUIActorRender::SetAttachEffectsOptimize(bool isDisable, int effectQualityLevel) {
    // The optional tells "not searched yet" from "searched and none found", so an actor without
    // attaches is searched only once. Attaches added to the tree after the search are not in the
    // list until Release clears it.
    if (!allAttachEffects) {
        std::vector<RGUICom*> found;
        // Inactive nodes are included, so that an attach hidden at the time of the switch gets the
        // setting too.
        node->GetComsInChildrenNodes(ComType::GameObjectAttach, found,
                                     {.includeSelf = true, .includeInactive = true, .isRecursion = true});
        allAttachEffects.emplace();
        for (RGUICom* com : found) {
            if (auto* attach = ComAs<RGUIGameObjecAttach>(com)) {
                allAttachEffects->emplace_back(attach);
            }
        }
    }
    for (const Ref<RGUIGameObjecAttach>& attach : *allAttachEffects) {
        if (attach) {
            attach->SetIsSceneOptimize(isDisable, effectQualityLevel);
        }
    }
}

}  // namespace Lightfoot
