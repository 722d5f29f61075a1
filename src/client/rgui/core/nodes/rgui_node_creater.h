#pragma once

#include <memory>
#include <span>
#include <vector>

#include "client/rgui/core/data/rgui_data.h"
#include "client/rgui/core/nodes/rgui_node.h"

namespace Lightfoot {

/// Makes the nodes of a template, or of one of its subtrees, a few at a time. The objects exist already: inactive, and
/// with their entities filled in.
class RGUINodeCreater {
public:
    LIGHTFOOT_MEMBER_ENUM(CreateState, int, None, Creating, CreateEndButNotUse, CreateEndAndUse);

    /// The transforms lie at the indices of their nodes in the tree, and must stay in place until Clear. So do the
    /// entities that the objects were made ready with, when they are given, which spares looking each up again.
    void Create(std::span<const Handle<Transform>> objects, std::shared_ptr<const RGUIData::NodeTreeItem> tree,
                const Handle<Transform>& parent, int firstIndex, int count,
                std::span<const Handle<RGUIEntity>> objectEntities = {});

    /// Makes at most `budget` nodes, and returns how many it made.
    int UpdateCreate(int budget);
    bool IsCanUse() const { return createState == CreateState::CreateEndButNotUse; }

    /// Activates the objects and runs the creation. Null unless all nodes have been made.
    RGUINode* GetAndUseRootNode();

    /// Has the objects without a node destroyed, and if asked releases the nodes made so far. False when there is
    /// nothing to cancel.
    bool TryCancelAsyncCreate(bool isReleaseNode);
    void Clear();

    /// Has an object destroyed that was made ready for a node and never got it.
    static void DiscardObject(const Handle<Transform>& transform);

private:
    int GetEndIndex() const { return startIndex + nodeCount; }
    void CreateNodeAt(int index);
    void OnCreateComplete();
    void ReleaseMadeNodes();
    void DiscardUnusedObjects();

    std::vector<Ref<RGUINode>> cacheTempNodes;
    std::span<const Handle<Transform>> transforms;
    std::span<const Handle<RGUIEntity>> entities;
    std::shared_ptr<const RGUIData::NodeTreeItem> treeInfo;
    int startIndex = 0;
    int curCreateIndex = 0;
    int nodeCount = 0;
    Handle<Transform> rootParent;
    RGUINodeTreeBatcher* batcher = nullptr;
    CreateState createState = CreateState::None;
};

}  // namespace Lightfoot
