/*
 * Instantiates trees from templates and checks frame budgets, priorities, links, cancelling,
 * restarts and the sharing of prefab objects. LoadTree writes a template and returns the
 * identifier object that stands for it, and the instantiate calls turn that into nodes at once or
 * over several frames. An asynchronous request is known by its id and has to be polled until it
 * gives its root or an error. The leak checks let all pending returns finish before they compare
 * the live counts.
 */
#include <gmock/gmock.h>

#include "client/rgui/core/components/rgui_com_table.h"
#include "client/rgui/core/data/rgui_datas.h"
#include "client/rgui/core/nodes/rgui_game_object_pool.h"
#include "client/rgui/core/nodes/rgui_node_tree_batcher.h"
#include "client/rgui/core/objects/rgui_game_object_creater.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/objects/rgui_prefab_pools.h"
#include "client/rgui/core/rgui_core.h"
#include "client/rgui/core/rgui_engine.h"
#include "engine/math/formatters.h"
#include "engine/scene/layers.h"
#include "tests/support/rgui_test.h"

namespace Lightfoot {
namespace {

using enum LoadPriority;
using testing::ElementsAre;
using testing::HasSubstr;

struct PointerItem {
    int16_t target = -1;
};

void Fields(RGUIArchive& archive, PointerItem& item) {
    archive.Link("target", item.target);
}

/// Links to another node.
class Pointer final : public RGUICom {
public:
    // Keeps the id until the link step, when the nodes of the creation can be looked up.
    void ReadInPool(int index) override { linkId = GetItem<PointerItem>(index).target; }
    void OnLinkInNodeTree() override { target = node->GetLinkEntityNode(linkId); }

    int linkId = -1;
    RGUINode* target = nullptr;
};

class InstantiationTest : public RGUITest {
protected:
    static constexpr ComType kPointer = ComType::LookTarget;

    // Puts Pointer in the place of the LookTarget class, which is the name that the template text
    // uses.
    InstantiationTest() { RGUIComTable::Add<Pointer, PointerItem>(kPointer); }

    /// A root and its children "1", "2" and so on, of which the first points at the last.
    static Handle<GameObject> LoadTree(int nodeCount, int createSpeed = 1) {
        // The count includes the root. With 4 nodes the children are "1", "2" and "3", and "1"
        // points at "3". With 2 nodes the single child points at itself.
        std::string children =
            Format(R"({{"name": "1", "components": [{{"class": "LookTarget", "target": "{0}"}}]}})", nodeCount - 1);
        for (int number = 2; number < nodeCount; ++number) {
            children += Format(R"(, {{"name": "{0}"}})", number);
        }
        LoadTemplates({{"ui/tree.rgui", Format(R"({{"createSpeed": {0}, "children": [{1}], "components": [
            {{"class": "RectTransform", "localScale": [2, 2, 2]}}]}})",
                                               createSpeed, children)}});
        return RGUIPrefabPools::TryGetPrefabIdentifier("ui", "tree.prefab", Normal, false);
    }

    static RGUINode* TargetOf(const RGUINode& node) { return ComAs<Pointer>(node.GetCom(kPointer))->target; }

    /// Leaves the root in `built`.
    int CountFramesToBuild(int createrId) {
        int frames = 0;
        // Polls before it steps, so a result of 0 would mean that the root was ready without a
        // frame passing. An error ends the wait with an exception instead of looping forever.
        for (bool isError = false; !(built = RGUIGameObjects::TryGetAsyncInstantiateGameObject(createrId, isError));) {
            Require(!isError, "the creation has failed");
            Step();
            ++frames;
        }
        return frames;
    }

    void StepUntilAllIsBack() {
        // Steps at least once, because a fresh Destroy is taken up during a frame and the counters
        // may still be zero before that.
        do {
            Step();
        } while (RGUINodeTree::waitReleaseNodeCount > 0 || RGUIGameObjectPool::waitBackPoolGoCount > 0);
    }

    /// The nodes in use, and the objects that are not in the pool.
    static std::pair<int, int> CountLive() {
        return {RGUINodeTree::totalNodeCount - RGUINodeTree::GetPoolNodeCount(),
                RGUIGameObjects::totalGoCount - RGUIGameObjectPool::inPoolGoCount};
    }

    Handle<Transform> layer = GetUILayer().transform;
    RGUINode* built = nullptr;
};

TEST_F(InstantiationTest, TakesTheFramesThatItsBudgetGivesColdAndPooled) {
    const Handle<GameObject> tree = LoadTree(200);
    const int createrId = RGUIGameObjects::AsyncInstantiate(tree, layer, Normal);
    // Cold, 200 nodes take 8 frames, or 25 a frame. The second time the objects come from the
    // pool, and the same tree needs 4 frames.
    EXPECT_EQ(CountFramesToBuild(createrId), 8);
    EXPECT_TRUE(built->FindChildNodeByPath("199")->IsActive());
    EXPECT_EQ(built->GetGameObject()->GetLayer(), Layers::kUI);
    EXPECT_EQ(tree->GetTransform()->GetLocalScale(), Vector3(2, 2, 2));

    RGUIGameObjects::Destroy(built->GetGameObject());
    StepUntilAllIsBack();
    // A collected creater serves the next request under the same id.
    const int reusedId = RGUIGameObjects::AsyncInstantiate(tree, layer, Normal);
    EXPECT_EQ(reusedId, createrId);
    EXPECT_EQ(CountFramesToBuild(reusedId), 4);
}

TEST_F(InstantiationTest, ServesUrgentRequestsFirstAndFastTemplatesFaster) {
    const Handle<GameObject> tree = LoadTree(100, 2);
    // Requested first but with the lower priority. The urgent tree is done after one frame, and
    // this one needs two more from then on.
    const int idle = RGUIGameObjects::AsyncInstantiate(tree, layer, SceneLow);
    EXPECT_EQ(CountFramesToBuild(RGUIGameObjects::AsyncInstantiate(tree, layer, Sync)), 1);
    EXPECT_EQ(CountFramesToBuild(idle), 2);
}

TEST_F(InstantiationTest, ResolvesTheLinksOfALargeTreeAndOfASubtreeMadeAgain) {
    const RGUINode& root = *RGUIGameObjects::InstantiateNode(LoadTree(2000), layer);
    const RGUINode& first = *root.FindChildNodeByPath("1");
    EXPECT_EQ(TargetOf(first), root.FindChildNodeByPath("1999"));

    // The source is now a living node, not a template, and the copy holds neither the root nor
    // "1999". Its link leads out of the copied part, to the same node that the first one points
    // at.
    const RGUINode& copy = *RGUIGameObjects::InstantiateNode(first.GetGameObject(), layer);
    EXPECT_EQ(copy.GetName(), "1");
    EXPECT_EQ(TargetOf(copy), TargetOf(first));
}

TEST_F(InstantiationTest, GivesTheRootAtOnceAndTheRestOverFrames) {
    RGUINode* root = nullptr;
    const int id = RGUIGameObjects::AsyncInstantiateAndGetRootNode(LoadTree(101), layer, Normal, root);
    ASSERT_TRUE(root);
    // The root can be used before any frame has passed, and the finished creation hands back that
    // same node.
    EXPECT_EQ(CountFramesToBuild(id), 2);
    EXPECT_EQ(built, root);
}

TEST_F(InstantiationTest, LeaksNothingWhenCancelledOrOrphanedAtAnyFrame) {
    const Handle<GameObject> tree = LoadTree(12);
    // With a budget of 5, the 12 objects and then the 12 nodes take 24 steps, or 5 frames. Frames
    // 0 to 6 thus cover the time before the work, each stage of it, and a finished tree that
    // nobody has collected.
    RGUIGameObjects::SettMaxAsyncBudget(5);
    StepUntilAllIsBack();
    const auto before = CountLive();
    for (const bool losesParent : {false, true}) {
        for (int frames = 0; frames <= 6; ++frames) {
            const Handle<GameObject> parent =
                RGUIGameObjects::CreateRectTransformNode("parent", layer)->GetGameObject();
            const int id = RGUIGameObjects::AsyncInstantiate(tree, parent->GetTransform(), Normal);
            Step(frames);
            if (losesParent) {
                RGUIGameObjects::Destroy(parent);
                // Even rounds ask right after the parent is destroyed and odd rounds three frames
                // later. The request must report an error in both cases.
                Step(frames % 2 * 3);
                bool isError = false;
                EXPECT_FALSE(RGUIGameObjects::TryGetAsyncInstantiateGameObject(id, isError));
                EXPECT_TRUE(isError);
            }
            // Also called when the request has already failed, so cancelling must work after an
            // error and give back what was made.
            RGUIGameObjects::TryCancelAsyncInstantiateGameObject(id, true);
            if (!losesParent) {
                RGUIGameObjects::Destroy(parent);
            }
            StepUntilAllIsBack();
            EXPECT_EQ(CountLive(), before) << "after frame " << frames << (losesParent ? ", orphaned" : "");
        }
    }
}

TEST_F(InstantiationTest, ARestartGivesBackTheBatchesOfCreationsThatItCutShort) {
    const int batchesBefore = RGUINodeTreeBatcher::GetLiveCount();
    // Making objects, making nodes, and made but not collected.
    for (const int frames : {1, 3, 5}) {
        RGUIGameObjects::SettMaxAsyncBudget(5);
        RGUIGameObjects::AsyncInstantiate(LoadTree(12), layer, Normal);
        Step(frames);
        RGUIEngine::OnGameStop();
        RGUIEngine::Initialize(true);
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("当前正在使用RGUI")));
        EXPECT_EQ(RGUINodeTreeBatcher::GetLiveCount(), batchesBefore) << "after frame " << frames;
    }
    // After three interrupted runs a complete creation must still work.
    EXPECT_TRUE(RGUIGameObjects::InstantiateNode(LoadTree(12), layer)->FindChildNodeByPath("11")->IsActive());
}

TEST_F(InstantiationTest, SharesAnIdentifierUntilItsLastReleaseAndFailsAnUnknownName) {
    const Handle<GameObject> tree = LoadTree(2);
    // This is the second use of the identifier, after the one in LoadTree, so it takes two
    // releases to free it. After the first release the unknown name must not take over the object,
    // which is why its name is checked.
    EXPECT_EQ(RGUIPrefabPools::TryGetPrefabIdentifier("ui", "tree.prefab", Normal, false), tree);
    RGUIPrefabPools::ReleasePrefabIdentifier("ui", "tree.prefab");
    EXPECT_FALSE(RGUIPrefabPools::TryGetPrefabIdentifier("ui", "none.prefab", Normal, false));
    EXPECT_TRUE(RGUIPrefabPools::IsLoadAssetFail("ui", "none.prefab", false));
    EXPECT_EQ(tree->GetName(), "tree.prefab");

    RGUIPrefabPools::ReleasePrefabIdentifier("ui", "tree.prefab");
    // The object is free now, and the next request takes it over under a new name. The old handle
    // stays valid but stands for another prefab.
    RGUIPrefabPools::TryGetPrefabIdentifier("ui", "other.prefab", Normal, false);
    EXPECT_EQ(tree->GetName(), "other.prefab");
}

TEST_F(InstantiationTest, KeepsATemplateInstanceForAMinuteAfterItsLastUser) {
    LoadTree(3);
    // The first call starts the load and gives nothing yet. It does not count as a use, since the
    // single release further down is enough to let the instance expire.
    EXPECT_FALSE(RGUIPrefabPools::TryGetOrLoadPrefab("ui", "tree.prefab", Normal, false));
    Step();
    const Handle<GameObject> instance = RGUIPrefabPools::TryGetOrLoadPrefab("ui", "tree.prefab", Normal, false);
    ASSERT_TRUE(instance);
    EXPECT_TRUE(RGUIGameObjects::InstantiateNode(instance, layer)->FindChildNodeByPath("2")->IsActive());

    // The minute runs from the release, not from the load: 70 seconds in use do no harm, the
    // instance is still there 59 seconds after the release, and it is gone after 61.
    Advance(70s);
    RGUIPrefabPools::ReleasePrefab("ui", "tree.prefab");
    Advance(59s);
    EXPECT_TRUE(RGUINodeTree::GetNodeInGo(instance));
    Advance(2s);
    EXPECT_FALSE(RGUINodeTree::GetNodeInGo(instance));
}

TEST_F(InstantiationTest, RefusesARangeThatItsTreeDoesNotHold) {
    const Handle<GameObject> source = LoadTree(3);
    StepUntilAllIsBack();
    const auto before = CountLive();
    const RGUIData::NodeTreePtr tree = RGUIDatas::TryGetNodeTreeItem("ui", "tree.prefab");
    auto empty = std::make_shared<RGUIData::NodeTreeItem>();
    // Copying the data id leaves the lack of nodes as the one thing wrong with this tree.
    empty->rguiDataId = tree->rguiDataId;
    // The tree has three nodes. The first range has none, the second asks for five from index 1,
    // and the third starts at -1.
    const RGUITreeRange ranges[] = {{empty}, {tree, 0, 1, 5}, {tree, 0, -1, 2}};
    for (const RGUITreeRange& range : ranges) {
        RGUIGameObjectCreater creater;
        EXPECT_FALSE(creater.CreateInTreeInfoSync(range, layer));
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("节点数量异常"), HasSubstr("获取Go失败")));
        // The asynchronous way logs one error and keeps the failure as a state. Later calls make
        // nothing, and cancelling remains allowed.
        creater.CreateInTreeInfoAsync(range, layer);
        EXPECT_FALSE(creater.CreateAllGoAndGetRootNode());
        EXPECT_TRUE(creater.IsCreateError());
        EXPECT_EQ(creater.UpdateCreate(50), 0);
        creater.CancelAsyncCreate(true);
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("节点数量异常")));
    }
    StepUntilAllIsBack();
    EXPECT_EQ(CountLive(), before);
    // The refused ranges must leave the real tree usable.
    EXPECT_TRUE(RGUIGameObjects::InstantiateNode(source, layer)->FindChildNodeByPath("2"));
}

TEST_F(InstantiationTest, ClonesNewObjectsFromOneComponentTemplateOfEachGroup) {
    const Handle<GameObject> canvasRenderer = RGUIPrefabPools::GetComponentPrefab(6);
    EXPECT_EQ(RGUIPrefabPools::GetComponentPrefab(6), canvasRenderer);
    EXPECT_EQ(canvasRenderer->GetName(), "ComponentPrefab_6");
    EXPECT_EQ(RGUICore::CalcComponentGroupId(canvasRenderer->GetComponentList()), 6);
    EXPECT_EQ(RGUICore::CalcComponentGroupId(RGUIPrefabPools::GetComponentPrefab(1)->GetComponentList()), 1);
    // Also the template that the pool's own root was made from.
    const Handle<Transform> poolRoot = LoadTree(2)->GetTransform()->GetParent();
    EXPECT_EQ(RGUIPrefabPools::GetComponentPrefab(1)->GetTransform()->GetParent(), poolRoot);
    // The template stays inactive, so it takes no part in the scene itself.
    EXPECT_FALSE(canvasRenderer->IsActiveInHierarchy());

    // Counted after the template for group 6 exists, so the difference is the one clone and not
    // the template.
    const int madeBefore = RGUIGameObjects::totalGoCount;
    const Handle<GameObject> made = RGUIGameObjects::CreateSimpleGo("made", 6, layer);
    EXPECT_EQ(RGUIGameObjects::totalGoCount, madeBefore + 1);
    EXPECT_EQ(made->GetName(), "made");
    EXPECT_EQ(made->GetTransform()->GetParent(), layer);
    EXPECT_EQ(RGUICore::CalcComponentGroupId(made->GetComponentList()), 6);
    RGUIGameObjects::DestroySimpleGo(made, true);
}

}  // namespace
}  // namespace Lightfoot
