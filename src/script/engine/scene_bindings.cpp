/*
 * Registers the scene side of the engine with the script registry: objects, components,
 * transforms, scenes, layers and clocks. BindScene is the entry point and runs the groups so that
 * base classes come before the classes built on them. Most entries bind engine functions directly;
 * free functions and lambdas adapt those whose overloads, default arguments or parameter types do
 * not suit a direct binding. Component searches are written once as a template and added to both
 * GameObject and Component, with OwnerOf finding the object to search from.
 */
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "script/engine/bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

// The object is its own owner. This overload exists so that the search templates can call
// OwnerOf(self) without knowing whether self is an object or a component.
GameObject& OwnerOf(GameObject& object) {
    return object;
}

// Taken for Component and for classes derived from it. The component must belong to an object,
// because the result of GetGameObject is dereferenced as it comes.
GameObject& OwnerOf(Component& component) {
    return *component.GetGameObject();
}

// The shared shape of the four searches that look beyond one object: a const member function of
// GameObject taking the wanted class and the includeInactive flag. Result is the part that varies,
// a single handle or a vector of them.
template <class Result>
using DeepSearch = Result (GameObject::*)(const ObjectClass&, bool) const;

// Turns a GameObject search into a function whose first parameter is the script's self, of type T,
// so that the same engine search serves objects and components. Callers state T and Result
// explicitly; the parameter type then fixes the exact signature of the member function passed in.
template <class T, class Result>
auto SearchFromOwner(DeepSearch<Result> search) {
    // The member pointer is captured by value, since the lambda is handed to the registry and used
    // after this function has returned.
    return [search](T& self, const ObjectClass& wanted, bool includeInactive) {
        // The brackets around the member access are required: a call binds more tightly than .*,
        // so without them the expression would not compile.
        return (OwnerOf(self).*search)(wanted, includeInactive);
    };
}

/// Components answer these for their object.
template <class T>
void BindComponentSearches(ScriptRegistry& registry) {
    using One = Handle<Component>;
    using Many = std::vector<One>;
    // Extend takes no script name, so T is given its name by a Class call beforehand. GetComponent
    // and GetComponents look at one object and have no flag; the other four get false as the
    // default for includeInactive. Take an object with one collider and a switched-off child with
    // another: GetComponentsInChildren returns one collider by default and two when the flag is
    // true. Called on a component, a search starts at its object, so it can find that very
    // component.
    registry.Extend<T>()
        .Method("GetComponent", [](T& self, const ObjectClass& wanted) { return OwnerOf(self).GetComponent(wanted); })
        .Describe("the first component of the class (or a derived one) on the object, or nil.")
        .Method("GetComponents", [](T& self, const ObjectClass& wanted) { return OwnerOf(self).GetComponents(wanted); })
        .Describe("every component of the class on the object, in order.")
        .Method("GetComponentInChildren", SearchFromOwner<T, One>(&GameObject::GetComponentInChildren), false)
        .Describe(
            "the first component of the class on the object or beneath it, in pre-order; switched-off objects only "
            "when includeInactive is true; or nil.")
        .Method("GetComponentsInChildren", SearchFromOwner<T, Many>(&GameObject::GetComponentsInChildren), false)
        .Describe(
            "every component of the class on the object and beneath it, in pre-order; switched-off objects only when "
            "includeInactive is true.")
        .Method("GetComponentInParent", SearchFromOwner<T, One>(&GameObject::GetComponentInParent), false)
        .Describe(
            "the first component of the class on the object or its ancestors, nearest first; inactive objects only "
            "when includeInactive is true; or nil.")
        .Method("GetComponentsInParent", SearchFromOwner<T, Many>(&GameObject::GetComponentsInParent), false)
        .Describe(
            "every component of the class on the object and its ancestors, nearest first; inactive ones only when "
            "includeInactive is true.");
}

// The form with one argument. It wraps the reference in a handle, which is what
// Object::Instantiate takes, and leaves the choice of place to the engine.
Handle<Object> Instantiate(Object& original) {
    return Object::Instantiate(Handle<Object>(&original));
}

// The form with a parent. The flag decides whether the copy keeps its world pose: with an original
// at world x = 5 and an unrotated, unscaled parent at x = 2, true leaves the copy at world x = 5,
// which is a local x of 3.
Handle<Object> InstantiateUnder(Object& original, const Handle<Transform>& parent, bool worldPositionStays) {
    return Object::Instantiate(Handle<Object>(&original), parent, worldPositionStays);
}

// Gives scripts one fixed signature in which the class is a value chosen at run time. The result
// is a handle to the general Component type, whatever class was added.
Handle<Component> AddComponent(GameObject& object, const ObjectClass& componentClass) {
    return object.AddComponent(componentClass);
}

// Takes any number of names. An empty list gives 0, a mask that selects no layer.
int GetLayerMask(const ScriptRest<std::string_view>& names) {
    int mask = 0;
    for (const std::string_view name : names) {
        // The number of names is known only at run time, so each is passed as a list of one and
        // the results are merged. With names on layers 8 and 9 the mask becomes 256 | 512 = 768.
        // Merging with OR rather than adding keeps the result right when a name is repeated.
        mask |= Layers::GetMask({name});
    }
    return mask;
}

// Registers Object, GameObject, Component and Behaviour, each after its base, and then adds the
// shared searches.
void BindObjects(ScriptRegistry& registry) {
    // Instantiate is registered twice under one name. A call with the original alone fits the
    // first form; a call with a parent fits the second, whose trailing false is the default for
    // worldPositionStays. The description after the first form speaks for both. Destroy leaves the
    // object in place until the frame ends, so code later in the same frame can still meet it,
    // whereas DestroyImmediate does not wait.
    registry.Class<Object>("Vellum.Object")
        .Describe(
            "The base of everything the engine owns: scene objects, components and assets. A destroyed one reads as "
            "nil to scripts.")
        .Property("name", &Object::GetName, &Object::SetName)
        .Describe("the object's name.")
        .Method("GetInstanceId", &Object::GetInstanceId)
        .Describe("a number of at least 65536 that no other object of this run has.")
        .Static("Instantiate", Instantiate)
        .Describe(
            "a copy of an object, named with \"(Clone)\": a scene object with all beneath it, a component with its "
            "object; under a parent transform if given (keeping its world pose when worldPositionStays is true), else "
            "a root of the active scene.")
        .Static("Instantiate", InstantiateUnder, false)
        .Static("Destroy", &Object::Destroy)
        .Describe("destroys the object at the end of the frame; nil or a destroyed object is ignored.")
        .Static("DestroyImmediate", &Object::DestroyImmediate)
        .Describe("destroys the object at once; nil or a destroyed object is ignored.")
        .Static("DontDestroyOnLoad", &SceneManager::DontDestroyOnLoad)
        .Describe("keeps a root object across scene loads; any other object logs a warning and stays where it is.");

    // New also has two forms. A pointer to a function carries no C++ default arguments, so the
    // lambda makes the call without a name and &GameObject::Create serves the call with one. A
    // switched-on child of a switched-off parent reads true for activeSelf and false for
    // activeInHierarchy. Both are read-only properties; SetActive is the way to change the state.
    // A RectTransform added through AddComponent takes the place of the old transform, so a script
    // should read the transform property again afterwards.
    registry.Class<GameObject, Object>("Vellum.GameObject")
        .Describe("A named thing in a scene: a transform, which places it in the hierarchy, and further components.")
        .Static("New", [] { return GameObject::Create(); })
        .Describe("a new active root object in the active scene, named \"New Game Object\" or as given.")
        .Static("New", &GameObject::Create)
        .Static("Find", &GameObject::Find)
        .Describe(
            "the first active object at a path of names such as \"Hand/Sword\" (from a root with a leading slash), or "
            "nil.")
        .Property("transform", &GameObject::GetTransform)
        .Describe("the object's transform, which may be a RectTransform.")
        .Property("scene", &GameObject::GetScene)
        .Describe("the scene that holds the object, or nil for a template.")
        .Property("tag", &GameObject::GetTag, &GameObject::SetTag)
        .Describe("a free word that scripts give the object to recognise it.")
        .Property("layer", &GameObject::GetLayer, &GameObject::SetLayer)
        .Describe(
            "the layer, 0 to 31, that cameras and rays select by; any other value logs an error and changes nothing.")
        .Property("activeSelf", &GameObject::IsActiveSelf)
        .Describe("whether the object itself is switched on, whatever its parents are.")
        .Property("activeInHierarchy", &GameObject::IsActiveInHierarchy)
        .Describe("whether the object and all its parents are switched on, so that it runs and draws.")
        .Method("SetActive", &GameObject::SetActive)
        .Describe("switches the object on or off, with all beneath it.")
        .Method("CompareTag", &GameObject::CompareTag)
        .Describe("true when the object's tag is the given one.")
        .Method("AddComponent", AddComponent)
        .Describe(
            "adds a component of the class and returns it; a RectTransform replaces the plain transform; an error for "
            "a class that cannot be added.");

    // Both properties have a getter alone, so a script cannot move a component to another object
    // by assigning them.
    registry.Class<Component, Object>("Vellum.Component")
        .Describe("A part of a scene object, such as its transform, a renderer or a behaviour.")
        .Property("gameObject", &Component::GetGameObject)
        .Describe("the object that the component belongs to.")
        .Property("transform", &Component::GetTransform)
        .Describe("the transform of that object.");

    // The setter changes the component's own switch and not that of its object. With enabled true
    // on an object whose parent is switched off, isActiveAndEnabled is false. Transform derives
    // from Component directly, so this switch is not part of it.
    registry.Class<Behaviour, Component>("Vellum.Behaviour")
        .Describe("A component that can be switched on and off by itself.")
        .Property("enabled", &Behaviour::IsEnabled, &Behaviour::SetEnabled)
        .Describe("whether the component is switched on.")
        .Property("isActiveAndEnabled", &Behaviour::IsActiveAndEnabled)
        .Describe("true when the component is switched on and its object is active in the hierarchy.");

    // These come after the Class calls above, which give both types their script names. Two calls
    // are needed because GameObject and Component are separate branches under Object, and neither
    // would get the searches from the other.
    BindComponentSearches<GameObject>(registry);
    BindComponentSearches<Component>(registry);
}

// The three kinds of conversion differ in what they apply. For an unrotated object at (1, 0, 0)
// with a scale of 2, the input (1, 0, 0) becomes (3, 0, 0) with TransformPoint, which scales and
// moves; (2, 0, 0) with TransformVector, which scales without moving; and (1, 0, 0) with
// TransformDirection, which does neither. The Inverse methods go the other way.
void BindTransform(ScriptRegistry& registry) {
    // The parent setter is a lambda because SetParent has a second parameter: the call there uses
    // its C++ default, while the SetParent method below states true for scripts, as a function
    // pointer carries no defaults. The setter takes a raw pointer so that null can stand for no
    // parent. Keeping the world pose changes the local one: a child at world x = 12 put under an
    // unrotated, unscaled parent at x = 10 gets a local x of 2. Note that the default for
    // worldPositionStays is true here but false for Instantiate.
    registry.Class<Transform, Component>("Vellum.Transform")
        .Describe("An object's position, rotation and scale, and its place in the hierarchy. Rotations are in degrees.")
        .Property("localPosition", &Transform::GetLocalPosition, &Transform::SetLocalPosition)
        .Describe("the position relative to the parent.")
        .Property("localRotation", &Transform::GetLocalRotation, &Transform::SetLocalRotation)
        .Describe("the rotation relative to the parent.")
        .Property("localEulerAngles", &Transform::GetLocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Describe("the rotation relative to the parent, as angles about x, y and z in degrees.")
        .Property("localScale", &Transform::GetLocalScale, &Transform::SetLocalScale)
        .Describe("the scale relative to the parent.")
        .Property("position", &Transform::GetPosition, &Transform::SetPosition)
        .Describe("the position in the world.")
        .Property("rotation", &Transform::GetRotation, &Transform::SetRotation)
        .Describe("the rotation in the world.")
        .Property("eulerAngles", &Transform::GetEulerAngles, &Transform::SetEulerAngles)
        .Describe("the rotation in the world, as angles about x, y and z in degrees.")
        .Property("lossyScale", &Transform::GetLossyScale)
        .Describe(
            "the scale in the world along the object's own axes; only near the truth under a rotated, unevenly scaled "
            "parent.")
        .Property("right", &Transform::GetRight)
        .Describe("the object's own x axis in the world, of length 1.")
        .Property("up", &Transform::GetUp)
        .Describe("the object's own y axis in the world, of length 1.")
        .Property("forward", &Transform::GetForward, &Transform::SetForward)
        .Describe("the object's own z axis in the world, of length 1; setting it turns the object to face that way.")
        .Property("localToWorldMatrix", &Transform::GetLocalToWorldMatrix)
        .Describe("the matrix from the object's space to the world.")
        .Property("worldToLocalMatrix", &Transform::GetWorldToLocalMatrix)
        .Describe("the matrix from the world to the object's space; an axis of zero scale maps to zero.")
        .Property("parent", &Transform::GetParent, [](Transform& self, Transform* parent) { self.SetParent(parent); })
        .Describe(
            "the parent transform, or nil for a root; setting it keeps the world pose, and nil makes the object a "
            "root.")
        .Property("root", &Transform::GetRoot)
        .Describe("the topmost transform above this one, or itself.")
        .Property("childCount", &Transform::GetChildCount)
        .Describe("the number of direct children.")
        .Method("SetPositionAndRotation", &Transform::SetPositionAndRotation)
        .Describe("sets the world position and rotation at once.")
        .Method("LookAt", &Transform::LookAt, Vector3::kUp)
        .Describe(
            "turns the object so that its forward axis points at a world point, with up (default world up) as near as "
            "possible to up.")
        .Method("TransformPoint", &Transform::TransformPoint)
        .Describe("a point in the object's space, moved, turned and scaled into the world.")
        .Method("TransformVector", &Transform::TransformVector)
        .Describe("a vector in the object's space, turned and scaled into the world.")
        .Method("TransformDirection", &Transform::TransformDirection)
        .Describe("a direction in the object's space, only turned into the world.")
        .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
        .Describe("a world point in the object's space.")
        .Method("InverseTransformVector", &Transform::InverseTransformVector)
        .Describe("a world vector in the object's space, turned and scaled.")
        .Method("InverseTransformDirection", &Transform::InverseTransformDirection)
        .Describe("a world direction in the object's space, only turned.")
        .Method("SetParent", &Transform::SetParent, true)
        .Describe(
            "makes this the last child of a parent, or with nil a root of its scene; keeps the world pose unless "
            "worldPositionStays is false. A move beneath itself logs an error and changes nothing.")
        .Method("IsChildOf", &Transform::IsChildOf)
        .Describe("true when the given transform is this one or one of its ancestors.")
        .Method("GetChild", &Transform::GetChild)
        .Describe("the direct child at an index from 0; an error for an index out of range.")
        .Method("Find", &Transform::Find)
        .Describe("the descendant, active or not, at a path of names such as \"Arm/Hand\", or nil.")
        .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
        .Describe("the place among its parent's children, from 0.")
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
        .Describe("moves it to a place among its siblings; an index out of range means the last place.")
        .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
        .Describe("moves it before its siblings, so that interface draws it first (beneath them).")
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
        .Describe("moves it after its siblings, so that interface draws it last (on top).");
}

void BindRectTransform(ScriptRegistry& registry) {
    // Axis is for SetSizeWithCurrentAnchors and Edge for SetInsetAndSizeFromParentEdge; the dotted
    // script names place both enums under their class.
    registry.Enum<RectTransform::Axis>("Vellum.RectTransform.Axis")
        .Describe("The direction of a size: Horizontal or Vertical.");
    registry.Enum<RectTransform::Edge>("Vellum.RectTransform.Edge")
        .Describe("A side of the parent's rectangle: Left, Right, Top or Bottom.");

    // Several properties describe the same rectangle, so setting one can change what others read.
    // In a parent of 200 by 100 with anchors (0, 0) and (1, 1), a sizeDelta of (-20, -10) gives a
    // size of 180 by 90. With the pivot at (0.5, 0.5) and an anchoredPosition of (0, 0), offsetMin
    // is then (10, 5), offsetMax is (-10, -5), and rect runs from (-90, -45) to (90, 45). With
    // fixed anchors that are apart, the size also follows the parent's, which sizeDelta does not
    // show.
    registry.Class<RectTransform, Transform>("Vellum.RectTransform")
        .Describe(
            "A transform with a rectangle anchored in its parent's rectangle, for interface. Sizes are in canvas "
            "pixels.")
        .Property("anchorMin", &RectTransform::GetAnchorMin, &RectTransform::SetAnchorMin)
        .Describe("the lower left anchor, as fractions 0 to 1 of the parent's rectangle.")
        .Property("anchorMax", &RectTransform::GetAnchorMax, &RectTransform::SetAnchorMax)
        .Describe("the upper right anchor, as fractions 0 to 1 of the parent's rectangle.")
        .Property("pivot", &RectTransform::GetPivot, &RectTransform::SetPivot)
        .Describe(
            "the point of its own rectangle, as fractions 0 to 1, at which the transform's origin lies and about which "
            "it turns.")
        .Property("sizeDelta", &RectTransform::GetSizeDelta, &RectTransform::SetSizeDelta)
        .Describe(
            "by how much the rectangle is larger than the box between its anchors; its size when the anchors meet.")
        .Property("anchoredPosition", &RectTransform::GetAnchoredPosition, &RectTransform::SetAnchoredPosition)
        .Describe("the pivot's position, measured from the like point of the box between the anchors.")
        .Property("anchoredPosition3D", &RectTransform::GetAnchoredPosition3D, &RectTransform::SetAnchoredPosition3D)
        .Describe("the anchored position with the local z.")
        .Property("offsetMin", &RectTransform::GetOffsetMin, &RectTransform::SetOffsetMin)
        .Describe("the lower left corner, measured from the lower left anchor.")
        .Property("offsetMax", &RectTransform::GetOffsetMax, &RectTransform::SetOffsetMax)
        .Describe("the upper right corner, measured from the upper right anchor.")
        .Property("rect", &RectTransform::GetRect)
        .Describe("the rectangle in the transform's own space, the pivot at the origin.")
        .Method("SetSizeWithCurrentAnchors", &RectTransform::SetSizeWithCurrentAnchors)
        .Describe("gives the rectangle a width or a height along an axis, keeping the anchors and the pivot in place.")
        .Method("SetInsetAndSizeFromParentEdge", &RectTransform::SetInsetAndSizeFromParentEdge)
        .Describe("anchors the rectangle to an edge of the parent, at an inset from it and with a length along it.")
        .Method("GetLocalCorners", &RectTransform::GetLocalCorners)
        .Describe("the four corners in the transform's own space: bottom left, top left, top right, bottom right.")
        .Method("GetWorldCorners", &RectTransform::GetWorldCorners)
        .Describe("the four corners in the world, in the same order.");
}

// The two aliases spell out the signatures of the LoadScene overloads, by name and by number, so
// that each can be picked out when it is bound below.
void BindScenes(ScriptRegistry& registry) {
    using LoadByName = bool (*)(std::string_view, LoadSceneMode);
    using LoadByIndex = bool (*)(int, LoadSceneMode);
    registry.Enum<LoadSceneMode>("Vellum.LoadSceneMode")
        .Describe("Single replaces all loaded scenes; Additive loads beside them.");

    // A scene made at run time reports a buildIndex of -1 and so has no package number to load it
    // by. As a scene is an Object, a handle kept after unloading reads as nil in scripts.
    registry.Class<Scene, Object>("Vellum.Scene")
        .Describe("A list of root objects loaded and unloaded together. Its handles die when it is unloaded.")
        .Property("buildIndex", &Scene::GetBuildIndex)
        .Describe("the scene's number in the package, or -1 for one made at run time.")
        .Property("rootCount", &Scene::GetRootCount)
        .Describe("the number of root objects.")
        .Method("GetRootGameObjects", &Scene::GetRootGameObjects)
        .Describe("the root objects, in order.");

    // The braces around &SceneManager::LoadScene choose one overload; the bare name would be
    // ambiguous to the registry's template. Both forms share one script name and differ in their
    // first argument, text or a number, with Single used when the mode is left out. With scene A
    // loaded first and B added beside it, sceneCount is 2, GetSceneAt(0) is A and GetSceneAt(1) is
    // B. Handlers of activeSceneChanged must allow for a former scene that reads as nil.
    registry.StaticClass("Vellum.SceneManager")
        .Describe("Loads, unloads and lists the scenes.")
        .StaticProperty("sceneCount", &SceneManager::GetSceneCount)
        .Describe("the number of loaded scenes, without the one of kept objects.")
        .StaticEvent("activeSceneChanged", &SceneManager::ActiveSceneChanged)
        .Describe("raised with the former active scene, which may be destroyed, and the new one.")
        .Static("LoadScene", LoadByName{&SceneManager::LoadScene}, LoadSceneMode::Single)
        .Describe(
            "loads a scene by name or build index, Single (the default) or Additive; false, with a logged error, for "
            "an unknown scene.")
        .Static("LoadScene", LoadByIndex{&SceneManager::LoadScene}, LoadSceneMode::Single)
        .Static("UnloadScene", &SceneManager::UnloadScene)
        .Describe("unloads a scene; the only loaded scene is not unloaded, which logs an error.")
        .Static("GetActiveScene", &SceneManager::GetActiveScene)
        .Describe("the scene that new root objects go to.")
        .Static("SetActiveScene", &SceneManager::SetActiveScene)
        .Describe("makes a loaded scene the active one.")
        .Static("GetSceneAt", &SceneManager::GetSceneAt)
        .Describe("the loaded scene at an index from 0, oldest first; an error for an index out of range.")
        .Static("GetSceneByName", &SceneManager::GetSceneByName)
        .Describe("the loaded scene of that name, or nil.");

    // A layer number and a mask are not interchangeable. NameToLayer gives a number such as 5,
    // whose mask is 32; used as a mask, 5 would select layers 0 and 2 instead. GetMask is bound to
    // the free function above, which accepts any number of names from a script.
    registry.StaticClass("Vellum.Layers")
        .Describe("The table of layer names.")
        .Static("NameToLayer", &Layers::NameToLayer)
        .Describe("the layer of a name, or -1 for a name that has none.")
        .Static("LayerToName", &Layers::LayerToName)
        .Describe("the name of a layer, or the empty string for a layer without one.")
        .Static("GetMask", GetLayerMask)
        .Describe("the bit mask of the layers of the given names; unknown names add nothing.");
}

void BindTime(ScriptRegistry& registry) {
    // The timeScale property is the one clock value that scripts can set. At a scale of 0.5, a
    // frame of 0.02 seconds has a deltaTime of 0.01 and an unscaledDeltaTime of 0.02; at 0, scaled
    // time stops while unscaled time runs on. A new scale does not alter the deltaTime of the
    // current frame. Code that runs inside a physics step can read time and deltaTime as usual,
    // since they then give the fixed values. To measure work within one frame,
    // realtimeSinceStartup is the clock to use, because the others stand still.
    registry.StaticClass("Vellum.Time")
        .Describe("The engine's clocks, in seconds. All but the real time stand still during a frame.")
        .StaticProperty("time", &Time::GetTime)
        .Describe("the scaled time since the start, in seconds; inside a physics step, the fixed time.")
        .StaticProperty("deltaTime", &Time::GetDeltaTime)
        .Describe(
            "the scaled length of the last frame in seconds, at most a third of a second; inside a physics step, the "
            "fixed step.")
        .StaticProperty("unscaledTime", &Time::GetUnscaledTime)
        .Describe("the time since the start in seconds, unaffected by timeScale.")
        .StaticProperty("unscaledDeltaTime", &Time::GetUnscaledDeltaTime)
        .Describe("the length of the last frame in seconds, unaffected by timeScale.")
        .StaticProperty("fixedDeltaTime", &Time::GetFixedDeltaTime)
        .Describe("the length of a physics step, in seconds.")
        .StaticProperty("timeSinceLevelLoad", &Time::GetTimeSinceLevelLoad)
        .Describe("the scaled time since the last scene load, in seconds.")
        .StaticProperty("realtimeSinceStartup", &Time::GetRealtimeSinceStartup)
        .Describe("the real time since the start in seconds, which moves on during a frame too.")
        .StaticProperty("frameCount", &Time::GetFrameCount)
        .Describe("the number of frames begun; 0 before the first.")
        .StaticProperty("timeScale", &Time::GetTimeScale, &Time::SetTimeScale)
        .Describe(
            "how fast scaled time runs, 1 by default; takes effect in the next frame; a value outside 0 to 100 logs an "
            "error and changes nothing.");
}

}  // namespace

// BindObjects runs first because it registers Object and Component, the bases of Scene and
// Transform. BindTransform precedes BindRectTransform for the same reason. BindTime names no base
// class and does not depend on the others.
void BindScene(ScriptRegistry& registry) {
    BindObjects(registry);
    BindTransform(registry);
    BindRectTransform(registry);
    BindScenes(registry);
    BindTime(registry);
}

}  // namespace Lightfoot
