#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/handle.h"
#include "base/ordered_map.h"
#include "client/loading/download/webgl_native_data.h"

namespace Vellum {
class Object;
class ObjectClass;
}  // namespace Vellum

namespace Lightfoot {

/// One downloaded file in our own bundle format: the records of meshes, textures and sprite atlases, back to back.
/// Main thread only.
class NativeDataBundle {
public:
    NativeDataBundle(std::string bundleName, NativeDataPtr nativeData);

    const std::string& GetBundleName() const { return bundleName; }
    bool IsVaild() const { return nativeData && nativeData->IsVaild(); }

    /// The type is Mesh, Texture or RGUISpriteAtlas. A record is decoded once, and one that failed is not tried again.
    Handle<Object> LoadAsset(std::string_view assetName, const ObjectClass& type);
    std::vector<std::string> GetAllAssetNames() const;

    void Unload(bool unloadAllLoadedObjects);

private:
    struct AssetItem {
        Handle<Object> asset;
        bool hasFailed = false;
    };

    std::string bundleName;
    NativeDataPtr nativeData;
    OrderedMap<std::string, AssetItem> assetDic;
};

}  // namespace Lightfoot
