#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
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
    /// Makes an asset from its record at the offset in the file; null for a damaged record.
    using Decoder = Handle<Object> (*)(ByteSpan file, int offset, std::string_view abName, std::string_view assetName);

    /// The classes of the records belong to the asset services, which give the decoder of each as they initialise.
    /// A type without one is not loaded. The decoders outlast a restart.
    static void SetDecoder(const ObjectClass& type, Decoder decoder);

    NativeDataBundle(std::string bundleName, NativeDataPtr nativeData);

    const std::string& GetBundleName() const { return bundleName; }
    bool IsVaild() const { return nativeData && nativeData->IsVaild(); }

    /// The type is one that has a decoder. A record is decoded once, and one that failed is not tried again.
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
