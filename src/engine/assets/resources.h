#pragma once

#include <string_view>

#include "engine/assets/asset_bundle.h"

namespace Vellum {

/// The built-in resources, and the unloading of assets wherever they came from. Main thread only.
class Resources {
public:
    /// The bundle of built-in resources, which is also the source folder that it is cooked from, and its file in the
    /// package folder.
    static constexpr std::string_view kBundleName = "resources";
    static constexpr std::string_view kFileName = "resources.bundle";

    /// Finds a built-in resource by its path below the resources folder, with or without the suffix. Empty when there
    /// is none.
    static Handle<Object> Load(std::string_view path, const ObjectClass& wanted = Object::StaticClass());

    template <class T>
    static Handle<T> Load(std::string_view path) {
        return static_cast<T*>(Load(path, ClassOf<T>()).Get());
    }

    /// As Load, but a miss logs a warning that names the path asked for, and the class of what it found instead, if
    /// anything. For lookups whose miss is a mistake of the caller's, such as those of scripts.
    static Handle<Object> LoadOrWarn(std::string_view path, const ObjectClass& wanted = Object::StaticClass());

    /// Every built-in resource of the class, loaded. Empty when the package has none.
    static std::vector<Handle<Object>> LoadAll(const ObjectClass& wanted);

    /// Destroys the asset at once, whoever holds it. Loading it again makes a new one. Scene objects, templates and
    /// components are refused with an error.
    static void UnloadAsset(const Handle<Object>& asset);

    /// At the end of the frame, destroys the assets and loaded templates that no handle names, and then those that only
    /// they held.
    static void UnloadUnusedAssets();

    /// Called by the engine. The stop comes after all objects are destroyed.
    static void Start();
    static void Stop();

private:
    friend class AssetBundle;

    /// Opens it on first use. Empty when the package has none.
    static Handle<AssetBundle> GetBuiltInBundle();

    /// Lets UnloadUnusedAssets know of a template, which outlives its bundle.
    static void WatchTemplate(const Handle<GameObject>& root);
};

}  // namespace Vellum
