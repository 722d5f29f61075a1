// The searches of GameObject and Transform: for components by class, and for objects by path.

#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/scene/scene_manager.h"

namespace Vellum {
namespace {

/// Gathers the components of one class from a run of objects: all of them, or only the first.
class ComponentSearch {
public:
    // With `First` the search is over at the first match; with `All` the field `first` stays null,
    // so it runs to the end.
    enum class Extent { First, All };

    ComponentSearch(const ObjectClass& wanted, Extent extent) : wanted(wanted), extent(extent) {}

    ComponentSearch& On(const GameObject& object) {
        for (Component* component : object.GetComponentList()) {
            // Tested for each component, since a later match on the same object would otherwise
            // replace the first one.
            if (!IsOver() && component->GetClass().IsA(wanted)) {
                Keep(*component);
            }
        }
        return *this;
    }

    // Walks depth-first, parents before children. The root counts even when it is inactive itself;
    // another inactive object is passed by with everything beneath it, because `counts` also
    // decides whether the walk enters its children. That is why each object's own flag is enough
    // here.
    ComponentSearch& Below(const Transform& root, bool includeInactive) {
        for (const Transform* node = &root; node && !IsOver();) {
            const bool counts = includeInactive || node == &root || node->GetOwner().IsActiveSelf();
            if (counts) {
                On(node->GetOwner());
            }
            node = node->GetNextInTree(root, counts);
        }
        return *this;
    }

    // Climbs from the start, itself included, to the root. The start has no exemption here, and an
    // object that does not count does not end the climb: beneath an object that is switched off
    // nothing matches, but an active one further up still can.
    ComponentSearch& Above(const Transform& start, bool includeInactive) {
        for (const Transform* node = &start; node && !IsOver(); node = node->GetParent().Get()) {
            if (includeInactive || node->GetOwner().IsActiveInHierarchy()) {
                On(node->GetOwner());
            }
        }
        return *this;
    }

    Handle<Component> GetFirst() const { return first; }
    std::vector<Handle<Component>> TakeAll() { return std::move(all); }

private:
    bool IsOver() const { return first != nullptr; }

    void Keep(Component& component) {
        if (extent == Extent::First) {
            first = &component;
        } else {
            all.emplace_back(&component);
        }
    }

    const ObjectClass& wanted;
    Extent extent;
    Component* first = nullptr;
    std::vector<Handle<Component>> all;
};

using enum ComponentSearch::Extent;

constexpr char kPathSeparator = '/';

Transform* FollowFromAny(Transform* firstSibling, std::string_view path, bool activeOnly);

/// Follows a path whose first name has to be that of `node`.
Transform* Follow(Transform& node, std::string_view path, bool activeOnly) {
    const std::string_view name = path.substr(0, path.find(kPathSeparator));
    const GameObject& object = node.GetOwner();
    if (object.GetName() != name || (activeOnly && !object.IsActiveInHierarchy())) {
        return nullptr;
    }
    // For "a/b" the name is "a" and the rest starts at 2, giving "b". For a last name such as
    // "abc" the 4 is cut to 3, as `substr` throws when it starts past the end; the rest is then
    // empty and the node itself is the answer.
    const std::string_view rest = path.substr(std::min(name.size() + 1, path.size()));
    return rest.empty() ? &node : FollowFromAny(node.GetFirstChild(), rest, activeOnly);
}

// Siblings may share a name, so one that leads nowhere does not end the search.
Transform* FollowFromAny(Transform* firstSibling, std::string_view path, bool activeOnly) {
    for (Transform* node = firstSibling; node; node = node->GetNextSibling()) {
        if (Transform* found = Follow(*node, path, activeOnly)) {
            return found;
        }
    }
    return nullptr;
}

// Tries each object as the start of the path, so that "b/c" finds a "b" at any depth with a child
// "c". Children of an inactive object are not entered: they are not active in the hierarchy, so
// `Follow` would refuse them.
Transform* FollowFromAnyDepth(Transform* firstRoot, std::string_view path) {
    for (Transform* root = firstRoot; root; root = root->GetNextSibling()) {
        for (Transform* node = root; node; node = node->GetNextInTree(*root, node->GetOwner().IsActiveSelf())) {
            if (Transform* found = Follow(*node, path, true)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

Handle<Component> GameObject::GetComponent(const ObjectClass& wanted) const {
    return FindComponent(wanted);
}

Component* GameObject::FindComponent(const ObjectClass& wanted) const {
    // The most frequent search of all, so it stops at the first.
    for (size_t place = 0; place < componentClasses.size(); ++place) {
        // `componentClasses` runs parallel to `components`, so a place in one is the place in the
        // other.
        if (componentClasses[place]->IsA(wanted)) {
            return components[place];
        }
    }
    return nullptr;
}

// Compares the addresses of the classes, so a component of a derived class does not match.
Handle<Component> GameObject::GetComponentOfExactClass(const ObjectClass& wanted) const {
    const auto found = std::ranges::find(componentClasses, &wanted);
    return found == componentClasses.end() ? Handle<Component>() : components[found - componentClasses.begin()];
}

Handle<Component> GameObject::GetComponentInChildren(const ObjectClass& wanted, bool includeInactive) const {
    return ComponentSearch(wanted, First).Below(*transform, includeInactive).GetFirst();
}

Handle<Component> GameObject::GetComponentInParent(const ObjectClass& wanted, bool includeInactive) const {
    return ComponentSearch(wanted, First).Above(*transform, includeInactive).GetFirst();
}

std::vector<Handle<Component>> GameObject::GetComponents(const ObjectClass& wanted) const {
    return ComponentSearch(wanted, All).On(*this).TakeAll();
}

std::vector<Handle<Component>> GameObject::GetComponentsInChildren(const ObjectClass& wanted,
                                                                   bool includeInactive) const {
    return ComponentSearch(wanted, All).Below(*transform, includeInactive).TakeAll();
}

std::vector<Handle<Component>> GameObject::GetComponentsInParent(const ObjectClass& wanted,
                                                                 bool includeInactive) const {
    return ComponentSearch(wanted, All).Above(*transform, includeInactive).TakeAll();
}

// A leading slash ties the first name to the roots; without one the path may start at any depth.
// Only active objects are found, and the earliest scene with a match wins.
Handle<GameObject> GameObject::Find(std::string_view path) {
    for (const Handle<Scene>& scene : SceneManager::GetAllScenes()) {
        Transform* found = path.starts_with(kPathSeparator) ? FollowFromAny(scene->GetFirstRoot(), path.substr(1), true)
                                                            : FollowFromAnyDepth(scene->GetFirstRoot(), path);
        if (found) {
            return found->owner;
        }
    }
    return {};
}

// Starts at the children and, unlike `GameObject::Find`, also finds inactive objects. An empty
// path gives the transform itself.
Handle<Transform> Transform::Find(std::string_view path) {
    return path.empty() ? this : FollowFromAny(GetFirstChild(), path, false);
}

}  // namespace Vellum
