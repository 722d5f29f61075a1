#pragma once

#include <span>
#include <string_view>

#include "client/loading/load_types.h"
#include "client/rgui/core/com_type.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

class RGUINode;

/// A component that loads assets, and is told how urgently its object was asked for.
class IRGUIAttachLoader {
public:
    virtual void SetLoadPriority(LoadPriority priority) = 0;

protected:
    ~IRGUIAttachLoader() = default;
};

/// Makes and destroys RGUI objects. Main thread only.
///
/// The source of an instantiation is an identifier from RGUIPrefabPools, or an RGUI object, whose subtree is then made
/// anew from its template. The engine clones any other object, and the clone gets nodes.
class RGUIGameObjects {
public:
    /// The objects made by CreateSimpleGo, less those destroyed by DestroySimpleGo.
    static const int& totalGoCount;

    /// Whether GameObjects builds all but its most urgent objects over frames. Nothing turns it off.
    static constexpr bool isUseAsyncCreate = true;

    static void Initialize();
    static void OnGameStop();

    /// Advances the creations over frames, the highest priority first, until the frame's budget is spent.
    static void Update();

    /// The new objects and the nodes that one frame may make. Values below 1 are ignored.
    static int GetMaxAsyncBudget();
    static void SettMaxAsyncBudget(int value);

    // At once. Without a source they give nothing.
    static Handle<GameObject> Instantiate(const Handle<GameObject>& source, const Handle<Transform>& parent = {});
    static RGUINode* InstantiateNode(const Handle<GameObject>& source, const Handle<Transform>& parent = {});

    /// Has the engine clone the source, whatever it is.
    static RGUINode* InstantiateNodeWithoutTreeInfo(const Handle<GameObject>& source,
                                                    const Handle<Transform>& parent = {});

    // Over frames. Each returns a creater id, or 0 when there is nothing to make. The id must be collected or
    // cancelled, and may then name another request.
    static int AsyncInstantiate(const Handle<GameObject>& source, const Handle<Transform>& parent,
                                LoadPriority priority);
    static int TryAsyncInstantiate(std::string_view abName, std::string_view assetName, const Handle<Transform>& parent,
                                   LoadPriority priority);

    /// Makes the root's node at once, though it wakes only with the rest. It refuses a source without a template.
    static int AsyncInstantiateAndGetRootNode(const Handle<GameObject>& source, const Handle<Transform>& parent,
                                              LoadPriority priority, RGUINode*& root);

    /// Collects a finished creation, which wakes it. After an error the id must still be cancelled.
    static RGUINode* TryGetAsyncInstantiateGameObject(int createrId, bool& isError);
    static void TryCancelAsyncInstantiateGameObject(int createrId, bool isReleaseNode);

    /// Reaches the attach components and the animation controller of the object's own node.
    static void UpdateAttachLoadPriority(const Handle<GameObject>& object, LoadPriority priority);

    /// Always made new, so that it serves before the object pool runs.
    static RGUINode* CreateRguiEngineRoot(std::string_view name);

    // Each is one object with a live node, from the object pool when that has one.
    static RGUINode* CreateTransformNode(std::string_view name, const Handle<Transform>& parent = {});
    static RGUINode* CreateRectTransformNode(std::string_view name, const Handle<Transform>& parent = {});
    static RGUINode* CreateCanvasNode(std::string_view name, const Handle<Transform>& parent = {});
    static RGUINode* CreateCanvasRendererNode(std::string_view name, const Handle<Transform>& parent = {});

    /// Classes that no component type wraps are reported and left off.
    static RGUINode* CreateEmptyNode(std::string_view name, std::span<const ObjectClass* const> componentClasses);

    /// An object with a node is destroyed through it, and any other by the engine.
    static void Destroy(const Handle<GameObject>& object);
    static void DestroyImmediate(const Handle<GameObject>& object);

    /// An active engine object with the components of a group, and as yet no entity.
    static Handle<GameObject> CreateSimpleGo(std::string_view name, int componentGroupId,
                                             const Handle<Transform>& parent = {});

    /// At once, or else at the end of the frame.
    static void DestroySimpleGo(const Handle<GameObject>& object, bool isImmediate);

private:
    /// The simple objects are made and destroyed in their own file, which counts them through this.
    static void CountSimpleGo(int change);
};

}  // namespace Lightfoot
