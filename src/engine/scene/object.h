#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/handle.h"
#include "engine/scene/object_class.h"

namespace Vellum {

class Component;
class FieldArchive;
class Transform;

/// The base of scene objects, components and assets. The engine owns them all: each lives from its creation until it
/// is destroyed or the engine stops, and is reached through handles. Main thread only.
///
/// The memory of a destroyed scene object or component is kept until the frame ends, so a callback may destroy the
/// object that it runs on. Any other object is freed as it is destroyed.
class Object : public HandleTarget {
public:
    using DescribedClass = Object;
    static const ObjectClass& StaticClass();
    virtual const ObjectClass& GetClass() const { return StaticClass(); }

    virtual ~Object();

    /// Makes an object that lives outside the scenes, such as an asset.
    template <class T, class... Arguments>
    static Handle<T> Create(Arguments&&... arguments) {
        static_assert(!std::is_base_of_v<Component, T>, "Components are made by GameObject::AddComponent");
        return new T(std::forward<Arguments>(arguments)...);
    }

    /// The same by description. Throws for a component and for a class that is not creatable.
    static Handle<Object> Create(const ObjectClass& objectClass);

    /// Destroys the object at the end of the frame. An empty or dead handle is ignored.
    static void Destroy(const Handle<Object>& object);
    static void DestroyImmediate(const Handle<Object>& object);

    /// Copies an object's authored fields into a new object, whose name ends in "(Clone)". A scene object is copied
    /// with all that is beneath it, and a component with its scene object. References inside that tree lead into the
    /// copy; all others, assets among them, are shared. Without a parent the copy is a root of the active scene.
    template <class T>
    static Handle<T> Instantiate(const Handle<T>& original, const Handle<Transform>& parent = {},
                                 bool worldPositionStays = false) {
        return static_cast<T*>(Clone(*original, parent, worldPositionStays).Get());
    }

    /// Every object of the class, templates and inactive ones too, oldest first. Walks all objects.
    static std::vector<Handle<Object>> FindAll(const ObjectClass& objectClass);

    /// Positive, at least 65536, and never used again in this process.
    int32_t GetInstanceId() const { return instanceId; }

    virtual const std::string& GetName() const { return name; }
    /// A pool hands most of its objects out under the name that they have, which need not be copied again.
    virtual void SetName(std::string_view value) {
        if (name != value) {
            name = value;
        }
    }

    template <class T>
    bool Is() const {
        return GetClass().IsA(ClassOf<T>());
    }

    /// Null when the object is not a T.
    template <class T>
    T* As() {
        return Is<T>() ? static_cast<T*>(this) : nullptr;
    }

    /// Shows the archive all that is authored of the object, except its name. Loading makes no callbacks, so a scene
    /// object or component is loaded while it is still a template.
    void VisitFields(FieldArchive& archive);

protected:
    Object();

    /// Lists the fields that are stored and cloned. An override first calls that of its base class.
    virtual void Fields(FieldArchive&) {}

    /// Called once on an object that lives outside the scenes, when its fields have been loaded or copied. The assets
    /// that they refer to are loaded by then.
    virtual void OnLoaded() {}

    /// Called once as an object that lives outside the scenes is destroyed, while its handles are still good.
    virtual void OnRelease() {}

    /// Whether the object's destruction has begun.
    bool IsDying() const { return dying; }

private:
    friend class AssetBundle;
    friend class Behaviour;
    friend class Component;
    friend class GameObject;
    friend class ObjectStore;
    friend class Scene;
    friend class Transform;

    static Object* Make(const ObjectClass& objectClass);
    static Handle<Object> Clone(Object& original, const Handle<Transform>& parent, bool worldPositionStays);

    /// The fields of the engine's own base classes, which no override of Fields can forget.
    virtual void BaseFields(FieldArchive&) {}

    /// May be entered again from the callbacks that it makes; the inner call then finishes the work.
    virtual void DestroyNow();

    // The name and the store's links come first, so that the flag that every walk reads sits beside the fields of
    // the derived class.
    std::string name;
    Object* older = nullptr;
    Object* newer = nullptr;
    int32_t instanceId;
    bool dying = false;
};

}  // namespace Vellum
