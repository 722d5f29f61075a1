#pragma once

#include <string_view>
#include <vector>

#include "base/arena.h"
#include "base/prelude.h"

namespace Lightfoot {

class RGUINode;

/// Nodes that are made together or destroyed together. A creation moves them all through one phase before the next,
/// and meanwhile resolves their link ids.
class RGUINodeTreeBatcher : public Pooled {
public:
    /// An empty batch from the pool.
    static RGUINodeTreeBatcher* Get();

    /// The nodes forget the batch, so their link ids stop resolving.
    static void Release(RGUINodeTreeBatcher* batcher);
    static void OnGameStop();

    /// The batches taken and not yet given back.
    static int GetLiveCount();

    /// With the cache open, a whole tree remembers the nodes that were linked to from outside their own subtrees, so
    /// that a later clone of such a subtree can still reach them.
    void InitInfo(int newTreeLinkInfoId, int newRootLinkId, bool opensNodeCache);

    /// The first node names the instance, and opens the cache if it has a rect transform.
    void AddAwakeNode(RGUINode& node);

    /// Reads, links, awakes and enables.
    void AwakeNodes();
    RGUINode* GetLinkEntityNode(int linkId, bool needCache);

    /// Parents must be added before their children.
    void AddDestroyNode(RGUINode& node);
    void DestroyNodes();

private:
    template <class Visit>
    void ForEachNode(Visit visit);
    void Clear();
    void Awake(RGUINode& node);
    void Enable(RGUINode& node);
    bool MayDestroy(const RGUINode& node) const;
    RGUINode* FindInCache(int linkId) const;
    std::string_view GetFirstName() const;

    std::vector<Ref<RGUINode>> linkNodes;
    std::vector<Ref<RGUINode>> waitNodes;
    int awakeNodeCount = 0;
    bool isOpenNodeCache = false;
    int rootLinkId = 0;
    int treeLinkInfoId = 0;
};

}  // namespace Lightfoot
