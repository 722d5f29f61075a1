/*
 * Keeps a scene's root objects through the sibling links of their transforms, takes in roots from
 * elsewhere, and destroys them one by one before the scene itself retires.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "base/errors.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_store.h"

namespace Vellum {

Scene::Scene(std::string_view name, int index) : buildIndex(index) {
    SetName(name);
}

std::vector<Handle<GameObject>> Scene::GetRootGameObjects() const {
    std::vector<Handle<GameObject>> objects;
    objects.reserve(roots.GetCount());
    for (Transform* root = roots.GetFirst(); root; root = root->GetNextSibling()) {
        objects.emplace_back(&root->GetOwner());
    }
    return objects;
}

void Scene::Adopt(std::span<const Handle<GameObject>> objects) {
    const auto isRoot = [](const Handle<GameObject>& object) { return !object->transform->parent; };
    // All are checked before the first is moved, so a refusal leaves each object where it was.
    Require(std::ranges::all_of(objects, isRoot), "Only a root object can be moved to another scene");

    GameObject::Behaviours affected;
    for (const Handle<GameObject>& object : objects) {
        object->transform->Unlink();
        object->transform->Link(nullptr, this);
        object->RefreshFlags(affected);
    }
    GameObject::Reconcile(affected);
}

void Scene::DestroyNow() {
    // Marks the scene first, so that FindAll passes it over while callbacks run.
    dying = true;
    // Destroy callbacks may add roots as well as remove them.
    while (Transform* root = roots.GetFirst()) {
        root->GetOwner().DestroyNow();
    }
    ObjectStore::Retire(*this);
}

}  // namespace Vellum
