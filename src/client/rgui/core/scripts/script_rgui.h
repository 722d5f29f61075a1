#pragma once

#include <string_view>
#include <vector>

#include "client/rgui/core/components/rgui_com.h"
#include "script/script_class_key.h"

namespace Lightfoot {

/// What a search by class has found: an engine component, an RGUI component, or nothing.
struct FoundComponent {
    FoundComponent() = default;
    FoundComponent(Handle<Component> component) : component(std::move(component)) {}
    FoundComponent(RGUICom* com) : com(com) {}

    Handle<Component> component;
    RGUICom* com = nullptr;
};

template <>
struct ScriptConvert<FoundComponent> {
    static constexpr ScriptType kType{};
    static void Push(ScriptStack& stack, const FoundComponent& found);
};

/// Lets the scripts' familiar calls work on RGUI objects too. A class finds the RGUI component that RGUIComTable keys
/// by its name. For an object without a node, and so for all while RGUI is off, the searches are the engine's, and
/// so are those by an engine class that RGUI wraps or by a base of one, which find what derives from it; they pass
/// over what RGUI keeps on its objects for itself.
class ScriptRGUI {
public:
    using FoundList = std::vector<FoundComponent>;

    static FoundComponent GetComponent(GameObject& object, ScriptClassKey wanted);
    static FoundComponent GetOrAddComponent(GameObject& object, ScriptClassKey wanted);
    static FoundComponent GetComponentInChildren(GameObject& object, ScriptClassKey wanted, bool includeInactive);
    static FoundComponent GetComponentInParent(GameObject& object, ScriptClassKey wanted, bool includeInactive);
    static FoundList GetComponentsInChildren(GameObject& object, ScriptClassKey wanted, bool includeInactive);
    static FoundList GetComponentsInParent(GameObject& object, ScriptClassKey wanted, bool includeInactive);

    static Handle<GameObject> GameObjectInstantiate(const Handle<GameObject>& source, const Handle<Transform>& parent);

    // These are for while RGUI is on. They see only objects that have nodes.
    static void SetActive(GameObject& object, bool isActive);
    static void TransformSetParent(Transform& transform, const Handle<Transform>& parent, bool worldPositionStays);
    static Handle<Transform> TransformGetParent(Transform& transform);
    static Handle<Transform> TransformFind(Transform& transform, std::string_view path);
    static Handle<Transform> TransformFindByName(Transform& transform, std::string_view name);
};

}  // namespace Lightfoot
