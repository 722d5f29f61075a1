/*
 * Edits numbered routes of numbered nodes and checks the stored nodes together with the messages
 * logged. Positions differ in x alone, so a node is recognised by that number after it has been
 * renumbered. Successful edits are logged as errors too, so the log gives the order of operations
 * as well as the refusals.
 */
#include "client/devtools/tools/scene_way_cache.h"

#include <gmock/gmock.h>

#include "engine/scene/game_object.h"
#include "tests/support/engine_test.h"
#include "tests/support/log_capture.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::Pair;

constexpr Vector3 kA{1, 0, 0};
constexpr Vector3 kB{2, 0, 0};
constexpr Vector3 kC{3, 0, 0};

class SceneWayCacheTest : public EngineTest {
protected:
    SceneWayCacheTest() : routes(*GameObject::Create("routes")->AddComponent<SceneWayCache>()) {}

    /// The way's nodes as (key, the node's own number, x).
    std::vector<std::tuple<int, int, float>> NodesOf(int wayIndex) const {
        std::vector<std::tuple<int, int, float>> nodes;
        for (const auto& [key, node] : routes.dic.At(wayIndex).dic) {
            nodes.emplace_back(key, node.nodeIndex, node.pos.x);
        }
        return nodes;
    }

    // Declared before routes and therefore built first, so messages are captured from the creation
    // of the component on.
    LogCapture logs;
    SceneWayCache& routes;
};

TEST_F(SceneWayCacheTest, AddingTheSamePositionAgainAddsANodeAndRemovingOneRenumbersTheRest) {
    routes.AddOperaPoint(kA, true);
    routes.AddOperaPoint(kB, true);
    // Adding does not look for an equal position: the second kB becomes node 3 and the next index
    // moves to 4.
    routes.AddOperaPoint(kB, true);
    EXPECT_EQ(routes.curOperaNodeIndex, 4);
    EXPECT_THAT(NodesOf(1), ElementsAre(std::tuple(1, 1, 1.0f), std::tuple(2, 2, 2.0f), std::tuple(3, 3, 2.0f)));

    // Node 3 moves down to 2 and the next index from 4 to 3, so the numbers stay without gaps and
    // the next add does not skip one.
    routes.RemoveNode(1, 2);
    EXPECT_THAT(NodesOf(1), ElementsAre(std::tuple(1, 1, 1.0f), std::tuple(2, 2, 2.0f)));
    EXPECT_EQ(routes.curOperaNodeIndex, 3);

    // With false the point is looked up by position and removed: kA was node 1, so kB becomes node
    // 1. The log names the number from before the renumbering.
    routes.AddOperaPoint(kA, false);
    EXPECT_THAT(NodesOf(1), ElementsAre(std::tuple(1, 1, 2.0f)));
    EXPECT_EQ(routes.curOperaNodeIndex, 2);
    EXPECT_THAT(
        logs.GetErrors(),
        ElementsAre("新增节点成功！     路线下标：1, 节点下标：1", "新增节点成功！     路线下标：1, 节点下标：2",
                    "新增节点成功！     路线下标：1, 节点下标：3", "删除节点成功！     路线下标：1, 节点下标：2",
                    "删除节点成功！     路线下标：1, 节点下标：1"));
}

TEST_F(SceneWayCacheTest, RemovingANodeKeepsTheNodesAboveTheOldCount) {
    // Three nodes with a highest key of 5: a renumbering that ran from 1 to the count would stop
    // at 3 and lose kC.
    routes.AddPoint(1, 5, kC);
    routes.AddPoint(1, 1, kA);
    routes.AddPoint(1, 2, kB);
    routes.RemoveNode(1, 2);
    EXPECT_THAT(NodesOf(1), ElementsAre(std::tuple(1, 1, 1.0f), std::tuple(2, 2, 3.0f)))
        << "node 5 follows node 1, renumbered in ascending order";
}

TEST_F(SceneWayCacheTest, BadIndicesAndMissingWaysOrNodesChangeNothing) {
    routes.AddPoint(1, 1, kA);
    // Adding at an index in use replaces the position, so way 1 still has one node, now at kB.
    routes.AddPoint(1, 1, kB);
    // Drops the messages of the set-up, as each case below expects exactly one.
    logs.TakeErrors();
    const struct {
        std::function<void()> operation;
        std::string message;
    } cases[] = {
        {[&] { routes.AddPoint(0, 1, kA); }, "请输入正确的操作下标"},
        {[&] { routes.RemoveNode(-1, 1); }, "请输入正确的操作下标"},
        {[&] { routes.RemoveNode(0, 1); }, "要删除的路线下标不存在！"},
        {[&] { routes.RemoveNode(1, 0); }, "要删除的节点下标不存在！"},
    };
    for (const auto& [operation, message] : cases) {
        operation();
        EXPECT_THAT(logs.TakeErrors(), ElementsAre(message));
    }
    EXPECT_EQ(routes.RemoveNodeByPos(7, kA), -1);
    // Way 1 exists but nothing lies at kA any more, so the search gives -1 just as for the unknown
    // way 7.
    EXPECT_EQ(routes.RemoveNodeByPos(1, kA), -1);
    EXPECT_TRUE(logs.GetErrors().empty()) << "an unknown way or position says nothing";
    EXPECT_THAT(NodesOf(1), ElementsAre(std::tuple(1, 1, 2.0f))) << "moved by the second add";

    routes.RemoveAll();
    EXPECT_TRUE(routes.dic.empty());
    EXPECT_THAT(logs.TakeErrors(), ElementsAre("清理所有路线！"));
}

}  // namespace
}  // namespace Lightfoot
