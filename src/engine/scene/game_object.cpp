#include "engine/scene/game_object.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/errors.h"
#include "base/log.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/layers.h"
#include "engine/scene/object_store.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_manager.h"

// Callbacks are made over lists of plain pointers that were collected beforehand. That is safe whatever a callback
// destroys, because the memory of scene objects and components stays until the frame ends.

namespace Vellum {
namespace {

/// A list of behaviours lent out of those of earlier calls. Objects are often moved or switched one by one, so this
/// spares an allocation each time. A behaviour that moves or switches another object while it is called takes a list of
/// its own.
class SpareList {
public:
    SpareList() {
        std::vector<std::vector<Behaviour*>>& spares = GetSpares();
        if (!spares.empty()) {
            list = std::move(spares.back());
            spares.pop_back();
        }
    }

    ~SpareList() {
        list.clear();
        GetSpares().push_back(std::move(list));
    }

    SpareList(const SpareList&) = delete;
    SpareList& operator=(const SpareList&) = delete;

    std::vector<Behaviour*> list;

private:
    // Objects live on the main thread alone, and a thread-local list would wait at its first use for the loader, which
    // the graphics driver may be holding. The lists are never destroyed, because objects can still be switched from the
    // destructor of a static or an exit handler that runs after the statics made later are gone.
    static std::vector<std::vector<Behaviour*>>& GetSpares() {
        static std::vector<std::vector<Behaviour*>>& spares = *new std::vector<std::vector<Behaviour*>>;
        return spares;
    }
};

/// An object has a behaviour or two, for which a range insertion costs more than appending them one by one.
void Append(std::vector<Behaviour*>& list, const std::vector<Behaviour*>& behaviours) {
    for (Behaviour* behaviour : behaviours) {
        list.push_back(behaviour);
    }
}

}  // namespace

GameObject::GameObject(std::string_view name, Transform* newTransform)
    : transform(newTransform), components{newTransform}, componentClasses{&newTransform->GetClass()} {
    SetName(name);
    transform->owner = this;
}

Handle<GameObject> GameObject::Create(std::string_view name) {
    const Handle<GameObject> object = CreateTemplate(name);
    object->EnterActiveScene();
    return object;
}

Handle<GameObject> GameObject::CreateWithRect(std::string_view name) {
    auto* object = new GameObject(name, new RectTransform());
    object->EnterActiveScene();
    return object;
}

Handle<GameObject> GameObject::CreateTemplate(std::string_view name) {
    return new GameObject(name, new Transform());
}

Handle<GameObject> GameObject::CreateTemplate(std::string_view name, const ObjectClass& transformClass) {
    Require(transformClass.IsA(Transform::StaticClass()), "The class is not a transform");
    return new GameObject(name, static_cast<Transform*>(Make(transformClass)));
}

void GameObject::EnterActiveScene() {
    const Handle<GameObject> self = this;
    SceneManager::GetActiveScene()->Adopt({&self, 1});
}

Handle<RectTransform> GameObject::GetRectTransform() const {
    // By the transform's flag, without the virtual call of a class test: a node's creation asks for every object.
    return transform->isRect ? static_cast<RectTransform*>(transform) : nullptr;
}

Handle<Scene> GameObject::GetScene() const {
    return transform->FindScene();
}

namespace {

/// Kept out of SetLayer, whose common path then needs no stack frame: a scene switch sets thousands of layers.
[[gnu::noinline]] void RefuseLayer(const GameObject& object, int value) {
    Log::Error("\"{0}\" cannot be put on layer {1}, which does not exist", object.GetName(), value);
}

}  // namespace

void GameObject::SetLayer(int value) {
    if (Layers::IsValid(value)) [[likely]] {
        layer = value;
    } else {
        RefuseLayer(*this, value);
    }
}

void GameObject::BaseFields(FieldArchive& archive) {
    archive.Value("active", activeSelf);
    archive.Value("tag", tag);
    archive.Value("layer", layer);
    if (!Layers::IsValid(layer)) {
        archive.Fail("layer", "does not exist");
        layer = Layers::kDefault;
    }
}

Handle<Component> GameObject::AddComponent(const ObjectClass& componentClass) {
    Require(componentClass.IsA(Component::StaticClass()), "The class is not a component");
    Require(static_cast<bool>(Handle<GameObject>(this)), "A component was added to a destroyed object");
    if (componentClass.IsA(Transform::StaticClass())) {
        if (!transform->GetClass().IsA(componentClass)) {
            ReplaceTransform();
        }
        return GetComponent(componentClass);
    }
    auto* component = static_cast<Component*>(Make(componentClass));
    Attach(*component);
    return component;
}

void GameObject::Attach(Component& component) {
    component.owner = this;
    components.push_back(&component);
    componentClasses.push_back(&component.GetClass());
    transform->MarkTreeChanged();
    Transform::RaiseHierarchyStamp();
    if (Behaviour* behaviour = component.As<Behaviour>()) {
        behaviours.push_back(behaviour);
        behaviour->Reconcile();
    }
}

void GameObject::ReplaceTransform() {
    auto* rect = new RectTransform();
    Transform& plain = *std::exchange(transform, rect);
    components.front() = rect;
    componentClasses.front() = &rect->GetClass();
    rect->owner = this;
    ObjectStore::Retire(plain);
    rect->TakeOver(plain);
}

void GameObject::Remove(Component& component) {
    if (const auto place = std::ranges::find(components, &component); place != components.end()) {
        componentClasses.erase(componentClasses.begin() + (place - components.begin()));
        components.erase(place);
    }
    std::erase(behaviours, &component);
    transform->MarkTreeChanged();
    Transform::RaiseHierarchyStamp();
}

void GameObject::SetActive(bool value) {
    if (std::exchange(activeSelf, value) != value) {
        transform->MarkTreeChanged();
        RefreshActivity();
    }
}

namespace {

// Most objects that are switched are leaves with a behaviour or two, as pooled scene objects are.
constexpr size_t kFewBehaviours = 4;

}  // namespace

// The paths that hold a list are functions of their own, so that the common ones need no stack frame: a scene switch
// goes through them twice for each of thousands of objects.

void GameObject::RefreshActivity() {
    if (!transform->GetFirstChild() && behaviours.size() <= kFewBehaviours) {
        RefreshLeafActivity();
    } else {
        RefreshTreeActivity();
    }
}

void GameObject::RefreshTreeActivity() {
    SpareList affected;
    RefreshFlags(affected.list);
    Reconcile(affected.list);
}

void GameObject::RefreshLeafActivity() {
    if (!RefreshOwnFlags().isSwitched) {
        return;
    }
    // A lone behaviour settles in one call, since whatever its callbacks change again makes a call of its own.
    if (behaviours.size() == 1) {
        behaviours.front()->Reconcile();
    } else {
        ReconcileFew();
    }
}

void GameObject::ReconcileFew() {
    // A behaviour's callback may add or remove behaviours of this object, so the call goes over a copy.
    std::array<Behaviour*, kFewBehaviours> affected;
    const size_t count = behaviours.size();
    std::copy_n(behaviours.begin(), count, affected.begin());
    Reconcile(std::span(affected.data(), count));
}

GameObject::FlagChanges GameObject::RefreshOwnFlags() {
    const GameObject* above = transform->parent ? transform->parent->owner : nullptr;
    const bool inTemplate = above ? above->isTemplate : transform->scene == nullptr;
    const bool active = activeSelf && !dying && (above ? above->activeInHierarchy : !inTemplate);

    const bool switched = std::exchange(activeInHierarchy, active) != active;
    const bool enteredOrLeftScenes = std::exchange(isTemplate, inTemplate) != inTemplate;
    return {.isSwitched = switched, .hasChanged = switched || enteredOrLeftScenes};
}

void GameObject::RefreshFlags(Behaviours& affected) {
    for (Transform* node = transform; node;) {
        GameObject& object = *node->owner;
        const FlagChanges changes = object.RefreshOwnFlags();
        if (changes.isSwitched) {
            Append(affected, object.behaviours);
        }
        // Beneath an object whose flags stay as they were, nothing changes either.
        node = node->GetNextInTree(*transform, changes.hasChanged);
    }
}

void GameObject::Reconcile(std::span<Behaviour* const> affected) {
    // A behaviour with nothing left to do ignores the call, so each pass only has to say whom it holds back.
    bool holdsSomeBack = false;
    for (Behaviour* behaviour : affected) {
        if (behaviour->IsEnabledFirst()) {
            holdsSomeBack = true;
            if (behaviour->owner->activeInHierarchy) {
                behaviour->Reconcile();
            }
        }
    }
    for (Behaviour* behaviour : affected) {
        if (!behaviour->IsEnabledFirst()) {
            behaviour->Reconcile();
        }
    }
    // The last pass disables those held back. Without them it would find nothing to do: a callback that changes what
    // another behaviour should do reconciles that behaviour itself.
    if (!holdsSomeBack) {
        return;
    }
    for (Behaviour* behaviour : affected) {
        behaviour->Reconcile();
    }
}

bool GameObject::SendMessage(std::string_view method, const MessageArgument& argument) {
    bool taken = false;
    for (Behaviour* behaviour : Behaviours(behaviours)) {
        if (activeInHierarchy && !behaviour->dying) {
            GuardedCall([&] { taken |= behaviour->OnMessage(method, argument); }, behaviour);
        }
    }
    return taken;
}

void GameObject::NotifyCanvasHierarchyChanged() {
    NotifyTree(&Behaviour::OnCanvasHierarchyChanged);
}

void GameObject::NotifyTree(void (Behaviour::*callback)()) {
    // Many trees that move have no behaviour at all, and need no list.
    Transform* node = transform;
    while (node && node->owner->behaviours.empty()) {
        node = node->GetNextInTree(*transform);
    }
    if (!node) {
        return;
    }
    // Most objects that move are leaves with one behaviour, whose snapshot is that behaviour alone.
    if (node == transform && !transform->GetFirstChild() && behaviours.size() == 1) {
        Behaviour* const only = behaviours.front();
        Notify({&only, 1}, callback);
        return;
    }
    SpareList listeners;
    for (; node; node = node->GetNextInTree(*transform)) {
        Append(listeners.list, node->owner->behaviours);
    }
    Notify(listeners.list, callback);
}

void GameObject::Notify(std::span<Behaviour* const> listeners, void (Behaviour::*callback)()) {
    for (Behaviour* behaviour : listeners) {
        if (!behaviour->dying && !behaviour->owner->isTemplate) {
            GuardedCall([behaviour, callback] { (behaviour->*callback)(); }, behaviour);
        }
    }
}

void GameObject::DestroyNow() {
    dying = true;
    RefreshActivity();
    NotifyDestroyed();
    RetireTree();
}

void GameObject::NotifyDestroyed() {
    dying = true;
    for (Behaviour* behaviour : Behaviours(behaviours)) {
        behaviour->NotifyDestroyed();
    }

    // A child is doomed only when its turn comes; until then a callback can save it by moving it elsewhere.
    std::vector<GameObject*> children;
    for (Transform* child = transform->GetFirstChild(); child; child = child->nextSibling) {
        children.push_back(child->owner);
    }
    for (GameObject* child : children) {
        if (child->transform->parent == transform) {
            child->NotifyDestroyed();
        }
    }
}

void GameObject::RetireTree() {
    transform->Unlink();
    for (Transform* node = transform; node; node = node->GetNextInTree(*transform)) {
        // They are freed in this order, so a component's destructor still finds its transform and its object.
        GameObject& object = *node->owner;
        std::for_each(object.components.rbegin(), object.components.rend(),
                      [](Component* component) { ObjectStore::Retire(*component); });
        ObjectStore::Retire(object);
    }
}

}  // namespace Vellum
