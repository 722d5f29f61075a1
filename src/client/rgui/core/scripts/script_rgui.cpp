/*
 * Answers the scripts' component searches, instantiation and transform walks for objects that may
 * or may not have an RGUI node. A search first picks its side: NodeToSearch gives a node when RGUI
 * is to answer, and SearchByKey then turns the class name into at most two component types to try
 * on it; otherwise the engine is asked, and RGUI's own components are filtered out of what it
 * finds. Both kinds of result travel in a FoundComponent, which ScriptConvert pushes to the
 * script. Nothing is kept between calls: each looks its node up afresh.
 */
#include "client/rgui/core/scripts/script_rgui.h"

#include "base/log.h"
#include "client/rgui/core/components/rgui_com_table.h"
#include "client/rgui/core/nodes/rgui_entity.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/objects/rgui_prefab_pools.h"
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
    // A key can come with a name and no engine class, so the null test has to stand before the
    // dereference. Such a key is never an engine type.
    return wanted.objectClass && RGUICore::IsVellumComponentTypeOrBase(*wanted.objectClass);
}

/// RGUI keeps an entity on each of its objects and an identifier on each template, which objects made without it
/// lack. A search by a class that they derive from, such as the behaviour's, passes over them, so that it answers as
/// it does with RGUI off.
bool MayFindRGUIOwn(const ObjectClass& wanted) {
    // The wanted class is the argument here, the reverse of IsRGUIOwn, so this holds for the two
    // classes themselves and for their bases. A search by RGUIEntity itself therefore also takes
    // the filtered way, and all its finds are erased.
    return RGUIEntity::StaticClass().IsA(wanted) || RGUIPrefabIdentifier::StaticClass().IsA(wanted);
}

bool IsRGUIOwn(const Handle<Component>& component) {
    // Goes by the component's actual class, not the one that was searched for, so the handle must
    // not be empty.
    const ObjectClass& type = component->GetClass();
    return type.IsA(RGUIEntity::StaticClass()) || type.IsA(RGUIPrefabIdentifier::StaticClass());
}

/// What the engine's search for all has found, without RGUI's own.
std::vector<Handle<Component>> WithoutRGUIOwn(std::vector<Handle<Component>> components, const ObjectClass& wanted) {
    if (MayFindRGUIOwn(wanted)) {
        std::erase_if(components, IsRGUIOwn);
    }
    return components;
}

/// The engine's search for the first, or where that could meet RGUI's own, the first of its search for all.
template <class First, class All>
Handle<Component> FirstWithoutRGUIOwn(const ObjectClass& wanted, First first, All all) {
    // Where RGUI's own can't turn up, the search for one is enough. Elsewhere the first hit could
    // be an RGUIEntity with a real match behind it, so all are fetched and filtered: from an
    // entity followed by a component X, the answer is X.
    if (!MayFindRGUIOwn(wanted)) {
        return first();
    }
    const std::vector<Handle<Component>> found = WithoutRGUIOwn(all(), wanted);
    // Erasing keeps the order, so the front is the first remaining match in the engine's order.
    return found.empty() ? nullptr : found.front();
}

Handle<Component> EngineGetComponent(const GameObject& object, const ObjectClass& wanted) {
    // The searches are handed over as lambdas so that only the one that is needed runs.
    return FirstWithoutRGUIOwn(
        wanted, [&] { return object.GetComponent(wanted); }, [&] { return object.GetComponents(wanted); });
}

/// The node to ask, or null when the search is the engine's.
RGUINode* NodeToSearch(GameObject& object, ScriptClassKey wanted) {
    // An object without a node gives null as well, and its key may lack an engine class. That is
    // why the callers test objectClass before they turn to the engine.
    return IsEngineType(wanted) ? nullptr : RGUINodeTree::GetNodeInGo(&object);
}

// The two overloads let SearchByKey apply one test to a single component and to a list.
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
    // The call inside decltype is not run; it only supplies the result type. The braces start the
    // result as a null pointer or an empty list, which is also what a name without any type gives
    // back.
    decltype(search(ComType::Max)) found{};
    for (const std::optional<ComType> type : {types.primary, types.fallback}) {
        // The fallback runs only while nothing is found, so the two types are never mixed in one
        // list: if the primary type yields three components, those three are the answer, however
        // many of the fallback type exist.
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

// Lets null through, so that a missing node, parent or child becomes an empty handle without a
// test in each caller.
Handle<Transform> TransformOf(const RGUINode* node) {
    return node ? node->transform : nullptr;
}

}  // namespace

void ScriptConvert<FoundComponent>::Push(ScriptStack& stack, const FoundComponent& found) {
    // An RGUI component wins. When neither is set, the empty engine handle is what gets pushed for
    // a search without a find.
    if (found.com) {
        stack.Push(found.com);
    } else {
        stack.Push(found.component);
    }
}

FoundComponent ScriptRGUI::GetComponent(GameObject& object, ScriptClassKey wanted) {
    if (const RGUINode* node = NodeToSearch(object, wanted)) {
        // Once a node is asked, its answer is final: an empty one does not lead on to the engine's
        // search.
        return SearchByKey(wanted, [&](ComType type) { return node->GetCom(type); });
    }
    return wanted.objectClass ? EngineGetComponent(object, *wanted.objectClass) : nullptr;
}

FoundComponent ScriptRGUI::GetOrAddComponent(GameObject& object, ScriptClassKey wanted) {
    // Looks the node up directly and not through NodeToSearch, which would give null for engine
    // types; here they need the node too, as its entity adds them.
    const RGUINode* node = RGUINodeTree::GetNodeInGo(&object);
    if (!node) {
        return wanted.objectClass ? VellumObjectUtility::GetOrAddComponent(object, *wanted.objectClass) : nullptr;
    }
    if (IsEngineType(wanted)) {
        const ObjectClass& componentClass = *wanted.objectClass;
        // Narrower than IsEngineType, which also lets base classes in. A base goes on to the plain
        // search below, so the result can be empty in spite of the method's name.
        if (RGUICore::IsVellumComponentType(componentClass)) {
            return node->entity->GetOrAddComonentAndCom(componentClass);
        }
        // A base class names no type to add, so only what the object carries answers it.
        return EngineGetComponent(object, componentClass);
    }
    // The fallback type plays no part in adding: an object that carries only that one is still
    // asked for the primary type. A name without a primary type adds nothing and gives an empty
    // result.
    const std::optional<ComType> type = RGUIComTable::FindKey(wanted.name).primary;
    return type ? node->entity->GetOrAddCom(*type) : nullptr;
}

FoundComponent ScriptRGUI::GetComponentInChildren(GameObject& object, ScriptClassKey wanted, bool includeInactive) {
    if (const RGUINode* node = NodeToSearch(object, wanted)) {
        const ChildComSearch search{.includeSelf = true, .includeInactive = includeInactive, .isRecursion = true};
        return SearchByKey(wanted, [&](ComType type) { return node->GetComInChildrenNodes(type, search); });
    }
    if (!wanted.objectClass) {
        return nullptr;
    }
    const ObjectClass& componentClass = *wanted.objectClass;
    // Both searches get the same includeInactive, so the filtered list covers the objects that the
    // search for one would.
    return FirstWithoutRGUIOwn(
        componentClass, [&] { return object.GetComponentInChildren(componentClass, includeInactive); },
        [&] { return object.GetComponentsInChildren(componentClass, includeInactive); });
}

FoundComponent ScriptRGUI::GetComponentInParent(GameObject& object, ScriptClassKey wanted, bool includeInactive) {
    if (const RGUINode* node = NodeToSearch(object, wanted)) {
        const ParentComSearch search{.includeSelf = true, .includeInactive = includeInactive};
        return SearchByKey(wanted, [&](ComType type) { return node->GetComInParentNodes(type, search); });
    }
    if (!wanted.objectClass) {
        return nullptr;
    }
    const ObjectClass& componentClass = *wanted.objectClass;
    return FirstWithoutRGUIOwn(
        componentClass, [&] { return object.GetComponentInParent(componentClass, includeInactive); },
        [&] { return object.GetComponentsInParent(componentClass, includeInactive); });
}

ScriptRGUI::FoundList ScriptRGUI::GetComponentsInChildren(GameObject& object, ScriptClassKey wanted,
                                                          bool includeInactive) {
    if (const RGUINode* node = NodeToSearch(object, wanted)) {
        return ToFoundList(SearchByKey(wanted, [&](ComType type) {
            // A fresh list for each type, so that IsFound judges only what this type has yielded.
            ComList coms;
            node->GetComsInChildrenNodes(
                type, coms, {.includeSelf = true, .includeInactive = includeInactive, .isRecursion = true});
            return coms;
        }));
    }
    const ObjectClass* componentClass = wanted.objectClass;
    // The class is needed twice, to search by and to decide whether the finds need filtering.
    return componentClass ? ToFoundList(WithoutRGUIOwn(object.GetComponentsInChildren(*componentClass, includeInactive),
                                                       *componentClass))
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
    const ObjectClass* componentClass = wanted.objectClass;
    return componentClass ? ToFoundList(WithoutRGUIOwn(object.GetComponentsInParent(*componentClass, includeInactive),
                                                       *componentClass))
                          : FoundList();
}

Handle<GameObject> ScriptRGUI::GameObjectInstantiate(const Handle<GameObject>& source,
                                                     const Handle<Transform>& parent) {
    // Decided by whether RGUI is open, not by whether the source has a node as in the searches.
    return RGUIEngine::IsOpen() ? RGUIGameObjects::Instantiate(source, parent) : Object::Instantiate(source, parent);
}

void ScriptRGUI::SetActive(GameObject& object, bool isActive) {
    // An object without a node is left as it is; the engine's own setter is not called in its
    // place.
    if (RGUINode* node = RGUINodeTree::GetNodeInGo(&object)) {
        node->SetGoActive(isActive);
    }
}

void ScriptRGUI::TransformSetParent(Transform& transform, const Handle<Transform>& parent, bool worldPositionStays) {
    // A missing node is only reported. The transform is still moved below.
    if (!NodeOf(transform)) {
        Log::Error("[ScriptRGUI] TransformSetParent BigBug!!, 该Node节点已经销毁: {0}", transform.GetName());
    }
    transform.SetParent(parent, worldPositionStays);
}

Handle<Transform> ScriptRGUI::TransformGetParent(Transform& transform) {
    // Follows the node tree and not the engine's hierarchy. The result is empty both for a
    // transform without a node and for a node without a parent.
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
