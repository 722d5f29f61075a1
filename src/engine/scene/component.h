#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "engine/scene/object.h"

namespace Vellum {

class GameObject;

/// What a message by method name carries: nothing, a number or a text.
using MessageArgument = std::variant<std::monostate, int, std::string>;

/// A part of a scene object, made by GameObject::AddComponent. It has no object yet in its constructor.
class Component : public Object {
    VELLUM_CLASS(Component, Object)
public:
    Handle<GameObject> GetGameObject() const;
    Handle<Transform> GetTransform() const;

    /// A plain reference, for hot paths during which no callback runs. Only while the component is attached.
    GameObject& GetOwner() const { return *owner; }

    /// A component goes by the name of its object.
    const std::string& GetName() const final;
    void SetName(std::string_view value) final;

protected:
    Component() = default;

private:
    friend class Behaviour;
    friend class GameObject;
    friend class Object;
    friend class RectTransform;
    friend class Transform;

    void DestroyNow() override;

    GameObject* owner = nullptr;
};

}  // namespace Vellum
