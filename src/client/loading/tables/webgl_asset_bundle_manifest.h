#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/record_archive.h"

namespace Lightfoot {

struct LzmaItem;

/// One bundle as the init-config pack lists it.
struct ManifestRecord {
    int32_t nameStrId = 0;
    int32_t md5StrId = 0;
    int32_t size = 0;
    int32_t assetCount = 0;
    /// All the bundles that must be open with it, also those that it needs only through others.
    std::vector<std::string> dependencies;
};

template <class Archive>
void Fields(Archive& archive, ManifestRecord& record) {
    archive.Value("nameStrId", record.nameStrId);
    archive.Value("md5StrId", record.md5StrId);
    archive.Value("size", record.size);
    archive.Value("assetCount", record.assetCount);
    archive.Array("dependencies", record.dependencies, kAsInt32,
                  [&](std::string& name) { archive.String("name", name, kAsInt16); });
}

/// Knows of every bundle whether it exists, which file holds it, and what it depends on. Unknown names get empty
/// answers and no log line. Main thread only.
class WebGLAssetBundleManifest {
public:
    /// The file to fetch for a bundle. While a pack would bring it, the md5 and the size are those of the pack.
    struct Info {
        std::string md5;
        int size = 0;
        std::string lzmaName;
        bool isNativeData = false;
    };

    /// After the string pool. False for a damaged section.
    static bool ReadDataInBuffer(ByteSpan section);
    static void Clear();
    /// For both, the first entry of a name stays.
    static void AddLzma(const std::shared_ptr<const LzmaItem>& pack);
    static void AddNativeData(std::string_view name, int md5StrId, int size, int assetCount);
    /// Both ignore a name that is not listed.
    static void TryChangeABManifestForLang(std::string_view name, int md5StrId, int byteSize);
    static void TryChangeNativeDataManifestForLang(std::string_view name, int md5StrId, int byteSize);

    /// A directory of bundles that this manifest does not list, the interface's data files, which says so as it reads
    /// itself. IsExists asks it too.
    static void SetOtherDirectory(bool (*isListed)(std::string_view name));

    static bool IsExists(std::string_view name);
    static bool IsNativeData(std::string_view name);
    static int GetABAssetCount(std::string_view name);
    static int TryGetABSize(std::string_view name);
    static std::optional<Info> TryGetInfo(std::string_view name);
    /// Good until the next start reads the manifest again.
    static const std::vector<std::string>& GetABDepList(std::string_view name);
    /// The plain bundles, in the manifest's order; good until the next start reads the manifest again.
    static const std::vector<std::string>& GetABNameList();
};

}  // namespace Lightfoot
