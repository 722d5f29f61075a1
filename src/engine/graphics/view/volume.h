#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/field_archive.h"

namespace Vellum {

class VolumeComponent;

/// One value of a volume component. It counts only while its override flag is set.
class VolumeParameterBase {
public:
    VolumeParameterBase(const VolumeParameterBase&) = delete;
    VolumeParameterBase& operator=(const VolumeParameterBase&) = delete;

    bool overrideState = false;

protected:
    VolumeParameterBase(VolumeComponent& component, std::string_view storedName);
    virtual ~VolumeParameterBase() = default;

private:
    friend class VolumeComponent;
    friend void Fields(FieldArchive& archive, VolumeParameterBase& parameter);

    virtual void VisitValue(FieldArchive& archive) = 0;
    /// The other is the same parameter of another component of the same class.
    virtual void BlendTowards(const VolumeParameterBase& other, float weight) = 0;

    std::string_view name;
};

/// Declared as a member of its component: `VolumeParameter<float> scatter{*this, "scatter", 0.7f, 0.0f, 1.0f};`
/// Floats and colours blend by weight; any other value is taken whole.
template <class T>
class VolumeParameter : public VolumeParameterBase {
public:
    VolumeParameter(VolumeComponent& component, std::string_view storedName, T initial = {})
        : VolumeParameterBase(component, storedName), value(std::move(initial)) {}
    VolumeParameter(VolumeComponent& component, std::string_view storedName, T initial, T least, T greatest)
        : VolumeParameterBase(component, storedName), value(initial), limits({least, greatest}) {}

    const T& GetValue() const { return value; }

    void SetValue(T newValue) {
        value = std::move(newValue);
        if constexpr (std::is_arithmetic_v<T>) {
            value = limits ? Clamp(value, limits->first, limits->second) : value;
        }
    }

    void Override(T newValue) {
        SetValue(std::move(newValue));
        overrideState = true;
    }

private:
    void VisitValue(FieldArchive& archive) override {
        archive.Value("value", value);
        SetValue(value);
    }

    void BlendTowards(const VolumeParameterBase& other, float weight) override {
        const T& target = static_cast<const VolumeParameter&>(other).value;
        if constexpr (std::is_same_v<T, float>) {
            value = weight < 1.0f ? Lerp(value, target, weight) : target;
        } else if constexpr (std::is_same_v<T, Color>) {
            value = Color::Lerp(value, target, weight);
        } else {
            value = target;
        }
    }

    T value;
    std::optional<std::pair<T, T>> limits;
};

/// The parameters of one effect. A subclass is registered with the class registry, so that profiles can name it.
class VolumeComponent : public Object {
    VELLUM_CLASS(VolumeComponent, Object)
public:
    /// Moves towards those parameters of the other, of the same class, that are overridden.
    void BlendTowards(const VolumeComponent& other, float weight);
    void CopyValuesFrom(const VolumeComponent& other);

    bool active = true;

protected:
    VolumeComponent() = default;

    void Fields(FieldArchive& archive) override;

private:
    friend class VolumeParameterBase;

    std::vector<VolumeParameterBase*> parameters;
};

/// A set of volume components, at most one of a class. They are destroyed with it.
class VolumeProfile : public Asset {
    VELLUM_CLASS(VolumeProfile, Asset)
public:
    /// Empty when the profile has none.
    Handle<VolumeComponent> Find(const ObjectClass& componentClass) const;
    Handle<VolumeComponent> GetOrAdd(const ObjectClass& componentClass);

    template <class T>
    Handle<T> Find() const {
        return static_cast<T*>(Find(ClassOf<T>()).Get());
    }

    template <class T>
    Handle<T> GetOrAdd() {
        return static_cast<T*>(GetOrAdd(ClassOf<T>()).Get());
    }

    const std::vector<Handle<VolumeComponent>>& GetComponents() const { return components; }

protected:
    void Fields(FieldArchive& archive) override;
    void OnRelease() override;

private:
    std::vector<Handle<VolumeComponent>> components;
};

/// Lays its profile over the stack, for cameras that ask for its object's layer. Only a global volume counts.
class Volume : public Behaviour {
    VELLUM_CLASS(Volume, Behaviour)
public:
    /// Reading first makes a copy of the shared profile, which the volume uses from then on.
    Handle<VolumeProfile> GetProfile();
    void SetProfile(const Handle<VolumeProfile>& value) { ownProfile = value; }
    const Handle<VolumeProfile>& GetProfileInUse() const { return ownProfile ? ownProfile : sharedProfile; }

    Handle<VolumeProfile> sharedProfile;
    bool isGlobal = true;
    /// Higher priorities are laid over lower ones.
    float priority = 0.0f;
    float weight = 1.0f;
    float blendDistance = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

private:
    Handle<VolumeProfile> ownProfile;
};

/// The values that the enabled volumes add up to. Main thread only.
class VolumeStack {
public:
    /// Starts from the defaults and lays the volumes of those layers over them.
    static void Update(int layerMask);

    /// As of the last update. There is one for every class, whether or not a volume has it.
    static Handle<VolumeComponent> GetComponent(const ObjectClass& componentClass);

    template <class T>
    static Handle<T> GetComponent() {
        return static_cast<T*>(GetComponent(ClassOf<T>()).Get());
    }

    static void Stop();
};

}  // namespace Vellum
