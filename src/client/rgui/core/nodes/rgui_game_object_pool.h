#pragma once

#include "engine/scene/game_object.h"

namespace Lightfoot {

class RGUINode;

/// Keeps idle engine objects by component group id, under the inactive object "RguiGoPool". It is filled in advance
/// over the first frames. An object that is handed back waits until its children have left it. Main thread only.
class RGUIGameObjectPool {
public:
    // Views of the pool's state, for the overlay.
    static const int& inPoolGoCount;
    static const int& waitBackPoolGoCount;

    static void Initialize();

    /// Marks the four layers of "GameRoot" as logic roots.
    static void OnCreateGameRootNodes();

    /// Destroys the pooled objects. Those still waiting are left where they are.
    static void OnGameStop();
    static void Update();

    /// Empty when the group has none. The object has an entity, is still under the pool's root, and is switched on.
    static Handle<GameObject> TryGetGoInPool(int componentGroupId);

    static void AddGoBackPoolNode(const RGUINode& node);

    /// Deeper objects are taken back first.
    static void AddGoBackPoolGo(const Handle<GameObject>& go, int componentGroupId, bool isDestroyObj, int depth);
    static Handle<Transform> GetRootTransform();

    // Only debug mode keeps track of these.
    static bool IsDebugInWaitBackPool(const Handle<GameObject>& go);
    static bool IsDebugInPool(const Handle<GameObject>& go);
};

}  // namespace Lightfoot
