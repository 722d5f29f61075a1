/*
 * Volume profiles are blended here into one current component per class, which effects then read.
 * Enabled volumes list themselves; VolumeStack::Update resets each current component to its
 * defaults, then lays the matching profiles over it from low to high priority. Components know
 * their parameters by position, and blending, copying and storing all walk that list.
 */
#include "engine/graphics/view/volume.h"

#include "engine/scene/game_object.h"

namespace Vellum {
namespace {

/// One class's place in the stack.
struct StackEntry {
    // Stays as created, so that Update has clean values to return to.
    Handle<VolumeComponent> defaults;
    // Handed out by GetComponent and overwritten in place, so the same object serves until Stop.
    Handle<VolumeComponent> current;
};

std::vector<Volume*> enabledVolumes;
std::vector<StackEntry> stack;

Handle<VolumeComponent> CreateComponent(const ObjectClass& componentClass) {
    Require(componentClass.IsA(VolumeComponent::StaticClass()), "The class is not a volume component");
    return Object::Create(componentClass).As<VolumeComponent>();
}

/// A component as a profile stores it: its class, then its fields.
struct StoredComponent {
    Handle<VolumeComponent> component;
};

// The class name comes first because it decides which fields follow. Loading checks the class
// before creating anything, and replaces the old component with a new one even if the class is
// unchanged. On failure the entry keeps what it had, possibly nothing.
void Fields(FieldArchive& archive, StoredComponent& stored) {
    std::string className(stored.component ? stored.component->GetClass().GetName() : "");
    archive.Value("class", className);
    if (archive.IsLoading()) {
        const ObjectClass* found = ClassRegistry::Find(className);
        if (!found || !found->IsA(VolumeComponent::StaticClass()) || !found->IsCreatable()) {
            archive.Fail("class", "is not a volume component");
            return;
        }
        Object::DestroyImmediate(std::exchange(stored.component, CreateComponent(*found)));
    }
    stored.component->VisitFields(archive);
}

void LayOver(const VolumeProfile& profile, float weight) {
    for (const Handle<VolumeComponent>& component : profile.GetComponents()) {
        if (component && component->active) {
            // This may add a stack entry for a class met for the first time, so it must not run
            // while the stack is being iterated.
            VolumeStack::GetComponent(component->GetClass())->BlendTowards(*component, weight);
        }
    }
}

}  // namespace

// Parameters register in order of declaration, which gives two components of one class matching
// indices. The name is only a view, so its text must outlive the parameter; a string literal does.
VolumeParameterBase::VolumeParameterBase(VolumeComponent& component, std::string_view storedName) : name(storedName) {
    component.parameters.push_back(this);
}

void Fields(FieldArchive& archive, VolumeParameterBase& parameter) {
    archive.Value("overrideState", parameter.overrideState);
    parameter.VisitValue(archive);
}

// The class check guarantees that both lists match in length and in type at each index, which the
// downcast in VolumeParameter relies on. The override flags of this component are neither read nor
// changed.
void VolumeComponent::BlendTowards(const VolumeComponent& other, float weight) {
    Require(&GetClass() == &other.GetClass(), "Only volume components of one class blend");
    for (size_t index = 0; index < parameters.size(); ++index) {
        if (other.parameters[index]->overrideState) {
            parameters[index]->BlendTowards(*other.parameters[index], weight);
        }
    }
}

// Unlike BlendTowards this ignores the override flags, since defaults must come back whether or
// not they are flagged. Neither the flags nor the active state are copied.
void VolumeComponent::CopyValuesFrom(const VolumeComponent& other) {
    Require(&GetClass() == &other.GetClass(), "Only volume components of one class blend");
    for (size_t index = 0; index < parameters.size(); ++index) {
        parameters[index]->BlendTowards(*other.parameters[index], 1.0f);
    }
}

void VolumeComponent::Fields(FieldArchive& archive) {
    archive.Value("active", active);
    for (VolumeParameterBase* parameter : parameters) {
        archive.Value(parameter->name, *parameter);
    }
}

Handle<VolumeComponent> VolumeProfile::Find(const ObjectClass& componentClass) const {
    const auto found = std::ranges::find_if(components, [&](const Handle<VolumeComponent>& component) {
        // Classes are compared by identity, so a component of a derived class does not match.
        return component && &component->GetClass() == &componentClass;
    });
    return found == components.end() ? Handle<VolumeComponent>() : *found;
}

Handle<VolumeComponent> VolumeProfile::GetOrAdd(const ObjectClass& componentClass) {
    const Handle<VolumeComponent> found = Find(componentClass);
    return found ? found : components.emplace_back(CreateComponent(componentClass));
}

void VolumeProfile::Fields(FieldArchive& archive) {
    // Handles are wrapped so that each is stored with its class name. The list is rebuilt after
    // saving as well as loading, which drops empty handles.
    std::vector<StoredComponent> stored;
    for (const Handle<VolumeComponent>& component : components) {
        if (component) {
            stored.push_back({component});
        }
    }
    archive.Value("components", stored);
    components.clear();
    for (const StoredComponent& entry : stored) {
        components.push_back(entry.component);
    }
}

void VolumeProfile::OnRelease() {
    // The list is emptied before the first component is destroyed, so the profile never shows a
    // half-destroyed set.
    for (const Handle<VolumeComponent>& component : std::exchange(components, {})) {
        DestroyImmediate(component);
    }
}

// Once the copy exists, GetProfileInUse prefers it, and edits to the shared profile no longer
// reach this volume. The copy is not among the stored fields.
Handle<VolumeProfile> Volume::GetProfile() {
    if (!ownProfile) {
        ownProfile = sharedProfile ? Instantiate(sharedProfile) : Object::Create<VolumeProfile>();
    }
    return ownProfile;
}

void Volume::OnEnable() {
    enabledVolumes.push_back(this);
}

void Volume::OnDisable() {
    std::erase(enabledVolumes, this);
}

void Volume::Fields(FieldArchive& archive) {
    archive.Value("sharedProfile", sharedProfile);
    archive.Value("isGlobal", isGlobal);
    archive.Value("priority", priority);
    archive.Value("weight", weight);
    archive.Value("blendDistance", blendDistance);
}

void VolumeStack::Update(int layerMask) {
    for (const StackEntry& entry : stack) {
        entry.current->CopyValuesFrom(*entry.defaults);
    }
    // Later volumes cover earlier ones, so the order decides the result. Strong ordering keeps the
    // sort valid even for a NaN priority, and instance ids settle ties regardless of the order of
    // enabling.
    std::ranges::sort(enabledVolumes, [](const Volume* a, const Volume* b) {
        const std::strong_ordering order = std::strong_order(a->priority, b->priority);
        return order != 0 ? order < 0 : a->GetInstanceId() < b->GetInstanceId();
    });
    for (const Volume* volume : enabledVolumes) {
        // The shift binds before the mask: with layerMask 5, layer 2 gives 1 and counts, while
        // layer 1 gives 2 & 1 = 0 and does not.
        const bool isInMask = (layerMask >> volume->GetGameObject()->GetLayer() & 1) != 0;
        if (isInMask && volume->isGlobal && volume->weight > 0.0f && volume->GetProfileInUse()) {
            // Each volume blends from the result so far: a float at 10 that meets a 20 with weight
            // 0.5 becomes 15. Weights above 1 act as 1.
            LayOver(*volume->GetProfileInUse(), Clamp01(volume->weight));
        }
    }
}

Handle<VolumeComponent> VolumeStack::GetComponent(const ObjectClass& componentClass) {
    for (const StackEntry& entry : stack) {
        if (&entry.defaults->GetClass() == &componentClass) {
            return entry.current;
        }
    }
    // A class first asked for between updates shows its defaults until the next Update.
    stack.push_back({CreateComponent(componentClass), CreateComponent(componentClass)});
    return stack.back().current;
}

void VolumeStack::Stop() {
    stack.clear();
}

}  // namespace Vellum
