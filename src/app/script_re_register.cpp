#include "app/script_re_register.h"

#include "client/korbelt/bindings.h"
#include "client/render/frame/object_names.h"
#include "client/rgui/core/components/rgui_com_table.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/rgui/core/scripts/script_rgui.h"
#include "client/rgui/graphics/canvas/rgui_canvas.h"
#include "client/shell/objects/object_extensions.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "script/script_registry.h"
#include "script/script_state.h"

namespace Lightfoot {
namespace {

using EngineTransforms = Korbelt::TransformExtensions;
using OptionalName = std::optional<std::string_view>;

/// Hooks that scripts call around their own work. This build does not measure it.
struct ScriptProfile {};

GameObject& OwnerOf(GameObject& object) {
    return object;
}

GameObject& OwnerOf(Component& component) {
    return *component.GetGameObject();
}

template <class T, class Result, class... Parameters>
auto OnOwner(Result (*search)(GameObject&, Parameters...)) {
    return [search](T& self, Parameters... arguments) { return search(OwnerOf(self), arguments...); };
}

template <class T>
void BindSearches(ScriptRegistry& registry) {
    registry.Extend<T>()
        .Method("GetComponent", OnOwner<T>(ScriptRGUI::GetComponent))
        .Method("GetOrAddComponent", OnOwner<T>(ScriptRGUI::GetOrAddComponent))
        .Method("GetComponentInChildren", OnOwner<T>(ScriptRGUI::GetComponentInChildren), false)
        .Method("GetComponentsInChildren", OnOwner<T>(ScriptRGUI::GetComponentsInChildren), false)
        .Method("GetComponentInParent", OnOwner<T>(ScriptRGUI::GetComponentInParent), false)
        .Method("GetComponentsInParent", OnOwner<T>(ScriptRGUI::GetComponentsInParent), false);
}

void Destroy(Object& object) {
    if (GameObject* sceneObject = object.As<GameObject>(); sceneObject && RGUIEngine::IsOpen()) {
        RGUIGameObjects::Destroy(sceneObject);
    } else {
        Object::Destroy(&object);
    }
}

Handle<GameObject> NewUnnamedObject() {
    return RGUIEngine::IsOpen() ? RGUIGameObjects::CreateTransformNode("")->GetGameObject() : GameObject::Create();
}

Handle<GameObject> NewObject(std::string_view name, const ScriptRest<ScriptClassKey>& keys) {
    std::vector<const ObjectClass*> classes;
    for (const ScriptClassKey& key : keys) {
        if (!key.objectClass) {
            throw ScriptException(Format("{0} is not an engine component", key.name));
        }
        classes.push_back(key.objectClass);
    }
    if (RGUIEngine::IsOpen()) {
        return RGUIGameObjects::CreateEmptyNode(name, classes)->GetGameObject();
    }
    const Handle<GameObject> object = GameObject::Create(name);
    for (const ObjectClass* componentClass : classes) {
        object->AddComponent(*componentClass);
    }
    return object;
}

FoundComponent AddComponent(GameObject& object, ScriptClassKey wanted) {
    if (RGUIEngine::IsOpen() || !wanted.objectClass) {
        return ScriptRGUI::GetOrAddComponent(object, wanted);
    }
    return object.AddComponent(*wanted.objectClass);
}

void SetActive(GameObject& object, bool isActive) {
    if (RGUIEngine::IsOpen()) {
        ScriptRGUI::SetActive(object, isActive);
    } else {
        object.SetActive(isActive);
    }
}

void SetParent(Transform& transform, const Handle<Transform>& parent, bool worldPositionStays) {
    if (RGUIEngine::IsOpen()) {
        ScriptRGUI::TransformSetParent(transform, parent, worldPositionStays);
    } else {
        transform.SetParent(parent, worldPositionStays);
    }
}

Handle<Transform> GetParent(Transform& transform) {
    return RGUIEngine::IsOpen() ? ScriptRGUI::TransformGetParent(transform) : transform.GetParent();
}

Handle<Transform> Find(Transform& transform, std::string_view path) {
    return RGUIEngine::IsOpen() ? ScriptRGUI::TransformFind(transform, path) : transform.Find(path);
}

Handle<Transform> FindHard(Transform& transform, std::string_view path) {
    return RGUIEngine::IsOpen() ? ScriptRGUI::TransformFind(transform, path)
                                : EngineTransforms::FindHard(transform, path);
}

Handle<Transform> FindByName(Transform& transform, std::string_view name, OptionalName second, OptionalName third) {
    if (!RGUIEngine::IsOpen()) {
        return EngineTransforms::FindByName(transform, {name, second.value_or(name), third.value_or(name)});
    }
    if (second || third) {
        throw ScriptException("invalid arguments: with RGUI on it takes one name");
    }
    return ScriptRGUI::TransformFindByName(transform, name);
}

void ForceRebuildLayoutImmediate(const Handle<RectTransform>& rect) {
    if (!RGUIEngine::IsOpen()) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    } else if (rect) {
        RGUINodeTree::ForceRebuildLayoutImmediate(rect->GetGameObject());
    }
}

/// Sorting is set through the wrapper where there is one, which would otherwise undo the change.
RGUICanvas* WrapperOf(const Canvas& canvas) {
    const RGUINode* node = RGUINodeTree::GetNodeInGo(canvas.GetGameObject());
    return node ? ComAs<RGUICanvas>(node->entity->GetOrAddCom(ComType::Canvas)) : nullptr;
}

void SetOverrideSorting(Canvas& canvas, bool value) {
    RGUICanvas* wrapper = WrapperOf(canvas);
    wrapper ? wrapper->SetOverrideSorting(value) : canvas.SetOverrideSorting(value);
}

void SetSortingOrder(Canvas& canvas, int order) {
    RGUICanvas* wrapper = WrapperOf(canvas);
    wrapper ? wrapper->SetSortingOrder(order) : canvas.SetSortingOrder(order);
}

void BindSceneObjects(ScriptRegistry& registry) {
    BindSearches<GameObject>(registry);
    BindSearches<Component>(registry);
    registry.Extend<GameObject>()
        .Static("New", NewUnnamedObject)
        .Static("New", NewObject)
        .Method("AddComponent", AddComponent)
        .Method("SetActive", SetActive);
    registry.Extend<Transform>()
        .Property("parent", GetParent, [](Transform& self, Transform* parent) { SetParent(self, parent, true); })
        .Method("SetParent", SetParent, true)
        .Method("Find", Find)
        .Method("FindHard", FindHard)
        .Method("FindByName", FindByName);
    registry.Extend<Canvas>()
        .Property("overrideSorting", &Canvas::IsOverrideSorting, SetOverrideSorting)
        .Property("sortingOrder", &Canvas::GetSortingOrder, SetSortingOrder);
    registry.StaticClass("Vellum.LayoutRebuilder").Static("ForceRebuildLayoutImmediate", ForceRebuildLayoutImmediate);
}

}  // namespace

void ScriptReRegister::Register(ScriptRegistry& registry) {
    registry.Class<ScriptProfile>("ScriptProfile")
        .Constructor<>()
        .Static("AddProfileBeginSample", [](std::string_view) {})
        .Static("AddProfileEndSample", [] {});
    BindNameLookup(registry);
}

void ScriptReRegister::Bind(ScriptState& state) {
    // To the scripts the object is dead at once, although the engine keeps it until the frame ends.
    const auto destroy = [&state](const Handle<Object>& object) {
        if (object) {
            state.Forget(*object);
            Destroy(*object);
        }
    };
    state.Bind([&](ScriptRegistry& registry) {
        registry.Extend<Object>()
            .Static("Destroy", destroy)
            .Property("name", &ObjectNames::GetObjectName, &ObjectNames::SetObjectName);
        BindSceneObjects(registry);
        // A key that has no class of its own gets an empty table.
        for (const std::string_view name : RGUIComTable::GetKeyNames()) {
            registry.StaticClass(name);
        }
    });
}

}  // namespace Lightfoot
