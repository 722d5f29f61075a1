// The searches of RGUINode.

#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/rgui_core.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/ui/canvas/canvas.h"

namespace Lightfoot {
namespace {

/// The shared root is in state None, so a walk upwards ends there too.
bool IsSearchable(const RGUINode* node) {
    return node && !node->IsInValid();
}

// The condition groups as (includeInactive || IsActive), so an inactive node simply has no match
// unless the caller asked for such nodes.
RGUICom* MatchOf(const RGUINode& node, ComType type, bool includeInactive) {
    return includeInactive || node.IsActive() ? node.GetCom(type) : nullptr;
}

void AppendIfFound(std::vector<RGUICom*>& coms, RGUICom* com) {
    if (com) {
        coms.push_back(com);
    }
}

/// The first answer that a valid child gives.
template <class Ask>
auto AskChildren(const RGUINode& node, Ask ask) -> decltype(ask(*node.firstChild)) {
    // Goes through the children in brother order and stops at the first answer that is not null.
    // An invalid child is never asked, so nothing below it is found either. Whether to look deeper
    // is up to `ask`.
    for (RGUINode* child = node.firstChild; child; child = child->nextBrother) {
        if (auto* answer = child->IsInValid() ? nullptr : ask(*child)) {
            return answer;
        }
    }
    return nullptr;
}

/// Visits the valid children, and if asked their valid descendants, depth first.
template <class Visit>
void VisitChildren(const RGUINode& node, bool isRecursion, const Visit& visit) {
    // A node comes before its descendants, and those before its next brother: children B, which
    // holds C, and D are visited as B, C, D. An invalid child hides its whole subtree, but
    // inactive ones are visited, and the visitor has to filter them.
    for (const RGUINode* child = node.firstChild; child; child = child->nextBrother) {
        if (child->IsInValid()) {
            continue;
        }
        visit(*child);
        if (isRecursion) {
            VisitChildren(*child, true, visit);
        }
    }
}

}  // namespace

RGUICom* RGUINode::GetComInParentNodes(ComType type, ParentComSearch search) const {
    // The nearest match wins. An inactive ancestor is passed over without ending the walk, whereas
    // an invalid one ends it.
    for (const RGUINode* node = search.includeSelf ? this : parent; IsSearchable(node); node = node->parent) {
        if (RGUICom* com = MatchOf(*node, type, search.includeInactive)) {
            return com;
        }
    }
    return nullptr;
}

void RGUINode::GetComsInParentNodes(ComType type, std::vector<RGUICom*>& coms, ParentComSearch search) const {
    // Appends from the nearest ancestor upwards, and keeps what the caller already had in the
    // list.
    for (const RGUINode* node = search.includeSelf ? this : parent; IsSearchable(node); node = node->parent) {
        AppendIfFound(coms, MatchOf(*node, type, search.includeInactive));
    }
}

RGUICom* RGUINode::GetComInChildrenNodes(ComType type, ChildComSearch search) const {
    // The node's own component goes before those of its children.
    if (RGUICom* own = search.includeSelf ? MatchOf(*this, type, search.includeInactive) : nullptr) {
        return own;
    }
    return AskChildren(*this, [&](const RGUINode& child) -> RGUICom* {
        // An inactive child is skipped with everything below it, unlike in GetComsInChildrenNodes,
        // which tests each node by itself and still descends.
        if (!search.includeInactive && !child.IsActive()) {
            return nullptr;
        }
        // The child becomes the start of the next search, so includeSelf must be true or its own
        // component would be missed. A match deep under the first child therefore comes before one
        // directly on the second.
        const ChildComSearch below{.includeSelf = true, .includeInactive = search.includeInactive, .isRecursion = true};
        return search.isRecursion ? child.GetComInChildrenNodes(type, below) : child.GetCom(type);
    });
}

void RGUINode::GetComsInChildrenNodes(ComType type, std::vector<RGUICom*>& coms, ChildComSearch search) const {
    // The node's own component is taken whether or not the node is active; includeInactive applies
    // to the nodes below.
    if (search.includeSelf) {
        AppendIfFound(coms, GetCom(type));
    }
    VisitChildren(*this, search.isRecursion,
                  [&](const RGUINode& child) { AppendIfFound(coms, MatchOf(child, type, search.includeInactive)); });
}

void RGUINode::GetRenderersInChildrenNodes(std::vector<Handle<Renderer>>& renderers, bool includeSelf,
                                           bool includeInactive) const {
    // Works in two steps: the blocks first name the components that may have a renderer, and then
    // those that actually give one add it to the list.
    std::vector<RGUICom*> coms;
    if (includeSelf && comBlock) {
        comBlock->TryGetRendererComs(coms, true);
    }
    VisitChildren(*this, true,
                  [&](const RGUINode& child) { child.comBlock->TryGetRendererComs(coms, includeInactive); });
    for (const RGUICom* com : coms) {
        if (const Handle<Renderer> renderer = com->GetRenderer()) {
            renderers.push_back(renderer);
        }
    }
}

Handle<Renderer> RGUINode::GetRenderer() const {
    const RGUICom* com = comBlock ? comBlock->TryGetRendererCom() : nullptr;
    return com ? com->GetRenderer() : nullptr;
}

// Counts the Mask components between this node and its canvas, leaving out both ends. For canvas,
// A with a mask, B, C with a mask, then this node, the result is 2.
int RGUINode::GetStencilDepth() const {
    const Handle<Transform> canvasTransform = canvas ? canvas->GetTransform() : nullptr;
    int maskCount = 0;
    for (const RGUINode* node = parent; IsSearchable(node) && node->transform != canvasTransform; node = node->parent) {
        maskCount += node->GetCom(ComType::Mask) ? 1 : 0;
    }
    return maskCount;
}

void RGUINode::GetOrderlyNodeList(std::vector<RGUINode*>& nodes) const {
    nodes.clear();
    // Follows the engine's transforms rather than the node links, so the list has the sibling
    // order of the transforms. Objects without a valid node are left out.
    for (const Transform* child = transform->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (RGUINode* node = RGUINodeTree::GetNodeInGo(&child->GetOwner()); IsSearchable(node)) {
            nodes.push_back(node);
        }
    }
}

// Searches each child's subtree before the next child when recursive, so a deeper match under the
// first child is returned ahead of a direct child further on. Children without an entity are not
// compared by name, but are still searched.
RGUINode* RGUINode::FindChildNodeByName(std::string_view name, bool isRecursion) const {
    return AskChildren(*this, [&](RGUINode& child) -> RGUINode* {
        if (child.entity && child.GetName() == name) {
            return &child;
        }
        return isRecursion ? child.FindChildNodeByName(name, true) : nullptr;
    });
}

// Resolves one name per level: `a/b/c` finds the child `a`, which then looks for `b/c`. Only the
// first child of a given name is followed, so if two are called `a` and just the second has a `b`,
// the result is null.
RGUINode* RGUINode::FindChildNodeByPath(std::string_view path) const {
    const size_t slash = path.find('/');
    RGUINode* child = FindChildNodeByName(path.substr(0, slash), false);
    return child && slash != std::string_view::npos ? child->FindChildNodeByPath(path.substr(slash + 1)) : child;
}

// This and the next two search the engine's object hierarchy instead of the node tree, with the
// type translated to the engine's. The node must have a game object.
Handle<Component> RGUINode::GetComponentInParent(ComType type, bool includeInactive) const {
    return GetGameObject()->GetComponentInParent(RGUICore::GetVellumComponentType(type), includeInactive);
}

Handle<Component> RGUINode::GetComponentInChildren(ComType type, bool includeInactive) const {
    return GetGameObject()->GetComponentInChildren(RGUICore::GetVellumComponentType(type), includeInactive);
}

std::vector<Handle<Component>> RGUINode::GetComponentsInChildren(ComType type, bool includeInactive) const {
    return GetGameObject()->GetComponentsInChildren(RGUICore::GetVellumComponentType(type), includeInactive);
}

}  // namespace Lightfoot
