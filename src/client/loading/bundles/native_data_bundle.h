#pragma once

#include <string>

#include "client/loading/download/webgl_native_data.h"

namespace Lightfoot {

/// One downloaded file in our own bundle format: the records of meshes, textures and sprite atlases, back to back.
class NativeDataBundle {
public:
    NativeDataBundle(std::string bundleName, NativeDataPtr nativeData);

    const std::string& GetBundleName() const { return bundleName; }
    bool IsVaild() const { return nativeData && nativeData->IsVaild(); }

    void Unload(bool unloadAllLoadedObjects);

private:
    std::string bundleName;
    NativeDataPtr nativeData;
};

}  // namespace Lightfoot
