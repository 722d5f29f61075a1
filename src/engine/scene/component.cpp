/*
 * Reaches a component's object, transform and name through the owner pointer, which is null until
 * the component is attached.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/object_store.h"

namespace Vellum {

Handle<GameObject> Component::GetGameObject() const {
    return owner;
}

Handle<Transform> Component::GetTransform() const {
    return owner ? owner->transform : nullptr;
}

const std::string& Component::GetName() const {
    // Without an owner, as in a constructor, the name stored in the base class is given.
    return owner ? owner->GetName() : Object::GetName();
}

void Component::SetName(std::string_view value) {
    GetGameObject()->SetName(value);
}

void Component::DestroyNow() {
    owner->Remove(*this);
    ObjectStore::Retire(*this);
}

}  // namespace Vellum
