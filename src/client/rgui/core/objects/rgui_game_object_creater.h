#pragma once

#include "client/rgui/core/nodes/rgui_node_creater.h"

namespace Lightfoot {

class RGUIPrefabIdentifier;

/// What to instantiate: a template, or the run of its nodes that makes one subtree.
struct RGUITreeRange {
    RGUIData::NodeTreePtr treeInfo;
    int treeLinkInfoId = 0;
    int startIndex = 0;
    int count = 0;  ///< 0 for the whole tree.

    /// The object that stood for the template, which learns the root's pose from the first instance.
    Handle<RGUIPrefabIdentifier> identifier = {};
};

/// Carries one instantiation from request to finished nodes: first an object for each node, then the nodes. Both phases
/// can be cut into steps, in which a new object and a node cost 1 each and a pooled object nothing.
class RGUIGameObjectCreater {
public:
    RGUIGameObjectCreater();

    /// Has the ids start at 1 again.
    static void OnGameStop();

    /// It stays the same for every request that the creater serves.
    int GetId() const { return id; }
    bool IsInvalid() const { return job.createState == CreateState::None; }
    bool IsCancUse() const { return job.createState == CreateState::CreateNodeEndButNotUse; }
    bool IsCreateError() const { return job.createState == CreateState::CreateError; }

    void CreateInTreeInfoAsync(RGUITreeRange range, const Handle<Transform>& parent);
    RGUINode* CreateInTreeInfoSync(RGUITreeRange range, const Handle<Transform>& parent);

    // For an object without a template, which the engine clones. Both finish at once.
    void CreateInPrefabAsync(const Handle<GameObject>& prefab, const Handle<Transform>& parent);
    static RGUINode* CreateInPrefabSync(const Handle<GameObject>& prefab, const Handle<Transform>& parent);

    /// One step. Returns its cost, which exceeds the budget for a template that asks for more speed.
    int UpdateCreate(int budget);

    /// Makes all objects and the root's node now, outside any budget.
    RGUINode* CreateAllGoAndGetRootNode();

    /// Turns the creation into an error when its parent has gone since it began.
    void CheckParent();

    /// Activates the objects and wakes the nodes of a finished creation.
    RGUINode* GetAndUseGameObjectNode();

    /// Has the objects without a node destroyed, and if asked gives back the nodes made so far.
    void CancelAsyncCreate(bool isReleaseNode);
    void Clear();

private:
    enum class CreateState { None, CreatingGo, CreatingNode, CreateNodeEndButNotUse, CreateNodeEndAndUse, CreateError };

    struct Job {
        int GetEndIndex() const { return range.startIndex + nodeCount; }

        CreateState createState = CreateState::None;
        RGUITreeRange range;
        std::shared_ptr<RGUIData> data;
        Handle<Transform> parent;
        Ref<RGUINode> parentNode;
        bool hasParentNode = false;
        int nodeCount = 0;
        int curCreateIndex = 0;
        int createSpeed = 1;
        Ref<RGUINode> cloneNode;
    };

    void InternalInCreateInTreeInfo(RGUITreeRange range, const Handle<Transform>& parent);
    int Advance(int budget);
    int UpdateCreateGo(int budget);
    void Prepare(GameObject& object, int index, int componentGroupId);

    int id;
    Job job;

    /// By the index of their nodes in the tree.
    std::vector<Handle<Transform>> cacheTempTransforms;
    std::vector<Handle<RGUIEntity>> cacheTempEntities;
    RGUINodeCreater nodeCreater;
};

}  // namespace Lightfoot
