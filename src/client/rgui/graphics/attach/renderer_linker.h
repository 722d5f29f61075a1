#pragma once

#include <string_view>

#include "client/rgui/core/nodes/rgui_node.h"

namespace Lightfoot {

/// Resolves a record's list of renderer links, in its order. A link names only a node, so a node that is listed twice
/// in a row stands first for its leading renderer and then for its other one.
class RendererLinker {
public:
    /// The tag names the component in the report of a node without any renderer.
    RendererLinker(const RGUINode& ownerNode, std::string_view ownerTag) : owner(ownerNode), tag(ownerTag) {}

    /// Empty when the node is missing or has no renderer.
    Handle<Renderer> Next(int linkId);

private:
    const RGUINode& owner;
    std::string_view tag;
    const RGUINode* previous = nullptr;
};

}  // namespace Lightfoot
