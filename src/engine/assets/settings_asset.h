#pragma once

#include "engine/assets/asset.h"

namespace Vellum {

/// The base of assets that are a set of authored values, such as the settings of the render pipeline.
class SettingsAsset : public Asset {
    VELLUM_CLASS(SettingsAsset, Asset)
public:
    /// Makes and enables one with its default values.
    template <class T>
    static Handle<T> CreateInstance() {
        Handle<T> settings = Object::Create<T>();
        static_cast<SettingsAsset&>(*settings).OnLoaded();
        return settings;
    }

protected:
    SettingsAsset() = default;

    /// Once the fields are there: after a load, a copy or CreateInstance.
    virtual void OnEnable() {}

    /// As the asset is unloaded or destroyed, and only after OnEnable.
    virtual void OnDisable() {}

private:
    void OnLoaded() final;
    void OnRelease() final;

    bool enabled = false;
};

}  // namespace Vellum
