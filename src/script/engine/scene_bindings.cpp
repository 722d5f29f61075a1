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

GameObject& OwnerOf(GameObject& object) {
    return object;
}

GameObject& OwnerOf(Component& component) {
    return *component.GetGameObject();
}

template <class Result>
using DeepSearch = Result (GameObject::*)(const ObjectClass&, bool) const;

template <class T, class Result>
auto SearchFromOwner(DeepSearch<Result> search) {
    return [search](T& self, const ObjectClass& wanted, bool includeInactive) {
        return (OwnerOf(self).*search)(wanted, includeInactive);
    };
}

/// Components answer these for their object.
template <class T>
void BindComponentSearches(ScriptRegistry& registry) {
    using One = Handle<Component>;
    using Many = std::vector<One>;
    registry.Extend<T>()
        .Method("GetComponent", [](T& self, const ObjectClass& wanted) { return OwnerOf(self).GetComponent(wanted); })
        .Method("GetComponents", [](T& self, const ObjectClass& wanted) { return OwnerOf(self).GetComponents(wanted); })
        .Method("GetComponentInChildren", SearchFromOwner<T, One>(&GameObject::GetComponentInChildren), false)
        .Method("GetComponentsInChildren", SearchFromOwner<T, Many>(&GameObject::GetComponentsInChildren), false)
        .Method("GetComponentInParent", SearchFromOwner<T, One>(&GameObject::GetComponentInParent), false)
        .Method("GetComponentsInParent", SearchFromOwner<T, Many>(&GameObject::GetComponentsInParent), false);
}

Handle<Object> Instantiate(Object& original) {
    return Object::Instantiate(Handle<Object>(&original));
}

Handle<Object> InstantiateUnder(Object& original, const Handle<Transform>& parent, bool worldPositionStays) {
    return Object::Instantiate(Handle<Object>(&original), parent, worldPositionStays);
}

Handle<Component> AddComponent(GameObject& object, const ObjectClass& componentClass) {
    return object.AddComponent(componentClass);
}

int GetLayerMask(const ScriptRest<std::string_view>& names) {
    int mask = 0;
    for (const std::string_view name : names) {
        mask |= Layers::GetMask({name});
    }
    return mask;
}

void BindObjects(ScriptRegistry& registry) {
    registry.Class<Object>("Vellum.Object")
        .Property("name", &Object::GetName, &Object::SetName)
        .Method("GetInstanceId", &Object::GetInstanceId)
        .Static("Instantiate", Instantiate)
        .Static("Instantiate", InstantiateUnder, false)
        .Static("Destroy", &Object::Destroy)
        .Static("DestroyImmediate", &Object::DestroyImmediate)
        .Static("DontDestroyOnLoad", &SceneManager::DontDestroyOnLoad);

    registry.Class<GameObject, Object>("Vellum.GameObject")
        .Static("New", [] { return GameObject::Create(); })
        .Static("New", &GameObject::Create)
        .Static("Find", &GameObject::Find)
        .Property("transform", &GameObject::GetTransform)
        .Property("scene", &GameObject::GetScene)
        .Property("tag", &GameObject::GetTag, &GameObject::SetTag)
        .Property("layer", &GameObject::GetLayer, &GameObject::SetLayer)
        .Property("activeSelf", &GameObject::IsActiveSelf)
        .Property("activeInHierarchy", &GameObject::IsActiveInHierarchy)
        .Method("SetActive", &GameObject::SetActive)
        .Method("CompareTag", &GameObject::CompareTag)
        .Method("AddComponent", AddComponent);

    registry.Class<Component, Object>("Vellum.Component")
        .Property("gameObject", &Component::GetGameObject)
        .Property("transform", &Component::GetTransform);

    registry.Class<Behaviour, Component>("Vellum.Behaviour")
        .Property("enabled", &Behaviour::IsEnabled, &Behaviour::SetEnabled)
        .Property("isActiveAndEnabled", &Behaviour::IsActiveAndEnabled);

    BindComponentSearches<GameObject>(registry);
    BindComponentSearches<Component>(registry);
}

void BindTransform(ScriptRegistry& registry) {
    registry.Class<Transform, Component>("Vellum.Transform")
        .Property("localPosition", &Transform::GetLocalPosition, &Transform::SetLocalPosition)
        .Property("localRotation", &Transform::GetLocalRotation, &Transform::SetLocalRotation)
        .Property("localEulerAngles", &Transform::GetLocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("localScale", &Transform::GetLocalScale, &Transform::SetLocalScale)
        .Property("position", &Transform::GetPosition, &Transform::SetPosition)
        .Property("rotation", &Transform::GetRotation, &Transform::SetRotation)
        .Property("eulerAngles", &Transform::GetEulerAngles, &Transform::SetEulerAngles)
        .Property("lossyScale", &Transform::GetLossyScale)
        .Property("right", &Transform::GetRight)
        .Property("up", &Transform::GetUp)
        .Property("forward", &Transform::GetForward, &Transform::SetForward)
        .Property("localToWorldMatrix", &Transform::GetLocalToWorldMatrix)
        .Property("worldToLocalMatrix", &Transform::GetWorldToLocalMatrix)
        .Property("parent", &Transform::GetParent, [](Transform& self, Transform* parent) { self.SetParent(parent); })
        .Property("root", &Transform::GetRoot)
        .Property("childCount", &Transform::GetChildCount)
        .Method("SetPositionAndRotation", &Transform::SetPositionAndRotation)
        .Method("LookAt", &Transform::LookAt, Vector3::kUp)
        .Method("TransformPoint", &Transform::TransformPoint)
        .Method("TransformVector", &Transform::TransformVector)
        .Method("TransformDirection", &Transform::TransformDirection)
        .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
        .Method("InverseTransformVector", &Transform::InverseTransformVector)
        .Method("InverseTransformDirection", &Transform::InverseTransformDirection)
        .Method("SetParent", &Transform::SetParent, true)
        .Method("IsChildOf", &Transform::IsChildOf)
        .Method("GetChild", &Transform::GetChild)
        .Method("Find", &Transform::Find)
        .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
        .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling);
}

void BindRectTransform(ScriptRegistry& registry) {
    registry.Enum<RectTransform::Axis>("Vellum.RectTransform.Axis");
    registry.Enum<RectTransform::Edge>("Vellum.RectTransform.Edge");

    registry.Class<RectTransform, Transform>("Vellum.RectTransform")
        .Property("anchorMin", &RectTransform::GetAnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::GetAnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::GetPivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::GetSizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::GetAnchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("anchoredPosition3D", &RectTransform::GetAnchoredPosition3D, &RectTransform::SetAnchoredPosition3D)
        .Property("offsetMin", &RectTransform::GetOffsetMin, &RectTransform::SetOffsetMin)
        .Property("offsetMax", &RectTransform::GetOffsetMax, &RectTransform::SetOffsetMax)
        .Property("rect", &RectTransform::GetRect)
        .Method("SetSizeWithCurrentAnchors", &RectTransform::SetSizeWithCurrentAnchors)
        .Method("SetInsetAndSizeFromParentEdge", &RectTransform::SetInsetAndSizeFromParentEdge)
        .Method("GetLocalCorners", &RectTransform::GetLocalCorners)
        .Method("GetWorldCorners", &RectTransform::GetWorldCorners);
}

void BindScenes(ScriptRegistry& registry) {
    using LoadByName = bool (*)(std::string_view, LoadSceneMode);
    using LoadByIndex = bool (*)(int, LoadSceneMode);
    registry.Enum<LoadSceneMode>("Vellum.LoadSceneMode");

    registry.Class<Scene, Object>("Vellum.Scene")
        .Property("buildIndex", &Scene::GetBuildIndex)
        .Property("rootCount", &Scene::GetRootCount)
        .Method("GetRootGameObjects", &Scene::GetRootGameObjects);

    registry.StaticClass("Vellum.SceneManager")
        .StaticProperty("sceneCount", &SceneManager::GetSceneCount)
        .StaticEvent("activeSceneChanged", &SceneManager::ActiveSceneChanged)
        .Static("LoadScene", LoadByName{&SceneManager::LoadScene}, LoadSceneMode::Single)
        .Static("LoadScene", LoadByIndex{&SceneManager::LoadScene}, LoadSceneMode::Single)
        .Static("UnloadScene", &SceneManager::UnloadScene)
        .Static("GetActiveScene", &SceneManager::GetActiveScene)
        .Static("SetActiveScene", &SceneManager::SetActiveScene)
        .Static("GetSceneAt", &SceneManager::GetSceneAt)
        .Static("GetSceneByName", &SceneManager::GetSceneByName);

    registry.StaticClass("Vellum.Layers")
        .Static("NameToLayer", &Layers::NameToLayer)
        .Static("LayerToName", &Layers::LayerToName)
        .Static("GetMask", GetLayerMask);
}

void BindTime(ScriptRegistry& registry) {
    registry.StaticClass("Vellum.Time")
        .StaticProperty("time", &Time::GetTime)
        .StaticProperty("deltaTime", &Time::GetDeltaTime)
        .StaticProperty("unscaledTime", &Time::GetUnscaledTime)
        .StaticProperty("unscaledDeltaTime", &Time::GetUnscaledDeltaTime)
        .StaticProperty("fixedDeltaTime", &Time::GetFixedDeltaTime)
        .StaticProperty("timeSinceLevelLoad", &Time::GetTimeSinceLevelLoad)
        .StaticProperty("realtimeSinceStartup", &Time::GetRealtimeSinceStartup)
        .StaticProperty("frameCount", &Time::GetFrameCount)
        .StaticProperty("timeScale", &Time::GetTimeScale, &Time::SetTimeScale);
}

}  // namespace

void BindScene(ScriptRegistry& registry) {
    BindObjects(registry);
    BindTransform(registry);
    BindRectTransform(registry);
    BindScenes(registry);
    BindTime(registry);
}

}  // namespace Lightfoot
