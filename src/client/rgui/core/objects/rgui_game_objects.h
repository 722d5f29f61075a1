#pragma once

#include <span>
#include <string_view>

#include "client/rgui/core/com_type.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

class RGUINode;

/// Makes and destroys RGUI objects. Main thread only.
class RGUIGameObjects {
public:
    /// Read only: the objects made by CreateSimpleGo, less those destroyed by DestroySimpleGo.
    static inline int totalGoCount = 0;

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
};

}  // namespace Lightfoot
