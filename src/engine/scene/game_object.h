#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"

namespace Vellum {

class RectTransform;
class Scene;

/// A named thing in a scene: a transform, which places it in the hierarchy, and further components in order.
///
/// A tree that belongs to no scene is a template. It is never active and gets no callbacks; it comes to life when it
/// is instantiated or put under an object of a scene.
class GameObject final : public Object {
    VELLUM_CLASS(GameObject, Object)
public:
    /// Makes an active root object in the active scene.
    static Handle<GameObject> Create(std::string_view name = "New Game Object");

    /// The same with a rect transform.
    static Handle<GameObject> CreateWithRect(std::string_view name);
    static Handle<GameObject> CreateTemplate(std::string_view name);

    /// The same with a transform of that class, a Transform or a class derived from it.
    static Handle<GameObject> CreateTemplate(std::string_view name, const ObjectClass& transformClass);

    /// Copies trees as templates, names unchanged. References between the trees lead into the copies.
    static std::vector<Handle<GameObject>> CloneAsTemplates(std::span<const Handle<GameObject>> roots);

    /// The first active object at a path of names, "Hand/Sword". With a leading slash the path starts at a root.
    static Handle<GameObject> Find(std::string_view path);

    Handle<Transform> GetTransform() const { return transform; }

    /// The transform without a handle, for hot loops during which no callback runs. A rect transform that replaces
    /// the plain one is another transform.
    const Transform& PeekTransform() const { return *transform; }

    /// Empty when the object has a plain transform.
    Handle<RectTransform> GetRectTransform() const;

    /// Empty for a template.
    Handle<Scene> GetScene() const;
    bool IsTemplate() const { return isTemplate; }

    const std::string& GetTag() const { return tag; }
    void SetTag(std::string_view value) { tag = value; }
    bool CompareTag(std::string_view value) const { return tag == value; }

    int GetLayer() const { return layer; }

    /// A layer outside 0 to 31 logs an error and changes nothing.
    void SetLayer(int value);

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    /// A RectTransform takes the place of the plain transform, whose handles die. Asking for a transform that the
    /// object already has returns it. Throws for a class that is not a creatable component.
    Handle<Component> AddComponent(const ObjectClass& componentClass);

    template <class T>
    Handle<T> AddComponent() {
        return Cast<T>(AddComponent(ClassOf<T>()));
    }

    template <class T>
    Handle<T> GetOrAddComponent() {
        Handle<T> component = GetComponent<T>();
        return component ? component : AddComponent<T>();
    }

    /// The components in order, the transform first. Good until one is added or destroyed.
    std::span<Component* const> GetComponentList() const { return components; }

    // The searches match derived classes too. They look at this object first, then at its descendants in pre-order or
    // at its ancestors. Unless asked to include them, a search upwards passes over inactive objects, and one downwards
    // over the descendants that are switched off, with all beneath them; so it works inside a template too.

    Handle<Component> GetComponent(const ObjectClass& wanted) const;
    Handle<Component> GetComponentOfExactClass(const ObjectClass& wanted) const;
    Handle<Component> GetComponentInChildren(const ObjectClass& wanted, bool includeInactive = false) const;
    Handle<Component> GetComponentInParent(const ObjectClass& wanted, bool includeInactive = false) const;
    std::vector<Handle<Component>> GetComponents(const ObjectClass& wanted) const;
    std::vector<Handle<Component>> GetComponentsInChildren(const ObjectClass& wanted,
                                                           bool includeInactive = false) const;
    std::vector<Handle<Component>> GetComponentsInParent(const ObjectClass& wanted, bool includeInactive = false) const;

    template <class T>
    Handle<T> GetComponent() const {
        // Made from the component found, without a handle of the base class between, since this is the most frequent
        // search of all.
        Handle<T> found = static_cast<T*>(FindComponent(ClassOf<T>()));
        if (!found) {
            // Empty, as the other searches give it, also for a component that is being torn down with its object.
            return nullptr;
        }
        return found;
    }

    template <class T>
    Handle<T> GetComponentInChildren(bool includeInactive = false) const {
        return Cast<T>(GetComponentInChildren(ClassOf<T>(), includeInactive));
    }

    template <class T>
    Handle<T> GetComponentInParent(bool includeInactive = false) const {
        return Cast<T>(GetComponentInParent(ClassOf<T>(), includeInactive));
    }

    template <class T>
    std::vector<Handle<T>> GetComponents() const {
        return CastAll<T>(GetComponents(ClassOf<T>()));
    }

    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return CastAll<T>(GetComponentsInChildren(ClassOf<T>(), includeInactive));
    }

    template <class T>
    std::vector<Handle<T>> GetComponentsInParent(bool includeInactive = false) const {
        return CastAll<T>(GetComponentsInParent(ClassOf<T>(), includeInactive));
    }

    /// The first component that implements an interface, or null. The pointer is not for keeping.
    template <class Interface>
    Interface* GetInterface() const {
        for (Component* component : components) {
            if (auto* implementation = dynamic_cast<Interface*>(component)) {
                return implementation;
            }
        }
        return nullptr;
    }

    /// Calls `visit(Component&, Interface&)` for the components that implement an interface. It walks a snapshot and
    /// passes over those that an earlier call destroyed.
    template <class Interface, class Visitor>
    void ForEachInterface(Visitor&& visit) const {
        for (const Handle<Component>& component : GetComponents(Component::StaticClass())) {
            if (auto* implementation = dynamic_cast<Interface*>(component.Get())) {
                visit(*component, *implementation);
            }
        }
    }

    /// Offers the message to every behaviour of an active object, disabled ones too. Returns whether any took it.
    bool SendMessage(std::string_view method, const MessageArgument& argument = {});

    /// For canvases: calls OnCanvasHierarchyChanged on this object and all beneath it, parents first.
    void NotifyCanvasHierarchyChanged();

private:
    friend class Behaviour;
    friend class Component;
    friend class RectTransform;
    friend class Scene;
    friend class Transform;

    using Behaviours = std::vector<Behaviour*>;

    template <class T>
    static Handle<T> Cast(const Handle<Component>& found) {
        return static_cast<T*>(found.Get());
    }

    template <class T>
    static std::vector<Handle<T>> CastAll(const std::vector<Handle<Component>>& found) {
        std::vector<Handle<T>> cast;
        cast.reserve(found.size());
        for (const Handle<Component>& component : found) {
            cast.push_back(Cast<T>(component));
        }
        return cast;
    }

    GameObject(std::string_view name, Transform* newTransform);

    /// The first component of the class, or null.
    Component* FindComponent(const ObjectClass& wanted) const;

    void BaseFields(FieldArchive& archive) override;
    void DestroyNow() override;

    void EnterActiveScene();
    void Attach(Component& component);
    void ReplaceTransform();
    void Remove(Component& component);

    /// Brings this tree's template and activity flags into line with its place, and lists the behaviours concerned.
    void RefreshFlags(Behaviours& affected);
    struct FlagChanges {
        /// Whether the activity changed.
        bool isSwitched = false;
        bool hasChanged = false;
    };
    /// The same for this object alone.
    FlagChanges RefreshOwnFlags();
    void RefreshActivity();
    /// For an object with children or with many behaviours.
    void RefreshTreeActivity();
    /// For an object without children and with few behaviours, which needs no list.
    void RefreshLeafActivity();
    /// Of the few behaviours of such an object.
    void ReconcileFew();
    static void Reconcile(std::span<Behaviour* const> affected);

    static void Notify(std::span<Behaviour* const> listeners, void (Behaviour::*callback)());
    void NotifyTree(void (Behaviour::*callback)());
    void NotifyDestroyed();
    void RetireTree();

    // What a walk over a tree reads of each object comes first, so that it mostly stays in one cache line.
    Transform* transform;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool isTemplate = true;
    int layer = 0;
    Behaviours behaviours;  // Those of the components that are behaviours.
    std::vector<Component*> components;
    // The class of each component at its place, so that a search reads no component.
    std::vector<const ObjectClass*> componentClasses;
    std::string tag = "Untagged";
};

}  // namespace Vellum
