#pragma once

#include <optional>
#include <string>

#include "base/record_archive.h"

namespace Lightfoot {

/// Turns the guid by which components and scenes refer to an asset into the names that load it. Main thread only.
class WebGLDatabase {
public:
    struct AssetItem {
        int32_t guidStrId = 0;
        int32_t bundleNameId = 0;
        int32_t assetNameId = 0;
    };

    /// The names are the string pool's own.
    struct AssetPath {
        const std::string& abName;
        const std::string& assetName;
    };

    /// False for a damaged section.
    static bool ReadDataInBuffer(ByteSpan section);
    /// An id of 0 or less means no asset. Any other that is missing is logged, once.
    static std::optional<AssetPath> GuidToPath(int guidStrId);
};

template <class Archive>
void Fields(Archive& archive, WebGLDatabase::AssetItem& item) {
    archive.Value("guidStrId", item.guidStrId);
    archive.Value("bundleNameId", item.bundleNameId);
    archive.Value("assetNameId", item.assetNameId);
}

}  // namespace Lightfoot
