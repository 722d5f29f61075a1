/*
 * Builds a table of names and nodes in two steps: reading the record stores each name with a link
 * id, and linking the tree turns the ids into nodes. Lookups by index go through Find, which
 * checks the range. Before linking, the names can be had but the nodes are still empty.
 */
#include "client/rgui/scene/utility/rgui_name_table.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, NameTableItem& item) {
    // One count serves both lists, which lets ReadInPool walk them with a single index.
    const size_t count = archive.Count("names", kAsInt16);
    archive.Elements("names", item.nameStrIds, count, [&](int32_t& id) { archive.String({}, id); });
    archive.Elements("nodes", item.linkIds, count, [&](int16_t& id) {
        // A new element of the vector would be 0, so it is first set to -1, the value Entry also
        // starts from.
        id = -1;
        archive.Link({}, id);
    });
}

std::optional<std::string> RGUINameTable::GetLinkNodeName(int index) const {
    const Entry* entry = Find(index);
    return entry ? std::optional(entry->name) : std::nullopt;
}

Handle<GameObject> RGUINameTable::GetLinkNodeGo(int index) const {
    const Entry* entry = Find(index);
    return entry && entry->node && !entry->node->IsDestroy() ? entry->node->GetGameObject() : nullptr;
}

void RGUINameTable::GetInspectorInfo(std::vector<std::string>& names, std::vector<RGUINode*>& linkNodes) const {
    names.clear();
    linkNodes.clear();
    for (const Entry& entry : entries) {
        names.push_back(entry.name);
        linkNodes.push_back(entry.node.Get());
    }
}

void RGUINameTable::ReadInPool(int index) {
    const auto& item = GetItem<NameTableItem>(index);
    for (size_t entry = 0; entry < item.linkIds.size(); ++entry) {
        entries.push_back({GetString(item.nameStrIds[entry]), item.linkIds[entry]});
    }
}

void RGUINameTable::OnLinkInNodeTree() {
    for (Entry& entry : entries) {
        entry.node = node->GetLinkEntityNode(entry.linkId);
    }
}

}  // namespace Lightfoot
