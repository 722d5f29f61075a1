#include "client/rgui/core/scripts/script_rgui.h"

#include "base/log.h"
#include "client/rgui/core/components/rgui_com_table.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/rgui_core.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/shell/objects/object_extensions.h"
#include "script/script_convert.h"

namespace Lightfoot {
namespace {

using ComList = std::vector<RGUICom*>;

/// RGUI objects carry the engine components that RGUI wraps, so a search by one of their classes, or by a base of
/// them such as the renderer's, is the engine's: it finds the components of derived classes as well.
bool IsEngineType(ScriptClassKey wanted) {
    return wanted.objectClass && RGUICore::IsVellumComponentTypeOrBase(*wanted.objectClass);
}

/// The node to ask, or null when the search is the engine's.
RGUINode* NodeToSearch(GameObject& object, ScriptClassKey wanted) {
    return IsEngineType(wanted) ? nullptr : RGUINodeTree::GetNodeInGo(&object);
}

bool IsFound(const RGUICom* com) {
    return com != nullptr;
}

bool IsFound(const ComList& coms) {
    return !coms.empty();
}

/// Searches for the class's own component type, and if that finds nothing for its fallback.
template <class Search>
auto SearchByKey(ScriptClassKey wanted, Search search) {
    const RGUIComTable::KeyTypes types = RGUIComTable::FindKey(wanted.name);
    decltype(search(ComType::Max)) found{};
    for (const std::optional<ComType> type : {types.primary, types.fallback}) {
        if (type && !IsFound(found)) {
            found = search(*type);
        }
    }
    return found;
}

template <class List>
ScriptRGUI::FoundList ToFoundList(const List& list) {
    return {list.begin(), list.end()};
}

RGUINode* NodeOf(Transform& transform) {
    return RGUINodeTree::GetNodeInGo(transform.GetGameObject());
}

Handle<Transform> TransformOf(const RGUINode* node) {
    return node ? node->transform : nullptr;
}

}  // namespace

void ScriptConvert<FoundComponent>::Push(ScriptStack& stack, const FoundComponent& found) {
    if (found.com) {
        stack.Push(found.com);
    } else {
        stack.Push(found.component);
    }
}

FoundComponent ScriptRGUI::GetComponent(GameObject& object, ScriptClassKey wanted) {
    if (const RGUINode* node = NodeToSearch(object, wanted)) {
        return SearchByKey(wanted, [&](ComType type) { return node->GetCom(type); });
    }
    return wanted.objectClass ? object.GetComponent(*wanted.objectClass) : nullptr;
}

FoundComponent ScriptRGUI::GetOrAddComponent(GameObject& object, ScriptClassKey wanted) {
    const RGUINode* node = RGUINodeTree::GetNodeInGo(&object);
    if (!node) {
        return wanted.objectClass ? VellumObjectUtility::GetOrAddComponent(object, *wanted.objectClass) : nullptr;
    }
    if (IsEngineType(wanted)) {
        const ObjectClass& componentClass = *wanted.objectClass;
        if (RGUICore::IsVellumComponentType(componentClass)) {
            return node->entity->GetOrAddComonentAndCom(componentClass);
        }
        // A base class names no type to add, so only what the object carries answers it.
        return object.GetComponent(componentClass);
    }
    const std::optional<ComType> type = RGUIComTable::FindKey(wanted.name).primary;
    return type ? node->entity->GetOrAddCom(*type) : nullptr;
}

FoundComponent ScriptRGUI::GetComponentInChildren(GameObject& object, ScriptClassKey wanted, bool includeInactive) {
    if (const RGUINode* node = NodeToSearch(object, wanted)) {
        const ChildComSearch search{.includeSelf = true, .includeInactive = includeInactive, .isRecursion = true};
        return SearchByKey(wanted, [&](ComType type) { return node->GetComInChildrenNodes(type, search); });
    }
    return wanted.objectClass ? object.GetComponentInChildren(*wanted.objectClass, includeInactive) : nullptr;
}

FoundComponent ScriptRGUI::GetComponentInParent(GameObject& object, ScriptClassKey wanted, bool includeInactive) {
    if (const RGUINode* node = NodeToSearch(object, wanted)) {
        const ParentComSearch search{.includeSelf = true, .includeInactive = includeInactive};
        return SearchByKey(wanted, [&](ComType type) { return node->GetComInParentNodes(type, search); });
    }
    return wanted.objectClass ? object.GetComponentInParent(*wanted.objectClass, includeInactive) : nullptr;
}

ScriptRGUI::FoundList ScriptRGUI::GetComponentsInChildren(GameObject& object, ScriptClassKey wanted,
                                                          bool includeInactive) {
    if (const RGUINode* node = NodeToSearch(object, wanted)) {
        return ToFoundList(SearchByKey(wanted, [&](ComType type) {
            ComList coms;
            node->GetComsInChildrenNodes(
                type, coms, {.includeSelf = true, .includeInactive = includeInactive, .isRecursion = true});
            return coms;
        }));
    }
    return wanted.objectClass ? ToFoundList(object.GetComponentsInChildren(*wanted.objectClass, includeInactive))
                              : FoundList();
}

ScriptRGUI::FoundList ScriptRGUI::GetComponentsInParent(GameObject& object, ScriptClassKey wanted,
                                                        bool includeInactive) {
    if (const RGUINode* node = NodeToSearch(object, wanted)) {
        return ToFoundList(SearchByKey(wanted, [&](ComType type) {
            ComList coms;
            node->GetComsInParentNodes(type, coms, {.includeSelf = true, .includeInactive = includeInactive});
            return coms;
        }));
    }
    return wanted.objectClass ? ToFoundList(object.GetComponentsInParent(*wanted.objectClass, includeInactive))
                              : FoundList();
}

Handle<GameObject> ScriptRGUI::GameObjectInstantiate(const Handle<GameObject>& source,
                                                     const Handle<Transform>& parent) {
    return RGUIEngine::IsOpen() ? RGUIGameObjects::Instantiate(source, parent) : Object::Instantiate(source, parent);
}

void ScriptRGUI::SetActive(GameObject& object, bool isActive) {
    if (RGUINode* node = RGUINodeTree::GetNodeInGo(&object)) {
        node->SetGoActive(isActive);
    }
}

void ScriptRGUI::TransformSetParent(Transform& transform, const Handle<Transform>& parent, bool worldPositionStays) {
    if (!NodeOf(transform)) {
        Log::Error("[ScriptRGUI] TransformSetParent BigBug!!, 该Node节点已经销毁: {0}", transform.GetName());
    }
    transform.SetParent(parent, worldPositionStays);
}

Handle<Transform> ScriptRGUI::TransformGetParent(Transform& transform) {
    const RGUINode* node = NodeOf(transform);
    return TransformOf(node ? node->parent : nullptr);
}

Handle<Transform> ScriptRGUI::TransformFind(Transform& transform, std::string_view path) {
    const RGUINode* node = NodeOf(transform);
    return TransformOf(node ? node->FindChildNodeByPath(path) : nullptr);
}

Handle<Transform> ScriptRGUI::TransformFindByName(Transform& transform, std::string_view name) {
    const RGUINode* node = NodeOf(transform);
    return TransformOf(node ? node->FindChildNodeByName(name, true) : nullptr);
}

}  // namespace Lightfoot
