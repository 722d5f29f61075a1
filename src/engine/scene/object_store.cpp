/*
 * Links objects into a list by age and ends the lives of scene objects and components in two
 * steps. DestroyPending destroys what was queued, and Retire puts an object out of reach of its
 * handles but leaves its memory alone. FreeRetired deletes it later, when no call can still be
 * running on it. DestroyAll repeats these steps until the list is empty.
 */
#include "engine/scene/object_store.h"

#include <utility>

#include "engine/scene/change_stamps.h"
#include "engine/scene/component.h"

namespace Vellum {
namespace {

Object* oldest = nullptr;
Object* newest = nullptr;
std::vector<Handle<Object>> pending;
std::vector<Object*> retired;

}  // namespace

void ObjectStore::Add(Object& object) {
    object.older = newest;
    (newest ? newest->newer : oldest) = &object;
    newest = &object;
}

void ObjectStore::Remove(Object& object) {
    (object.older ? object.older->newer : oldest) = object.newer;
    (object.newer ? object.newer->older : newest) = object.older;
}

std::vector<Handle<Object>> ObjectStore::FindAll(const ObjectClass& objectClass) {
    std::vector<Handle<Object>> found;
    for (Object* object = oldest; object; object = object->newer) {
        if (!object->dying && object->GetClass().IsA(objectClass)) {
            found.emplace_back(object);
        }
    }
    return found;
}

void ObjectStore::Queue(const Handle<Object>& object) {
    pending.push_back(object);
}

void ObjectStore::DestroyPending() {
    while (!pending.empty()) {
        // The queue is emptied before the walk, because a callback that queues another object
        // would otherwise grow the vector being iterated; the outer loop picks up such additions.
        for (const Handle<Object>& object : std::exchange(pending, {})) {
            Object::DestroyImmediate(object);
        }
    }
}

void ObjectStore::Retire(Object& object) {
    if (Handle<Object>(&object)) {
        object.dying = true;
        ChangeStamps::Raise(object.GetHandleSlot());
        object.RetireHandles();
        retired.push_back(&object);
    }
}

void ObjectStore::FreeRetired() {
    while (!retired.empty()) {
        for (Object* object : std::exchange(retired, {})) {
            delete object;
        }
    }
}

void ObjectStore::DestroyAll() {
    // Destroy callbacks may create objects, which then go in the next round.
    while (newest) {
        const std::vector<Handle<Object>> objects = FindAll(Object::StaticClass());
        // Walked backwards because the list runs from oldest to newest, and each handle is tested
        // again since an earlier destruction may have taken its object along.
        for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
            if (*object && !(*object)->Is<Component>()) {
                Object::DestroyImmediate(*object);
            }
        }
        FreeRetired();
    }
    pending.clear();
}

}  // namespace Vellum
