#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/files.h"
#include "client/loading/load_types.h"

namespace Lightfoot {

/// The client's own files on the device: downloads under the persistent root, and the copies that came with the
/// package. Paths are relative to the content root; one that would leave the cache is never read or written. Main
/// thread only.
class WebGLLoadCache {
public:
    /// A downloaded bundle on its way to the disk.
    struct WriteCacheItem {
        std::string bundleName;
        std::string md5;
        std::string extension;

        /// What the manifest promises.
        int size = 0;
        Bytes content;

        /// A bundle that is only fetched for later is not opened.
        bool isOpenAfterWrite = true;
        std::function<void(const BundlePtr& bundle, LoadResult result)> writeComplete;
    };

    /// Switches the cache on, removes the files that a killed process left half written, and reads the index of
    /// packaged files.
    static void Initialize();

    /// Writes waiting bundles, within the budget of one loading pass.
    static void Update();

    /// Drops the waiting bundles and the index. The cache stays on.
    static void Clear();

    static bool IsUseCache() { return isUseCache; }

    /// Takes the path as the index lists it, with the packaged folder in front.
    static bool IsInStreamingAssets(std::string_view relativePath);

    /// The packaged copy and the persistent one.
    static std::optional<Path> GetStreamingAssetPath(std::string_view relativePath);
    static std::optional<Path> TryGetCacheFilePath(std::string_view relativePath);

    /// The packaged copy, or else the persistent one, which must have the size when one is given.
    static std::optional<Path> FindLocalCopy(std::string_view relativePath, std::optional<int> size = {});

    /// Looks for the ".br" form when the file has one.
    static bool IsExistFileInCache(std::string_view filePath);

    /// A URL through which a request reads the file.
    static std::string PathToLocalUrl(const Path& localPath);

    /// Null unless a copy of the right size opens.
    static BundlePtr TryReadCache(std::string_view bundleName, std::string_view md5, std::string_view extension,
                                  int size);
    static void TryWriteCache(WriteCacheItem item, bool isSync);

    /// These two keep a file that is there already.
    static void TryCacheTextToFile(std::string_view relativePath, std::string_view data);
    static void TryCacheBytesToFile(std::string_view relativePath, ByteSpan data);
    static void TryCacheNativeDataToFile(std::string_view relativePath, ByteSpan data);

    /// Deletes the persistent copy of a file that proved damaged, and its ".br" form. Takes a URL or a relative path.
    static void DeleteCacheFile(std::string_view url);

    /// Outside the state that Clear empties: once on, the local cache stays on for the process.
    static inline bool isUseCache = false;
};

}  // namespace Lightfoot
