#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/loading/bundles/native_data_bundle.h"
#include "client/loading/load_types.h"
#include "engine/assets/asset_bundle.h"

namespace Lightfoot {

/// An opened bundle of either kind, the engine's or a native-data bundle. Names go in and come out in their neutral
/// form, whatever the language in use. Main thread only.
class RGUIAssetBundle {
public:
    /// Takes one of the two.
    explicit RGUIAssetBundle(const Handle<AssetBundle>& assetBundle,
                             std::unique_ptr<NativeDataBundle> nativeDataBundle = nullptr);

    /// Null for a bundle that did not open.
    static BundlePtr Wrap(const Handle<AssetBundle>& assetBundle);
    static BundlePtr Wrap(std::string_view bundleName, NativeDataPtr nativeData);

    /// True once it has been unloaded, by whomever.
    bool IsInvalid() const { return !assetBundle && !nativeDataBundle; }
    bool IsNativeDataBundle() const { return nativeDataBundle != nullptr; }
    const Handle<AssetBundle>& GetAssetBundle() const { return assetBundle; }
    const std::string& GetBundleName();

    /// Logs when there is no such asset.
    Handle<Object> LoadAsset(std::string_view assetName, const ObjectClass& type);

    template <class T>
    Handle<T> LoadAsset(std::string_view assetName) {
        return LoadAsset(assetName, ClassOf<T>()).template As<T>();
    }

    /// These two serve engine bundles only: a native-data bundle gives a finished, empty request and no assets.
    AssetBundleRequest LoadAssetAsync(std::string_view assetName, const ObjectClass& type);
    std::vector<Handle<Object>> LoadAllAssets(const ObjectClass& type);

    std::vector<std::string> GetAllAssetNames();
    void Unload(bool unloadAllLoadedObjects);

private:
    std::string abName;
    Handle<AssetBundle> assetBundle;
    std::unique_ptr<NativeDataBundle> nativeDataBundle;
};

}  // namespace Lightfoot
