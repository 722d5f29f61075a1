/*
 * Keeps routes in memory as a map of ways, with a map of nodes inside each way, both keyed by
 * number. AddOperaPoint edits from the working way and node numbers, through AddPoint or
 * RemoveNodeByPos. Removing a single node, by number or by position, ends in RemoveAndRenumber,
 * which rebuilds the way without gaps and steps the working node number back. SceneDetails stands
 * apart and just logs whether its scene is loaded.
 */
#include "client/devtools/tools/scene_way_cache.h"

#include <algorithm>
#include <filesystem>

#include "base/log.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kBadIndex = "请输入正确的操作下标";

void LogNode(std::string_view pattern, int wayIndex, int nodeIndex) {
    Log::Error(pattern, wayIndex, nodeIndex);
}

}  // namespace

void SceneWayCache::AddPoint(int wayIndex, int nodeIndex, Vector3 pos) {
    if (wayIndex < 1 || nodeIndex < 1) {
        Log::Error(kBadIndex);
        return;
    }
    SceneWayList* way = dic.Find(wayIndex);
    if (!way) {
        way = &dic.Add(wayIndex, SceneWayList{.index = wayIndex});
    }
    // Overwriting in place keeps the node's spot in the map's order of insertion.
    if (SceneWayNode* node = way->dic.Find(nodeIndex)) {
        node->pos = pos;
        LogNode("修改节点成功！     路线下标：{0}, 节点下标：{1}", wayIndex, nodeIndex);
        return;
    }
    way->dic.Add(nodeIndex, SceneWayNode{.wayIndex = wayIndex, .nodeIndex = nodeIndex, .pos = pos});
    LogNode("新增节点成功！     路线下标：{0}, 节点下标：{1}", wayIndex, nodeIndex);
}

void SceneWayCache::RemoveNode(int wayIndex, int nodeIndex) {
    if (wayIndex < 0 || nodeIndex < 0) {
        Log::Error(kBadIndex);
        return;
    }
    const SceneWayList* way = dic.Find(wayIndex);
    if (!way) {
        Log::Error("要删除的路线下标不存在！");
        return;
    }
    if (!way->dic.Contains(nodeIndex)) {
        Log::Error("要删除的节点下标不存在！");
        return;
    }
    RemoveAndRenumber(wayIndex, nodeIndex);
}

int SceneWayCache::RemoveNodeByPos(int wayIndex, Vector3 pos) {
    const SceneWayList* way = dic.Find(wayIndex);
    if (!way) {
        return -1;
    }
    for (const auto& [nodeIndex, node] : way->dic) {
        if (node.pos == pos) {
            // The number is copied first because nodeIndex may refer into the map that SortWay
            // replaces. The loop must also end here, since its iterators go with that map.
            const int removed = nodeIndex;
            RemoveAndRenumber(wayIndex, removed);
            return removed;
        }
    }
    return -1;
}

// Nodes 1, 2, 5 and 7 sorted without 2 become 1, 2 and 3, holding the positions of old 1, 5 and 7.
// A number that the way lacks drops nothing and just closes gaps.
void SceneWayCache::SortWay(int wayIndex, int nodeIndex) {
    SceneWayList* way = dic.Find(wayIndex);
    if (!way) {
        return;
    }
    // Every remaining node keeps its place in the order of the old numbers, whatever gaps they had.
    std::vector<int> kept = way->dic.GetKeys();
    std::erase(kept, nodeIndex);
    std::ranges::sort(kept);
    // Built aside, since writing new numbers into the old map could overwrite nodes not yet read.
    // Adding in ascending order also makes the map's order agree with the numbers.
    OrderedMap<int, SceneWayNode> renumbered;
    int next = 1;
    for (const int oldIndex : kept) {
        SceneWayNode node = way->dic.At(oldIndex);
        node.nodeIndex = next;
        renumbered.Add(next, node);
        ++next;
    }
    way->dic = std::move(renumbered);
}

void SceneWayCache::RemoveAll() {
    curOperaWayIndex = 1;
    curOperaNodeIndex = 1;
    dic.Clear();
    Log::Error("清理所有路线！");
}

void SceneWayCache::AddOperaPoint(Vector3 pos, bool isAdd) {
    if (curOperaWayIndex < 1 || curOperaNodeIndex < 1) {
        return;
    }
    if (isAdd) {
        AddPoint(curOperaWayIndex, curOperaNodeIndex, pos);
        ++curOperaNodeIndex;
    } else {
        RemoveNodeByPos(curOperaWayIndex, pos);
    }
}

// After adding nodes 1 to 3 the working number is 4. Removing node 2 leaves nodes 1 and 2 and a
// working number of 3, the next free one.
void SceneWayCache::RemoveAndRenumber(int wayIndex, int nodeIndex) {
    SortWay(wayIndex, nodeIndex);
    --curOperaNodeIndex;
    LogNode("删除节点成功！     路线下标：{0}, 节点下标：{1}", wayIndex, nodeIndex);
}

void SceneDetails::Fields(FieldArchive& archive) {
    archive.Value("detailScene", detailScene);
}

// The lookup goes by bare scene name, so folder and extension are cut off: "maps/Town.scene" is
// looked up as "Town".
void SceneDetails::Awake() {
    if (detailScene.IsEmpty()) {
        return;
    }
    // A scene's handle lives exactly as long as the scene is loaded, so both answers are the same here.
    const Handle<Scene> scene =
        SceneManager::GetSceneByName(std::filesystem::path(detailScene.assetName).stem().string());
    const bool isValid = static_cast<bool>(scene);
    Log::Info("{0}, {1}", isValid, isValid);
}

}  // namespace Lightfoot
