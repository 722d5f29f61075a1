/*
 * Gives scripts versions of some engine members that go through RGUI while it is open and through
 * the engine otherwise. The functions ask RGUIEngine::IsOpen when they are called, not when they
 * are bound, so one binding serves both modes. Component searches go to ScriptRGUI in either mode,
 * and the canvas setters look for a node instead. Register declares the early classes; Bind
 * installs the replacements and then fills in tables for RGUI keys without a class.
 */
#include "app/script_re_register.h"

#include <algorithm>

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

// Together with the overload for components, this lets one template serve both kinds of receiver;
// the type of the receiver picks the overload.
GameObject& OwnerOf(GameObject& object) {
    return object;
}

GameObject& OwnerOf(Component& component) {
    // The component must be attached to an object, since the handle is dereferenced as it is.
    return *component.GetGameObject();
}

// Turns a search that starts at a GameObject into a method of T. Only T is named by the caller;
// the result and parameters are deduced from the function pointer, so the script sees the search's
// own signature. OnOwner<Component>(ScriptRGUI::GetComponent), for example, takes a component and
// searches the object that it sits on.
template <class T, class Result, class... Parameters>
auto OnOwner(Result (*search)(GameObject&, Parameters...)) {
    return [search](T& self, Parameters... arguments) { return search(OwnerOf(self), arguments...); };
}

// Instantiated for GameObject and for Component, so that both offer the same six searches. The
// false after a function is the default of includeInactive, used when a script leaves the argument
// out.
template <class T>
void BindSearches(ScriptRegistry& registry) {
    registry.Extend<T>()
        .Method("GetComponent", OnOwner<T>(ScriptRGUI::GetComponent))
        .Describe(
            "the first component of the class (or a derived one) on the object, an RGUI component for a class that "
            "names one, or nil.")
        .Method("GetOrAddComponent", OnOwner<T>(ScriptRGUI::GetOrAddComponent))
        .Describe(
            "the first component of the class (or a derived one) on the object, added when there is none; RGUI "
            "objects get the RGUI component.")
        .Method("GetComponentInChildren", OnOwner<T>(ScriptRGUI::GetComponentInChildren), false)
        .Describe(
            "the first component of the class on the object or beneath it, RGUI ones included; switched-off objects "
            "only when includeInactive is true; or nil.")
        .Method("GetComponentsInChildren", OnOwner<T>(ScriptRGUI::GetComponentsInChildren), false)
        .Describe(
            "every component of the class on the object and beneath it, RGUI ones included; switched-off objects only "
            "when includeInactive is true.")
        .Method("GetComponentInParent", OnOwner<T>(ScriptRGUI::GetComponentInParent), false)
        .Describe(
            "the first component of the class on the object or its ancestors, RGUI ones included; inactive objects "
            "only when includeInactive is true; or nil.")
        .Method("GetComponentsInParent", OnOwner<T>(ScriptRGUI::GetComponentsInParent), false)
        .Describe(
            "every component of the class on the object and its ancestors, RGUI ones included; inactive ones only "
            "when includeInactive is true.");
}

void Destroy(Object& object) {
    // Only a whole GameObject has a node to go through. A single component or an asset goes to the
    // engine even while RGUI is open.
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
    // All keys are checked before anything is made, so a wrong class raises its error without
    // leaving a half-built object in the scene.
    for (const ScriptClassKey& key : keys) {
        if (!key.objectClass) {
            throw ScriptException(Format("{0} is not an engine component", key.name));
        }
        classes.push_back(key.objectClass);
    }
    // RGUI gets the whole class list as it creates the node, whereas the engine's object is made
    // first and given its components one at a time, in the order of the arguments.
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
    // A null objectClass marks a class that the engine does not know, so it has to take this path
    // even with RGUI off; the dereference below relies on that. This path also returns a component
    // that is already there: with RGUI on, two calls for one class give the same component.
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
    // Example with RGUI off: if an object has two children named Arm and only the second has a
    // Hand, "Arm/Hand" gives nil, because the search stays with the first Arm.
    return RGUIEngine::IsOpen() ? ScriptRGUI::TransformFind(transform, path)
                                : EngineTransforms::FindHard(transform, path);
}

Handle<Transform> FindByName(Transform& transform, std::string_view name, OptionalName second, OptionalName third) {
    if (!RGUIEngine::IsOpen()) {
        // The search takes three names, so a missing one repeats the first, which matches nothing
        // new. "Head" alone becomes Head, Head, Head; "Head", nil, "Neck" becomes Head, Head,
        // Neck.
        return EngineTransforms::FindByName(transform, {name, second.value_or(name), third.value_or(name)});
    }
    // The RGUI search has room for one name. Further names raise an error rather than being
    // dropped, which would look to the script like an object that does not exist.
    if (second || third) {
        throw ScriptException("invalid arguments: with RGUI on it takes one name");
    }
    return ScriptRGUI::TransformFindByName(transform, name);
}

void ForceRebuildLayoutImmediate(const Handle<RectTransform>& rect) {
    // Nil needs its own test only on the RGUI path, where the rectangle is dereferenced to reach
    // its object.
    if (!RGUIEngine::IsOpen()) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    } else if (rect) {
        RGUINodeTree::ForceRebuildLayoutImmediate(rect->GetGameObject());
    }
}

/// Sorting is set through the wrapper where there is one, which would otherwise undo the change.
RGUICanvas* WrapperOf(const Canvas& canvas) {
    const RGUINode* node = RGUINodeTree::GetNodeInGo(canvas.GetGameObject());
    // GetOrAddCom creates the wrapper when the node lacks one, so setting a sorting value can add
    // an RGUI canvas to the node. Null is the answer for an object without a node, and callers
    // then set the engine's canvas directly.
    return node ? ComAs<RGUICanvas>(node->entity->GetOrAddCom(ComType::Canvas)) : nullptr;
}

void SetOverrideSorting(Canvas& canvas, bool value) {
    // The node decides here, not IsOpen: a canvas without one is set directly even while RGUI is
    // open.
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
    // New is registered twice, as two overloads: one without arguments, and one with a name and
    // any number of classes.
    registry.Extend<GameObject>()
        .Static("New", NewUnnamedObject)
        .Describe(
            "a new root object with a name and the engine components of the given classes, made as an RGUI node when "
            "RGUI is on; without a name it is \"New Game Object\", or empty with RGUI on. An error for a class that is "
            "no engine component.")
        .Static("New", NewObject)
        .Method("AddComponent", AddComponent)
        .Describe(
            "adds a component of the class and returns it; an RGUI object, or a class that only RGUI has, gets the "
            "RGUI component, and one that it has already.")
        .Method("SetActive", SetActive)
        .Describe(
            "switches the object on or off, with all beneath it; with RGUI on it goes through the object's RGUI node, "
            "and an object without one stays as it is.");
    // Assigning to parent passes true for worldPositionStays, the same value that SetParent has as
    // its default, so both ways of moving a transform agree.
    registry.Extend<Transform>()
        .Property("parent", GetParent, [](Transform& self, Transform* parent) { SetParent(self, parent, true); })
        .Describe(
            "the parent transform, or nil for a root; setting it keeps the world pose, and goes through the RGUI nodes "
            "when RGUI is on.")
        .Method("SetParent", SetParent, true)
        .Describe(
            "makes this the last child of a parent, or with nil a root; keeps the world pose unless worldPositionStays "
            "is false. With RGUI on the nodes move too.")
        .Method("Find", Find)
        .Describe(
            "the descendant at a path of names such as \"Arm/Hand\", active or not, or nil; with RGUI on it looks "
            "among the RGUI nodes, and finds nothing beneath an object without one.")
        .Method("FindHard", FindHard)
        .Describe(
            "the descendant at a path of names, active or not, or nil; each step takes the first child of that name "
            "and never tries another. With RGUI on it is Find.")
        .Method("FindByName", FindByName)
        .Describe(
            "the first transform in pre-order, this one included, with one of up to three names, active or not; or "
            "nil. With RGUI on it takes one name.");
    // The getters read the engine's canvas and only the setters look for the wrapper, so reading a
    // value never adds an RGUI canvas to a node.
    registry.Extend<Canvas>()
        .Property("overrideSorting", &Canvas::IsOverrideSorting, SetOverrideSorting)
        .Describe(
            "whether a nested canvas is sorted by its own order rather than that of the canvas above; set through the "
            "RGUI canvas where there is one.")
        .Property("sortingOrder", &Canvas::GetSortingOrder, SetSortingOrder)
        .Describe("the order among canvases, lowest drawn first; set through the RGUI canvas where there is one.");
    registry.StaticClass("Vellum.LayoutRebuilder")
        .Describe("Lays interface out on demand.")
        .Static("ForceRebuildLayoutImmediate", ForceRebuildLayoutImmediate)
        .Describe(
            "lays out the rectangle and what lies beneath it now, rather than before the frame is drawn; nil is "
            "ignored.");
}

}  // namespace

// The sample functions keep their signatures, a name to begin and nothing to end, so scripts can
// leave their profiling calls in place at no more than the cost of the call.
void ScriptReRegister::Register(ScriptRegistry& registry) {
    registry.Class<ScriptProfile>("ScriptProfile")
        .Describe("Hooks that scripts call around their own work for profiling; this build does not measure it.")
        .Constructor<>()
        .Describe("a new, idle profile.")
        .Static("AddProfileBeginSample", [](std::string_view) {})
        .Describe("marks the start of a named sample; does nothing in this build.")
        .Static("AddProfileEndSample", [] {})
        .Describe("marks the end of the last sample; does nothing in this build.");
    BindNameLookup(registry);
}

// The destroy function keeps a reference to the state in which it is installed, so the state must
// stay at its address for as long as scripts can call it.
void ScriptReRegister::Bind(ScriptState& state) {
    // To the scripts the object is dead at once, although the engine keeps it until the frame ends.
    const auto destroy = [&state](const Handle<Object>& object) {
        if (object) {
            // Forgetting comes first, so that script code set off by the destruction already sees
            // nil instead of an object that is being taken down.
            state.Forget(*object);
            Destroy(*object);
        }
    };
    state.Bind([&](ScriptRegistry& registry) {
        registry.Extend<Object>()
            .Static("Destroy", destroy)
            .Describe(
                "destroys the object at the end of the frame, and for scripts at once: it reads as nil from now on. An "
                "object with an RGUI node is destroyed through the node; nil or a destroyed object is ignored.")
            .Property("name", &ObjectNames::GetObjectName, &ObjectNames::SetObjectName)
            .Describe("the object's name.");
        // Runs in the same binding pass as the members of Object, and before the loop below, so
        // that classes declared here count as present when the keys are checked.
        BindSceneObjects(registry);
        // A key that has no class of its own gets an empty table.
        for (const std::string_view name : RGUIComTable::GetKeyNames()) {
            const std::deque<ScriptClass>& classes = registry.GetClasses();
            // Names must match exactly. A key whose class is already bound keeps that class, which
            // is why this loop has to come after the other bindings: run earlier, it would declare
            // an empty table for a class still to come.
            if (std::ranges::find(classes, name, &ScriptClass::name) == classes.end()) {
                registry.StaticClass(name).Describe(
                    "Names an RGUI component that has no class of its own, for GetComponent and its kin to find on a "
                    "node.");
            }
        }
    });
}

}  // namespace Lightfoot
