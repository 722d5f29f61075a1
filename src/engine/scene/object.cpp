/*
 * Enters each object in the ObjectStore under a fresh id as it is constructed, and takes it out in
 * the destructor. Destroy only queues an object there, while DestroyImmediate calls the virtual
 * DestroyNow at once. Creation by class ends in Make, which runs the factory of the class.
 */
#include "engine/scene/object.h"

#include <limits>

#include "base/errors.h"
#include "engine/scene/change_stamps.h"
#include "engine/scene/component.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/object_store.h"

namespace Vellum {
namespace {

/// Ids begin above the small numbers that tools give their own rows, such as the inspector's scenes, so that one map
/// can hold both.
constexpr int32_t kFirstInstanceId = 1 << 16;

int32_t TakeInstanceId() {
    static int32_t lastId = kFirstInstanceId - 1;
    // Tested before the increment, which would overflow at the maximum. The first id is 65536.
    Require(lastId < std::numeric_limits<int32_t>::max(), "There are no instance ids left");
    return ++lastId;
}

}  // namespace

const ObjectClass& Object::StaticClass() {
    static const ObjectClass description("Object", nullptr, nullptr);
    return description;
}

Object::Object() : instanceId(TakeInstanceId()) {
    ObjectStore::Add(*this);
}

Object::~Object() {
    ObjectStore::Remove(*this);
}

Handle<Object> Object::Create(const ObjectClass& objectClass) {
    // Make has no such test, because GameObject::AddComponent builds components through it.
    Require(!objectClass.IsA(Component::StaticClass()), "A component cannot live outside a scene object");
    return Make(objectClass);
}

Object* Object::Make(const ObjectClass& objectClass) {
    Require(objectClass.IsCreatable(), "The class is not creatable");
    return objectClass.factory();
}

void Object::Destroy(const Handle<Object>& object) {
    if (object) {
        ObjectStore::Queue(object);
    }
}

void Object::DestroyImmediate(const Handle<Object>& object) {
    // The flag keeps a second call, such as one made from OnRelease, from deleting the object
    // twice.
    if (object && !object->dying) {
        object->DestroyNow();
    }
}

void Object::DestroyNow() {
    dying = true;
    // A standard exception thrown here is logged, and the object is still deleted.
    GuardedCall([this] { OnRelease(); }, this);
    ChangeStamps::Raise(GetHandleSlot());
    RetireHandles();
    delete this;
}

std::vector<Handle<Object>> Object::FindAll(const ObjectClass& objectClass) {
    return ObjectStore::FindAll(objectClass);
}

void Object::VisitFields(FieldArchive& archive) {
    // For a GameObject this visits active, tag and layer ahead of whatever Fields lists.
    BaseFields(archive);
    Fields(archive);
}

}  // namespace Vellum
