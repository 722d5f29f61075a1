#pragma once

#include <initializer_list>
#include <ranges>
#include <string>
#include <string_view>

#include "base/random.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

/// The form of GameObject::GetOrAddComponent that takes the class as a value.
class VellumObjectUtility {
public:
    static Handle<Component> GetOrAddComponent(GameObject& object, const ObjectClass& componentClass);
};

/// The game's additions to Transform.
class TransformExtensions {
public:
    /// The names from the root down, joined by "/".
    static std::string GetHierarchyName(const Transform& transform);
    static void SetRotation(Transform& transform, float x, float y, float z, float w);
};

}  // namespace Lightfoot

namespace Lightfoot::Korbelt {

/// Lookups on a component's own object.
class ComponentExtensions {
public:
    template <class T>
    static Handle<T> GetOrAddComponent(const Component& component) {
        return component.GetGameObject()->GetOrAddComponent<T>();
    }

    template <class T>
    static bool HasComponent(const Component& component) {
        return static_cast<bool>(component.GetGameObject()->GetComponent<T>());
    }

    /// Also looks at inactive ancestors.
    template <class T>
    static Handle<T> GetComponentInParentHard(const Component& component) {
        return component.GetGameObject()->GetComponentInParent<T>(true);
    }
};

/// The general library's additions to Transform. The searches find inactive objects too.
class TransformExtensions {
public:
    static void SetPosition(Transform& transform, float x, float y, float z);
    static void SetLocalPosition(Transform& transform, float x, float y, float z);
    static void SetLocalScale(Transform& transform, float x, float y, float z);

    /// Each step of the path takes the first child of that name and never tries another.
    static Handle<Transform> FindHard(Transform& transform, std::string_view path);

    /// The first in pre-order, the transform itself included, that has one of the names.
    static Handle<Transform> FindByName(Transform& transform, std::initializer_list<std::string_view> names);
};

/// The middle of a rectangle in world space.
class RectTransformExtensions {
public:
    static float GetWorldCenterX(const RectTransform& rectTransform);
    static float GetWorldCenterY(const RectTransform& rectTransform);
};

/// Additions to arrays.
class ArrayExtensions {
public:
    /// Swaps each element in turn with one drawn from the whole array.
    static void Shuffle(std::ranges::random_access_range auto& array) {
        const auto count = static_cast<int>(std::size(array));
        for (int i = 0; i < count; ++i) {
            std::swap(array[i], array[Random::Shared().Range(0, count)]);
        }
    }
};

}  // namespace Lightfoot::Korbelt
