#pragma once

#include <optional>

#include "client/rgui/core/nodes/rgui_node.h"

namespace Lightfoot {

/// The two lists are equally long.
struct NameTableItem {
    std::vector<int32_t> nameStrIds;
    std::vector<int16_t> linkIds;
};

void Fields(RGUIArchive& archive, NameTableItem& item);

/// Names nodes of its template, so that scripts find the parts of a view wherever they lie in its tree.
class RGUINameTable final : public RGUICom {
public:
    struct Entry {
        std::string name;
        int linkId = -1;
        Ref<RGUINode> node = {};
    };

    int GetCount() const { return CountOf(entries); }

    // Both give nothing for an index out of range, and the second also for a node that is missing or gone.
    std::optional<std::string> GetLinkNodeName(int index) const;
    Handle<GameObject> GetLinkNodeGo(int index) const;

    /// Two lists of the same length.
    void GetInspectorInfo(std::vector<std::string>& names, std::vector<RGUINode*>& linkNodes) const;

    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;

private:
    const Entry* Find(int index) const { return index >= 0 && index < GetCount() ? &entries[index] : nullptr; }

    std::vector<Entry> entries;
};

}  // namespace Lightfoot
