/*
 * Ties a pooled object to one node and its component block, and blanks it again for the next node.
 * Initialize links entity, node and block to each other, and Release gives the block back and
 * drops both links. Between the two, component lookups go to the block, and they yield null while
 * there is none. The engine's callbacks are handed on to RGUINodeTree with whatever node is held
 * at that moment, which is null before Initialize and after Release.
 */
#include "client/rgui/core/nodes/rgui_entity.h"

#include "client/rgui/core/components/rgui_pools.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/rgui_core.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {
namespace {

Handle<Component> WrappedBy(const RGUICom* com) {
    return com ? com->GetComponent() : nullptr;
}

}  // namespace

void RGUIEntity::Initialize(RGUINode& newNode) {
    node = &newNode;
    comBlock = RGUIPools::GetComBlock();
    comBlock->node = node;
    node->comBlock = comBlock;
}

void RGUIEntity::Release() {
    // The block is null after a Release, so a second one returns nothing twice and merely resets
    // the fields again.
    if (comBlock) {
        RGUIPools::ReleaseComBlock(*comBlock);
    }
    // The origin goes back to the header's defaults. The pool files the object by
    // componentGroupId, so AddGoBackPoolNode has to read it before this runs, as
    // RGUINodeTree::ReleaseNode does.
    abName.clear();
    assetName.clear();
    rguiDataId = -1;
    treeId = -1;
    componentGroupId = 0;
    comblockId = 0;
    linkId = -1;
    treeLinkInfoId = 0;
    createFlag = NodeCreateFlag::None;
    node = nullptr;
    comBlock = nullptr;
}

void RGUIEntity::CalcComponentId() {
    // The id is a snapshot. A component added to or removed from the object afterwards leaves it
    // stale until this runs again.
    componentGroupId = RGUICore::CalcComponentGroupId(GetGameObject()->GetComponentList());
}

RGUICom* RGUIEntity::GetCom(ComType type) const {
    return comBlock ? comBlock->GetCom(type) : nullptr;
}

Handle<Component> RGUIEntity::GetComponent(ComType type) const {
    return WrappedBy(GetCom(type));
}

RGUICom* RGUIEntity::GetOrAddCom(ComType type) {
    return comBlock ? comBlock->GetOrAddCom(type) : nullptr;
}

Handle<Component> RGUIEntity::GetOrAddComonentAndCom(ComType type) {
    return WrappedBy(GetOrAddCom(type));
}

Handle<Component> RGUIEntity::GetOrAddComonentAndCom(const ObjectClass& componentClass) {
    // A class without an RGUI counterpart gives null and adds nothing to the block.
    const std::optional<ComType> type = RGUICore::TryConvertVellumComToRGUICom(componentClass);
    return type ? GetOrAddComonentAndCom(*type) : nullptr;
}

void RGUIEntity::GetComs(std::vector<RGUICom*>& coms) const {
    if (comBlock) {
        const std::span<RGUICom* const> all = comBlock->GetComs();
        coms.insert(coms.end(), all.begin(), all.end());
    }
}

RGUICom* RGUIEntity::TryGetLayoutCom() const {
    return comBlock ? comBlock->TryGetLayoutCom() : nullptr;
}

RGUICom* RGUIEntity::TryGetSelectableCom() const {
    return comBlock ? comBlock->TryGetSelectableCom() : nullptr;
}

RGUICom* RGUIEntity::TryGetRendererCom() const {
    return comBlock ? comBlock->TryGetRendererCom() : nullptr;
}

void RGUIEntity::Fields(FieldArchive& archive) {
    // node and comBlock are not listed, so the archive carries only the origin, and the links come
    // from Initialize.
    archive.Value("abName", abName);
    archive.Value("assetName", assetName);
    archive.Value("rguiDataId", rguiDataId);
    archive.Value("treeId", treeId);
    archive.Value("componentGroupId", componentGroupId);
    archive.Value("comblockId", comblockId);
    archive.Value("linkId", linkId);
    archive.Value("treeLinkInfoId", treeLinkInfoId);
    archive.Value("createFlag", createFlag);
}

void RGUIEntity::OnEnable() {
    RGUINodeTree::OnEntityEnable(node);
}

void RGUIEntity::OnDisable() {
    RGUINodeTree::OnEntityDisable(node);
}

void RGUIEntity::OnTransformParentChanged() {
    RGUINodeTree::OnEntityTransformParentChanged(node);
}

void RGUIEntity::OnRectTransformDimensionsChange() {
    RGUINodeTree::OnRectTransformDimensionsChange(node);
}

void RGUIEntity::OnCanvasHierarchyChanged() {
    RGUINodeTree::OnCanvasHierarchyChanged(node);
}

}  // namespace Lightfoot
