/*
 * Drives the node tree through creation, layout passes, reparenting, destruction, pooling and
 * restarts, and compares the calls that probes record on the way. Destruction has stages: Destroy
 * disables a subtree at once, UpdateDestroyNodes makes the destroy calls, and later frames hand
 * nodes and objects back to their pools. Many cases therefore step a number of frames before they
 * count. The counters are static and shared with the UI layer's own nodes, so leak checks compare
 * with a value taken beforehand.
 */
#include "client/loading/memory/webgl_memory.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/events/execute_events.h"
#include "tests/client/rgui/core/nodes/probe_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using NodeTreeTest = ProbeTest;

// Pooled nodes are part of the total, so they are subtracted. The result is not zero in an empty
// scene, because the layers have nodes too.
int CountNodesInUse() {
    return RGUINodeTree::totalNodeCount - RGUINodeTree::GetPoolNodeCount();
}

int CountObjectsInUse() {
    return RGUIGameObjects::totalGoCount - RGUIGameObjectPool::inPoolGoCount;
}

TEST_F(NodeTreeTest, CreationGoesPhaseByPhaseAndAHiddenSubtreeWakesWhenFirstShown) {
    // The target 3 of "a" points forward and the target 0 of "d" points back. Both resolve because
    // linking starts after every node of the creation has been read.
    Build({{"a", -1, NodeCreateFlag::None, 3}, {"b", 0}, {"c", 0, NodeCreateFlag::Disable}, {"d", 2, {}, 0}});
    EXPECT_EQ(TakeTrace(),
              "read a, read b, read c, read d, link a, link b, link c, link d, awake a, awake b, enable a, enable b");
    EXPECT_EQ(ProbeAt(0).target, &NodeAt(3));
    EXPECT_EQ(ProbeAt(3).target, &NodeAt(0));
    // Link ids can be looked up while the creation links its nodes. Afterwards the same call gives
    // null, even for id 1, which belongs to the living node "b".
    EXPECT_EQ(NodeAt(0).GetLinkEntityNode(1), nullptr);
    EXPECT_EQ(NodeAt(0).linkChildrenCount, 3);

    // On a first showing each node is woken and enabled before the next one, unlike in a creation,
    // where all nodes are woken before the first is enabled.
    NodeAt(2).SetGoActive(true);
    EXPECT_EQ(TakeTrace(), "awake c, enable c, awake d, enable d");
}

TEST_F(NodeTreeTest, AnIdleFrameVisitsNothingAndAResizedLeafOnlyItsLayoutGroups) {
    // Every node carries a probe, so a visit to any of the thousands of siblings would show up in
    // the trace.
    std::vector<Entry> entries = RootWithChildren(10000);
    entries[1] = {"group", 0};
    entries[2] = {"leaf", 1};
    BuildSettled(entries);
    Step();
    EXPECT_EQ(TakeTrace(), "");

    NodeAt(2).rectTransform->SetSizeDelta({5.0f, 5.0f});
    Step();
    // Sizes are calculated from the leaf upwards, since a group depends on its children. Control
    // and render then run from the root downwards.
    EXPECT_EQ(TakeTrace(),
              "calc leaf, calc group, calc root, control root, control group, control leaf, "
              "render root, render group, render leaf");
}

TEST_F(NodeTreeTest, AMarkMadeInAPassWaitsForTheNextFrameAndAHiddenNodeIsOnlyRendered) {
    RGUINode& node = BuildSettled({{"a"}});
    // The callback marks the node and starts the pass again from within each step. The trace still
    // holds one round, so the nested call does nothing and the new mark is left for a later frame.
    ProbeAt(0).onStep = [&](std::string_view) {
        RGUINodeTree::SetDirty(&node);
        RGUINodeTree::OnWillRenderCanvases();
    };
    RGUINodeTree::SetDirty(&node);
    Step();
    EXPECT_EQ(TakeTrace(), "calc a, control a, render a");

    // The callback has to go before the node is hidden, as "disable" would run it too. The mark
    // left over from the last pass then gives one render without calc or control, and the second
    // frame adds nothing.
    ProbeAt(0).onStep = nullptr;
    node.SetGoActive(false);
    Step(2);
    EXPECT_EQ(TakeTrace(), "disable a, render a");
}

TEST_F(NodeTreeTest, AnImmediateRebuildLaysOutTheDirtyNodesBelowAndLeavesThemToThePasses) {
    RGUINode& root = BuildSettled({{"a"}, {"b", 0}, {"c", 1}, {"d", 0}});
    // SetDirty marks the given node alone, which is why neither the root nor "d" appears below.
    for (const int index : {1, 2}) {
        RGUINodeTree::SetDirty(&NodeAt(index));
    }
    RGUINodeTree::ForceRebuildLayoutImmediate(root.GetGameObject());
    EXPECT_EQ(TakeTrace(), "calc c, calc b, control b, control c");
    // The immediate rebuild has not cleared the marks, so the next frame repeats the layout and
    // adds the render that the rebuild left out.
    Step();
    EXPECT_EQ(TakeTrace(), "calc c, calc b, control b, control c, render b, render c");
}

TEST_F(NodeTreeTest, AComponentThatThrowsDoesNotEndThePass) {
    BuildSettled({{"a"}, {"b", 0}});
    // A probe notes its step before it calls back, so "render a" is in the trace although it
    // throws. What matters is that "render b" follows it.
    ProbeAt(0).onStep = [](std::string_view step) { Require(step != "render", "broken"); };
    RGUINodeTree::OnLayoutChange(&NodeAt(1));
    Step();
    EXPECT_THAT(TakeTrace(), testing::EndsWith("render a, render b"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broken")));
}

TEST_F(NodeTreeTest, MarksBelowASwitchedOffLogicRootWaitUntilItResumes) {
    RGUINode& node = BuildSettled({{"a"}});
    // The switch is set on the UI layer, the parent of the built root, and holds back the node
    // below it.
    RGUINodeTree::SetIsOffLoigcInLogicRoot(GetUILayer().GetGameObject(), true);
    RGUINodeTree::SetDirty(&node);
    Step();
    EXPECT_EQ(TakeTrace(), "");

    RGUINodeTree::SetIsOffLoigcInLogicRoot(GetUILayer().GetGameObject(), false);
    RGUINodeTree::SetDirty(&node);
    Step();
    EXPECT_EQ(TakeTrace(), "calc a, control a, render a");
}

TEST_F(NodeTreeTest, LargeAndDeepTreesResolveTheirLinksAndAreReleased) {
    const int nodesBefore = CountNodesInUse();
    std::vector<Entry> entries = RootWithChildren(2000);
    // Nodes 1 to 299 become a single chain, while the others stay direct children of the root. The
    // root has depth 3 and each level adds one, so node 299 is at 302.
    for (int16_t index = 1; index < 300; ++index) {
        entries[index].parent = index - 1;
    }
    entries[5].target = 1500;
    entries[1999].target = 7;
    RGUINode& root = BuildSettled(entries);
    EXPECT_EQ(ProbeAt(5).target, &NodeAt(1500));
    EXPECT_EQ(ProbeAt(1999).target, &NodeAt(7));
    EXPECT_EQ(NodeAt(299).depth, 302);

    RGUIGameObjects::Destroy(root.GetGameObject());
    // Nodes and objects return in limited numbers per frame, so a tree of 2000 needs many frames
    // to drain.
    Step(120);
    EXPECT_EQ(CountNodesInUse(), nodesBefore);
    EXPECT_EQ(RGUIGameObjectPool::inPoolGoCount, 2000);
}

TEST_F(NodeTreeTest, AClonedSubtreeReachesOutsideItselfUntilPartOfTheInstanceIsDestroyed) {
    RGUINode& root = Build({{"root"}, {"outside", 0}, {"cell", 0, {}, 1}, {"label", 2, {}, 2}});
    // Taken before the clone is built, because BuildRange refills the object list and leaves the
    // slots below its start null.
    RGUINode* outside = &NodeAt(1);

    // The range makes "cell" and "label" again. The label's link 2 lies inside the range and leads
    // to the new cell, while the cell's link 1 lies outside and is found among the root's earlier
    // nodes. The count of 3 grows by these two to 5.
    RGUINode& clone = BuildRange(root, 2, 2);
    EXPECT_EQ(ProbeAt(2).target, outside);
    EXPECT_EQ(ProbeAt(3).target, &clone);
    EXPECT_EQ(root.linkChildrenCount, 5);

    RGUIGameObjects::Destroy(clone.GetGameObject());
    Step();
    // With part of an instance gone, a link that leaves the range gives null and one error, here
    // for "cell" and its link id 1. The label's link stays inside the range and causes none.
    BuildRange(root, 2, 2);
    EXPECT_EQ(ProbeAt(2).target, nullptr);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("GetLinkEntityNode失败！cell, 1, 2, 2")));
}

TEST_F(NodeTreeTest, ALinkIdThatTheCreationLacksFindsNoNodeOfAnEarlierOne) {
    BuildSettled({{"a"}, {"b", 0}, {"c", 0}});
    Load({{"x", -1, NodeCreateFlag::None, 2}});
    // A plain transform at the top keeps the creation out of the link cache.
    RGUIDatas::GetRGUIData(kDataId)->comBlockPool[0].comItems.front().poolType = ComType::Transform;
    // Link id 2 was "c" in the first tree, while this creation has id 0 alone, so the probe must
    // get null and not the older node. BuildRange is called directly since Build would load the
    // data again and lose the edit above.
    BuildRange(GetUILayer(), 0, 1);
    EXPECT_EQ(ProbeAt(0).target, nullptr);
}

TEST_F(NodeTreeTest, DestructionSwitchesOffAtOnceThenReturnsNodesAndObjectsAtTheirBudgets) {
    WebGLMemory::SetMemoryCapacity(WebGLMemory::MemoryCapacity::Big);
    const Handle<GameObject> root = BuildSettled(RootWithChildren(20)).GetGameObject();
    RGUIGameObjects::Destroy(root);
    EXPECT_THAT(TakeTrace(), testing::AllOf(HasSubstr("disable root"), testing::Not(HasSubstr("destroy"))));

    RGUINodeTree::UpdateDestroyNodes();
    EXPECT_THAT(TakeTrace(), testing::StartsWith("destroy root, destroy child"));
    EXPECT_EQ(RGUINodeTree::GetNodeInGo(root), nullptr);

    // Each frame releases 8 nodes and pools 5 objects: 20 waiting nodes become 12, 4 and 0, while
    // the pool grows by 5 to 20. The two budgets run side by side, so the objects finish a frame
    // later.
    for (const auto& [waiting, pooled] : {std::pair{12, 5}, {4, 10}, {0, 15}, {0, 20}}) {
        Step();
        EXPECT_EQ(RGUINodeTree::waitReleaseNodeCount, waiting);
        EXPECT_EQ(RGUIGameObjectPool::inPoolGoCount, pooled);
    }
    Build(RootWithChildren(20));
    EXPECT_EQ(RGUIGameObjectPool::inPoolGoCount, 0);
}

TEST_F(NodeTreeTest, DestroyingTwiceOrMovingTheDestroyedLeavesTheChildListsSound) {
    RGUINode& root = BuildSettled({{"root"}, {"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}});
    RGUINode* survivor = &NodeAt(4);
    // Node 1 is destroyed twice but gets one destroy call. All three leave the child list at once,
    // which makes the survivor the first child before the flush.
    for (const int index : {1, 2, 1, 3}) {
        RGUIGameObjects::Destroy(ObjectAt(index));
    }
    EXPECT_EQ(root.firstChild, survivor);
    // Moving an object that is already destroyed neither saves it nor makes it a child node of its
    // new parent.
    objects[3]->SetParent(survivor->transform);
    TakeTrace();
    RGUINodeTree::UpdateDestroyNodes();
    EXPECT_EQ(TakeTrace(), "destroy a, destroy b, destroy c");
    EXPECT_EQ(root.lastChild, survivor);
    EXPECT_FALSE(survivor->IsExistsChildNode());
}

TEST_F(NodeTreeTest, ANodeMovedBeforeTheFlushSharesTheFateOfItsNewParent) {
    BuildSettled({{"root"}, {"doomed", 0}, {"saved", 1}, {"savedChild", 2}, {"joiner", 0}});
    RGUIGameObjects::Destroy(ObjectAt(1));
    // The flush goes by the parents as they are then. "saved" has left the doomed node and lives
    // on with its child, and "joiner" has moved in and is destroyed, although Destroy was not
    // called on it.
    objects[2]->SetParent(objects[0]);
    objects[4]->SetParent(objects[1]);
    TakeTrace();
    RGUINodeTree::UpdateDestroyNodes();
    EXPECT_EQ(TakeTrace(), "destroy doomed, destroy joiner");
    EXPECT_EQ(NodeAt(0).FindChildNodeByPath("saved/savedChild"), &NodeAt(3));
    EXPECT_TRUE(NodeAt(3).IsActive());
    EXPECT_EQ(NodeAt(3).depth, NodeAt(0).depth + 2);
}

TEST_F(NodeTreeTest, CancellingAtAnyPointLeaksNothingWhateverBecameOfTheParent) {
    constexpr int kNodeCount = 4;
    Load({{"a"}, {"b", 0}, {"c", 1}, {"d", 0}});
    const int nodesBefore = CountNodesInUse();
    const int objectsBefore = CountObjectsInUse();
    // The frames between the parent's destruction and the cancel. With -1 the cancel comes first.
    for (const int delay : {-1, 0, 1, 5}) {
        // Stops the creation after each possible number of nodes, from none to all four. The check
        // on UpdateCreate makes sure that the intended point was really reached.
        for (int made = 0; made <= kNodeCount; ++made) {
            const Handle<GameObject> parent = RGUIGameObjects::CreateRectTransformNode("parent")->GetGameObject();
            Begin(*RGUINodeTree::GetNodeInGo(parent), 0, kNodeCount);
            ASSERT_EQ(creater.UpdateCreate(made), made);
            if (delay >= 0) {
                RGUIGameObjects::Destroy(parent);
                Step(delay);
            }
            ASSERT_TRUE(creater.TryCancelAsyncCreate(true));
            if (delay < 0) {
                RGUIGameObjects::Destroy(parent);
            }
            Step(4);
            ASSERT_EQ(CountNodesInUse(), nodesBefore) << delay << ' ' << made;
            ASSERT_EQ(CountObjectsInUse(), objectsBefore) << delay << ' ' << made;
        }
    }
    // Not even the creations with all four nodes made have called a hook. The fixture's builds get
    // their calls after taking the root with GetAndUseRootNode, which does not happen here.
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(NodeTreeTest, TheNodesOfAnAbandonedCreationGoWithTheirParent) {
    const int nodesBefore = CountNodesInUse();
    RGUINode& parent = Build(RootWithChildren(3));
    // Set before Begin, which replaces the object list that ProbeAt reads. The cancel therefore
    // comes from inside the parent's own destruction, with two of the three new nodes made.
    ProbeAt(0).onStep = [&](std::string_view step) {
        if (step == "destroy") {
            creater.TryCancelAsyncCreate(false);
        }
    };
    Begin(parent, 0, 3);
    creater.UpdateCreate(2);
    RGUIGameObjects::Destroy(parent.GetGameObject());
    Step(3);
    EXPECT_EQ(CountNodesInUse(), nodesBefore);
}

TEST_F(NodeTreeTest, AnObjectThatTheEngineDestroyedIsPassedByAndReleasedWithItsParent) {
    const int nodesBefore = CountNodesInUse();
    RGUINode& root = BuildSettled({{"a"}, {"b", 0}});
    // The engine object goes without the node tree being told. Its node stays until the parent is
    // destroyed, and until then searches must pass over it.
    Object::DestroyImmediate(ObjectAt(1));
    Step();
    EXPECT_EQ(root.FindChildNodeByName("b", true), nullptr);
    RGUIGameObjects::Destroy(root.GetGameObject());
    Step(2);
    EXPECT_EQ(CountNodesInUse(), nodesBefore);
}

TEST_F(NodeTreeTest, AStopDisablesThenDestroysChildrenFirstAndTheNextRunStartsAfresh) {
    const Handle<GameObject> root = BuildSettled({{"a"}, {"b", 0}}).GetGameObject();
    RGUIEngine::OnGameStop();
    // A stop works from the children up, whereas the flush after a normal Destroy calls the root
    // first.
    EXPECT_EQ(TakeTrace(), "disable b, disable a, destroy b, destroy a");
    EXPECT_EQ(RGUINodeTree::GetNodeInGo(root), nullptr);
    EXPECT_FALSE(GameObject::Find("RguiGoPool"));

    Object::DestroyImmediate(root);
    RGUIEngine::Initialize(true);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("当前正在使用RGUI")));
    EXPECT_TRUE(Build({{"c"}}).IsActive());
}

TEST_F(NodeTreeTest, ARestartTakesBackWhatTheStopLeftWithoutCallingItAgain) {
    const int nodesInUse = CountNodesInUse();
    // Several rounds are run so that a leak of even one node per restart would show in the count.
    for (int restart = 0; restart < 3; ++restart) {
        const Handle<GameObject> root =
            BuildSettled({{"a"}, {"b", 0}, {"c", 0, NodeCreateFlag::Disable}}).GetGameObject();
        const Ref<RGUICom> component = &ProbeAt(2);
        const Ref<RGUINode> layer = &GetUILayer();
        RGUIEngine::OnGameStop();
        // "c" was never shown and so never woken, which is why the stop makes no calls on it.
        EXPECT_EQ(TakeTrace(), "disable b, disable a, destroy b, destroy a");

        Object::DestroyImmediate(root);
        RGUIEngine::Initialize(true);
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("当前正在使用RGUI")));
        EXPECT_EQ(TakeTrace(), "");
        // The references notice that their targets are gone, even though new nodes have been set
        // up since.
        EXPECT_FALSE(component);
        EXPECT_FALSE(layer);
        EXPECT_TRUE(GetUILayer().IsActive());
        EXPECT_EQ(CountNodesInUse(), nodesInUse);
    }
}

TEST_F(NodeTreeTest, EachGroupTakesBackOnlyItsOwnObjectsAlsoAfterARestart) {
    constexpr int kPlain = 2;
    constexpr int kDrawn = 6;
    std::vector<Handle<GameObject>> plain;
    std::vector<Handle<GameObject>> drawn;
    // Given back in turns, so that the group asked for changes at every object.
    for (int index = 0; index < 3; ++index) {
        plain.push_back(RGUIGameObjects::CreateSimpleGo("plain", kPlain));
        RGUIGameObjectPool::AddGoBackPoolGo(plain.back(), kPlain, false, 1);
        drawn.push_back(RGUIGameObjects::CreateSimpleGo("drawn", kDrawn));
        RGUIGameObjectPool::AddGoBackPoolGo(drawn.back(), kDrawn, false, 1);
    }
    Step();
    ASSERT_EQ(RGUIGameObjectPool::inPoolGoCount, 6);

    // Within a group the object given back last is handed out first, and an empty group gives null
    // while the other still has objects.
    EXPECT_EQ(RGUIGameObjectPool::TryGetGoInPool(kPlain), plain[2]);
    EXPECT_EQ(RGUIGameObjectPool::TryGetGoInPool(kDrawn), drawn[2]);
    EXPECT_EQ(RGUIGameObjectPool::TryGetGoInPool(kDrawn), drawn[1]);
    EXPECT_EQ(RGUIGameObjectPool::TryGetGoInPool(kPlain), plain[1]);
    EXPECT_EQ(RGUIGameObjectPool::TryGetGoInPool(kPlain), plain[0]);
    EXPECT_FALSE(RGUIGameObjectPool::TryGetGoInPool(kPlain));
    EXPECT_EQ(RGUIGameObjectPool::TryGetGoInPool(kDrawn), drawn[0]);

    RGUIGameObjectPool::AddGoBackPoolGo(plain[0], kPlain, false, 1);
    Step();
    RGUIEngine::OnGameStop();
    RGUIEngine::Initialize(true);
    log.Clear();
    EXPECT_FALSE(RGUIGameObjectPool::TryGetGoInPool(kPlain));
}

TEST_F(NodeTreeTest, ADeviceWithMemoryFillsThePoolInAdvanceAThousandAFrame) {
    RGUIEngine::OnGameStop();
    // The capacity is set between the stop and the start, so that the new run begins with it.
    WebGLMemory::SetMemoryCapacity(WebGLMemory::MemoryCapacity::Normal);
    RGUIEngine::Initialize(true);
    log.Clear();
    Step(2);
    EXPECT_EQ(RGUIGameObjectPool::inPoolGoCount, 2000);
    Step(21);
    // Twenty-three frames at a thousand each would give 23000. Filling ends at 21885, with a last
    // batch of 885.
    EXPECT_EQ(RGUIGameObjectPool::inPoolGoCount, 21885);

    // Idle objects are trimmed down to the device's limit, and no further.
    Step(1, 61s);
    Step(600);
    EXPECT_NEAR(RGUIGameObjectPool::inPoolGoCount, 20000, 4);
}

TEST_F(NodeTreeTest, ClippingIsInheritedOnMovingExceptByAGraphicThatIsNotMaskable) {
    RGUIComTable::Add<Probe>(ComType::Image);
    RGUINode& mask = BuildSettled({{"mask"}});
    const Rect window{0.0f, 0.0f, 10.0f, 10.0f};
    mask.KeepClipRect(true, true, window);
    for (const bool isMaskable : {true, false}) {
        RGUINode& node = *RGUIGameObjects::CreateCanvasRendererNode("image");
        ComAs<Probe>(node.entity->GetOrAddCom(ComType::Image))->isMaskable = isMaskable;
        Step();
        // The clip rectangle was set on the mask before this node joined it, so what the node gets
        // comes from the move. The point (20, 20) lies outside the 10 by 10 window and is hit only
        // when the node ignores the mask.
        node.SetTransformParent(mask.transform, false);
        Step();
        EXPECT_EQ(node.canvasRenderer->GetClipRect(), isMaskable ? std::optional(window) : std::nullopt);
        EXPECT_EQ(node.RaycastInParentMask({20.0f, 20.0f}), !isMaskable);
    }
}

TEST_F(NodeTreeTest, OnlyEnabledComponentsOfActiveNodesGetEvents) {
    BuildSettled({{"a"}, {"b", 0}});
    const auto handlerOf = [&](EventTriggerType kind) { return ExecuteEvents::GetEventHandler(ObjectAt(1), kind); };
    EXPECT_EQ(handlerOf(EventTriggerType::PointerClick), ObjectAt(1));
    EXPECT_FALSE(handlerOf(EventTriggerType::Drag));
    // The search starts at "b" and climbs. With b's probe disabled it reaches "a", and with "a"
    // inactive nobody is left to take the click.
    ProbeAt(1).SetIsEnabled(false);
    EXPECT_EQ(handlerOf(EventTriggerType::PointerClick), ObjectAt(0));
    NodeAt(0).SetGoActive(false);
    EXPECT_FALSE(handlerOf(EventTriggerType::PointerClick));
}

}  // namespace
}  // namespace Lightfoot
