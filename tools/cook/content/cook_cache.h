#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "cook/content/file_set.h"

namespace Lightfoot::Cook {

/// The results of costly work, so that a cook repeats only what has changed. A key must name everything that its result
/// depends on. Any thread may use it.
class CookCache {
public:
    /// Lasts only as long as this object.
    CookCache() = default;
    /// Also knows what was saved in the folder under the same stamp, which stands for the program that did the work.
    CookCache(Path folder, std::string stamp) : folder(std::move(folder)), stamp(std::move(stamp)) {}

    /// The result shares the storage of what the cache keeps.
    std::optional<SharedBytes> Find(std::string_view key);
    void Store(std::string_view key, SharedBytes result);
    Bytes FindOrMake(std::string_view key, const std::function<Bytes()>& make);

    /// Brotli, remembered.
    Bytes Compress(ByteSpan content);

    /// Leaves in the folder what this cook has used, and no more. Throws CookError.
    void Save() const;

    /// Where the results are saved; empty for a cache that lasts only as long as this object.
    const Path& GetFolder() const { return folder; }

private:
    std::string GetFileName(std::string_view key) const;

    Path folder;
    std::string stamp;
    std::mutex mutex;
    FileSet used;
};

}  // namespace Lightfoot::Cook
