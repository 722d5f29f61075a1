// RGUINodeTree: dirty marking, the logic roots, and the passes before canvases are drawn.

#include <unordered_map>

#include "base/log.h"
#include "base/ordered_map.h"
#include "base/scope_exit.h"
#include "base/state_text.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"

namespace Lightfoot {
namespace {

using enum RGUINodeFlag;
using UpdateState = RGUINodeTree::UpdateState;
using NodeList = std::vector<Ref<RGUINode>>;

constexpr RGUINodeFlag kLayoutMovers =
    Awake | ParentTransformPathChange | ActiveStateChange | RectTransformDimensionsChange | LayoutChange;
constexpr RGUINodeFlag kClearedByRender = Awake | ParentTransformPathChange | ParentNodeChange | CanvasNodeChange |
                                          ActiveStateChange | RectTransformDimensionsChange | ResumeUILogic;

/// The passes' part of the tree's state, which its stop sets back.
struct Passes {
    UpdateState updateState = UpdateState::None;
    bool isInCanvasCallback = false;

    /// Emptied before the passes begin, so what they mark waits here for the next frame.
    NodeList dirtyList;

    // The nodes of the present passes. Those of one depth are in the order of their marking in both.
    NodeList shallowestFirst;
    NodeList deepestFirst;

    /// By logic root, the nodes whose marking was suppressed while it was off.
    std::unordered_map<const RGUINode*, OrderedSet<Ref<RGUINode>>> offUILogicNodesDic;
};

Passes passes;

bool ArePassesAtRest() {
    return passes.updateState == UpdateState::None && !passes.isInCanvasCallback && passes.dirtyList.empty() &&
           passes.shallowestFirst.empty() && passes.deepestFirst.empty() && passes.offUILogicNodesDic.empty();
}

const Base::ServiceStates::Entry entry{"RGUINodeTree passes", passes, ArePassesAtRest};

/// Not reset by a stop: the node records outlive it with the number of the last pass that they took part in.
uint32_t passId = 0;

/// A node whose object the engine has destroyed takes no part in the passes.
bool HasAwoken(const RGUINode* node) {
    return node && node->entity && node->activeState >= ActiveState::Awake && !node->IsDestroy();
}

bool IsEnabled(const RGUINode* node) {
    return node && node->activeState == ActiveState::Enable;
}

void ResumeLogic(RGUINode& node) {
    node.ClearFlag(Dirty | OffUILogic);
    RGUINodeTree::SetDirty(&node);
}

void MarkLayoutGroups() {
    // The groups join the same list, and have marked their own ancestors already.
    const size_t count = passes.dirtyList.size();
    for (size_t index = 0; index < count; ++index) {
        if (RGUINode* node = passes.dirtyList[index].Get(); HasAwoken(node)) {
            RGUINodeTree::MarkParentLayoutDirty(node);
        }
    }
}

void SortByDepth() {
    static std::vector<NodeList> dirtyDepthLists;
    size_t depthCount = 0;
    ++passId;
    for (const Ref<RGUINode>& node : passes.dirtyList) {
        if (!node) {
            continue;
        }
        node->ClearFlag(Dirty);
        if (HasAwoken(node.Get()) && std::exchange(node->lastPassId, passId) != passId) {
            depthCount = std::max<size_t>(depthCount, node->depth + 1);
            dirtyDepthLists.resize(std::max(dirtyDepthLists.size(), depthCount));
            dirtyDepthLists[node->depth].push_back(node);
        }
    }
    passes.dirtyList.clear();

    passes.shallowestFirst.clear();
    passes.deepestFirst.clear();
    for (size_t depth = 0; depth < depthCount; ++depth) {
        const NodeList& shallow = dirtyDepthLists[depth];
        const NodeList& deep = dirtyDepthLists[depthCount - 1 - depth];
        passes.shallowestFirst.insert(passes.shallowestFirst.end(), shallow.begin(), shallow.end());
        passes.deepestFirst.insert(passes.deepestFirst.end(), deep.begin(), deep.end());
    }
    for (size_t depth = 0; depth < depthCount; ++depth) {
        dirtyDepthLists[depth].clear();
    }
}

void RunPass(UpdateState state, const NodeList& nodes, bool (*takesPart)(const RGUINode*),
             void (RGUIComBlock::*operation)(), RGUINodeFlag settled) {
    passes.updateState = state;
    for (const Ref<RGUINode>& entry : nodes) {
        if (RGUINode* node = entry.Get(); takesPart(node)) {
            (node->comBlock->*operation)();
            node->ClearFlag(settled);
        }
    }
}

void CalcLayoutBelow(const RGUINode& node) {
    for (RGUINode* child = node.firstChild; child; child = child->nextBrother) {
        if (child->IsInValid()) {
            continue;
        }
        CalcLayoutBelow(*child);
        if (child->HasFlag(Dirty)) {
            RGUINodeTree::MarkParentLayoutDirty(child);
            child->comBlock->OnCalcLayout();
        }
    }
}

void ControlLayoutFrom(const RGUINode& node) {
    if (node.HasFlag(Dirty)) {
        node.comBlock->OnControlLayout();
    }
    for (const RGUINode* child = node.firstChild; child; child = child->nextBrother) {
        if (!child->IsInValid()) {
            ControlLayoutFrom(*child);
        }
    }
}

bool IsUnderLogicOff(const RGUINode& node) {
    return node.logicRootNode && node.logicRootNode->HasFlag(OffUILogic);
}

// Apart from SetDirty's tests, at which about half of its calls end, so that those save and restore none of the
// registers that growing the list needs; and the logic root is tested here before the call that would test it.
[[gnu::noinline]] void QueueDirty(RGUINode& node) {
    if (IsUnderLogicOff(node) && RGUINodeTree::TryOffUILogic(&node)) {
        node.SetFlag(ResumeUILogic);
    } else if (!node.IsReleased()) {
        node.SetFlag(Dirty);
        passes.dirtyList.push_back(&node);
    }
}

}  // namespace

void RGUINodeTree::SetDirty(RGUINode* node) {
    if (!node || !state.isInitialized) {
        return;
    }
    const bool takesMarks = node->activeState == ActiveState::Enable || node->activeState == ActiveState::None;
    if (!node->HasFlag(ResumeUILogic) && (!takesMarks || node->HasFlag(Dirty | OffUILogic | IgnoreDirty))) {
        return;
    }
    QueueDirty(*node);
}

void RGUINodeTree::MarkParentLayoutDirty(RGUINode* node) {
    if (!node || !node->HasFlag(IsEnabled(node) ? kLayoutMovers : ActiveStateChange)) {
        return;
    }
    for (RGUINode* group = node->parent; group && group->IsActive() && group->comBlock->TryGetLayoutCom();
         group = group->parent) {
        SetDirty(group);
    }
}

bool RGUINodeTree::TryOffUILogic(RGUINode* node) {
    if (!node || !IsUnderLogicOff(*node)) {
        return false;
    }
    passes.offUILogicNodesDic[node->logicRootNode].Add(node);
    node->SetFlag(OffUILogic);
    return true;
}

void RGUINodeTree::SetIsOffLoigcInLogicRoot(const Handle<GameObject>& logicRootGo, bool isOffUILogic) {
    RGUINode* root = GetNodeInGo(logicRootGo);
    if (!root || root->logicRootNode != root) {
        return;
    }
    if (isOffUILogic) {
        root->SetFlag(OffUILogic);
        return;
    }
    ResumeLogic(*root);
    if (const auto suppressed = passes.offUILogicNodesDic.extract(root)) {
        for (const Ref<RGUINode>& node : suppressed.mapped()) {
            if (node && node->logicRootNode == root && node->HasFlag(OffUILogic)) {
                ResumeLogic(*node);
            }
        }
    }
}

void RGUINodeTree::ForgetLogicRoot(const RGUINode& root) {
    passes.offUILogicNodesDic.erase(&root);
}

void RGUINodeTree::ForceRebuildLayoutImmediate(const Handle<GameObject>& object) {
    const RGUINode* node = GetNodeInGo(object);
    if (!node) {
        return;
    }
    CalcLayoutBelow(*node);
    if (node->HasFlag(Dirty)) {
        node->comBlock->OnCalcLayout();
    }
    ControlLayoutFrom(*node);
}

void RGUINodeTree::OnWillRenderCanvases() {
    // A component may force the canvases to update from within a pass.
    if (std::exchange(passes.isInCanvasCallback, true)) {
        return;
    }
    const ScopeExit leave([] { passes.isInCanvasCallback = false; });

    RGUIRunners::OnPreWillRenderCanvases();
    passes.updateState = UpdateState::CalcDirtying;
    MarkLayoutGroups();
    passes.updateState = UpdateState::CalcDepthing;
    SortByDepth();
    RunPass(UpdateState::CalcLayouting, passes.deepestFirst, IsEnabled, &RGUIComBlock::OnCalcLayout, None);
    RunPass(UpdateState::ControlLayouting, passes.shallowestFirst, IsEnabled, &RGUIComBlock::OnControlLayout,
            LayoutChange);
    RunPass(UpdateState::Rendering, passes.shallowestFirst, HasAwoken, &RGUIComBlock::OnRender, kClearedByRender);
    passes.updateState = UpdateState::None;
    RGUIRunners::OnPostWillRenderCanvases();
}

RGUINodeTree::UpdateState RGUINodeTree::GetUpdateState() {
    return passes.updateState;
}

void RGUINodeTree::ResetPasses() {
    passes = {};
}

}  // namespace Lightfoot
