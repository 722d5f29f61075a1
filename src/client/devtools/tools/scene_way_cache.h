#pragma once

#include "base/ordered_map.h"
#include "client/shell/objects/asset_id.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

struct SceneWayNode {
    int wayIndex = 0;
    int nodeIndex = 0;
    Vector3 pos;
};

/// One route: its nodes by number, in the order in which they were added.
struct SceneWayList {
    int index = 0;
    OrderedMap<int, SceneWayNode> dic;
};

/// Records waypoint routes in memory for a route-editing tool of a test scene; nothing is saved. Every outcome,
/// success included, goes to the error log, where the tool's user reads it. Main thread only.
class SceneWayCache final : public Behaviour {
    VELLUM_CLASS(SceneWayCache, Behaviour)
public:
    /// Adds the node, creating its way when needed, or moves an existing node to the position.
    void AddPoint(int wayIndex, int nodeIndex, Vector3 pos);
    /// Removes the node and numbers the rest of its way again from 1.
    void RemoveNode(int wayIndex, int nodeIndex);
    /// Removes the way's first node at that position, as RemoveNode does; its number, or −1 when there is none.
    int RemoveNodeByPos(int wayIndex, Vector3 pos);
    /// Numbers the way's nodes other than `nodeIndex` from 1, in ascending order of their old numbers.
    void SortWay(int wayIndex, int nodeIndex);
    void RemoveAll();
    /// Adds a point under the working way and node and moves on to the next node, or removes the working way's node at
    /// that position.
    void AddOperaPoint(Vector3 pos, bool isAdd);

    OrderedMap<int, SceneWayList> dic;
    int curOperaWayIndex = 1;
    int curOperaNodeIndex = 1;

private:
    void RemoveAndRenumber(int wayIndex, int nodeIndex);
};

/// Reports at creation whether its detail scene is present and loaded. It loads nothing.
class SceneDetails final : public Behaviour {
    VELLUM_CLASS(SceneDetails, Behaviour)
public:
    AssetID detailScene;

private:
    void Fields(FieldArchive& archive) override;
    void Awake() override;
};

/// Marks an object of a test scene.
class TestCase final : public Behaviour {
    VELLUM_CLASS(TestCase, Behaviour)
};

}  // namespace Lightfoot
