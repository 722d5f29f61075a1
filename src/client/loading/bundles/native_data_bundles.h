#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/record_archive.h"

namespace Lightfoot {

/// One native-data bundle as the init-config pack lists it.
struct NativeDataBundleRecord {
    struct Asset {
        int32_t nameStrId = 0;
        int32_t offset = 0;
    };

    int32_t nameStrId = 0;
    int32_t md5StrId = 0;
    int32_t size = 0;
    int16_t assetCount = 0;  ///< 0 or less means none.
    std::vector<Asset> assets;
};

template <class Archive>
void Fields(Archive& archive, NativeDataBundleRecord& record) {
    archive.Value("nameStrId", record.nameStrId);
    archive.Value("md5StrId", record.md5StrId);
    archive.Value("size", record.size);
    archive.Value("assetCount", record.assetCount);
    archive.Elements("assets", record.assets, std::max<int>(record.assetCount, 0));
}

/// Knows where each asset's record begins in its native-data bundle, since those files have no table of their own.
/// Main thread only.
class NativeDataBundles {
public:
    static void OnGameStop();

    /// After the string pool. Also tells the manifest of each bundle. False for a damaged section.
    static bool ReadDataInBuffer(ByteSpan section);

    static std::optional<int> TryGetAssetBufferOffset(std::string_view abName, std::string_view assetName);
    static std::vector<std::string> GetAllAssetsName(std::string_view abName);

    /// Points an asset of a known bundle at its translated record.
    static void TryChangeAssetBufferOffsetForLang(std::string_view abName, std::string_view assetName, int offset);
};

}  // namespace Lightfoot
