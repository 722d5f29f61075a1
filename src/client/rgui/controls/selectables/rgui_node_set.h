#pragma once

#include <vector>

#include "client/rgui/core/nodes/rgui_node.h"

namespace Lightfoot {

/// Linked nodes that a control switches together. Those that are missing or gone are passed over.
struct RGUINodeSet {
    void Link(const RGUINode& owner, const std::vector<int16_t>& linkIds) {
        const std::vector<RGUINode*> linked = owner.GetLinkEntityNodes(linkIds);
        nodes.assign(linked.begin(), linked.end());
    }

    void SetActive(bool isActive) const {
        for (const Ref<RGUINode>& node : nodes) {
            if (node && !node->IsDie()) {
                node->SetGoActive(isActive);
            }
        }
    }

    /// What the inspector shows: null for a node that is gone.
    std::vector<RGUINode*> GetNodes() const {
        std::vector<RGUINode*> found;
        for (const Ref<RGUINode>& node : nodes) {
            found.push_back(node.Get());
        }
        return found;
    }

    std::vector<Ref<RGUINode>> nodes;
};

}  // namespace Lightfoot
