/*
 * Finds, lends and gives back the object from which a list makes its cells. Link takes it from a
 * linked node or else borrows it by name from the prefab pools, Get hands it out while its node
 * lives, and Release ends the loan and resets everything.
 */
#include "client/rgui/controls/scrolling/cell_template.h"

#include "base/log.h"
#include "client/rgui/core/data/rgui_data.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/objects/rgui_prefab_pools.h"

namespace Lightfoot {

void DescribeCellNames(RGUIArchive& archive, CellTemplateItem& item) {
    archive.String("cellAbName", item.cellAbNameStrId);
    archive.String("cellAssetName", item.cellAssetNameStrId);
}

void DescribeCellLink(RGUIArchive& archive, CellTemplateItem& item) {
    archive.Link("cell", item.cellLinkId, kAsInt32);
}

void CellTemplate::Link(const RGUICom& owner) {
    if (owner.rguiData) {
        abName = owner.rguiData->GetString(item.cellAbNameStrId);
        assetName = owner.rguiData->GetString(item.cellAssetNameStrId);
    }
    // A link wins over the names, even when it leads to no node.
    if (item.cellLinkId >= 0) {
        const RGUINode* linked = owner.node->GetLinkEntityNode(item.cellLinkId);
        Set(linked ? linked->GetGameObject() : nullptr);
    } else if (!abName.empty()) {
        prefab = RGUIPrefabPools::TryGetPrefabIdentifier(abName, assetName, LoadPriority::LogicSync, true);
        isBorrowed = static_cast<bool>(prefab);
    }
}

void CellTemplate::Release() {
    // Stays true when Set has replaced a borrowed prefab, so the loan still ends here, by name.
    if (isBorrowed) {
        RGUIPrefabPools::ReleasePrefabIdentifier(abName, assetName);
    }
    *this = {};
}

Handle<GameObject> CellTemplate::Get() const {
    // An unset prefabNode means that the object had no node, which is not the same as a node that
    // is gone.
    const bool isNodeGone = prefabNode && (!*prefabNode || (*prefabNode)->IsDie());
    return isNodeGone ? nullptr : prefab;
}

Handle<GameObject> CellTemplate::GetOrReport(const RGUICom& owner) {
    const Handle<GameObject> object = Get();
    if (!object && !std::exchange(hasReported, true)) {
        Log::Error("[RGUI{0}] \"{1}\" has no cell template: {2}, {3}", owner.comType, owner.node->GetName(), abName,
                   assetName);
    }
    return object;
}

void CellTemplate::Set(const Handle<GameObject>& value) {
    prefab = value;
    prefabNode.reset();
    if (RGUINode* node = RGUINodeTree::GetNodeInGo(value)) {
        prefabNode = node;
    }
}

}  // namespace Lightfoot
