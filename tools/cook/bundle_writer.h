#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/files.h"
#include "engine/assets/bundle_file.h"

namespace Lightfoot::Cook {

/// Writes one bundle as its assets come, keeping each in a temporary file once it is written, so that a model of many
/// large pictures holds one of them at a time, and the bundle is read back whole only once all of it is known to fit.
/// One thread at a time.
class BundleWriter {
public:
    /// The manifest gives a bundle's size as an int32.
    static constexpr size_t kMaxSize = INT32_MAX;

    /// The temporary file lies in `spillFolder`, made when it is missing, and has no name there from the start, so
    /// that its space comes back however the cook ends. The system's folder for temporary files may be held in memory,
    /// which would take the pictures back into memory that the cook does not count. Throws CookError when the file
    /// cannot be made.
    BundleWriter(std::string bundleName, const Path& spillFolder);

    /// Each source file's assets come after this. The file's main asset goes before its others, whenever it comes.
    void BeginFile(std::string path);

    /// Throws CookError, naming the file, the bundle and the limit, for an asset that would make the bundle too large.
    /// Once that has happened, nothing more goes in: the bundle is of no use.
    void Add(const StoredAsset& asset, bool isMain);

    /// Forgets the assets of the file that began last, which has failed.
    void DropFile();

    /// The bundle of the files that were not dropped, or an empty one once an asset has been refused, which is of no
    /// more use but takes no memory. Throws CookError when the temporary file cannot be read.
    Bytes Finish();

private:
    /// Where an entry lies in the temporary file.
    struct Piece {
        int64_t offset = 0;
        size_t size = 0;
    };

    [[noreturn]] void FailSpill(const std::string& what) const;

    std::string name;
    size_t headSize = 0;
    std::string filePath;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> spill;
    int64_t spillSize = 0;
    /// In the bundle's order.
    std::vector<Piece> pieces;
    size_t firstOfFile = 0;
    size_t entriesSize = 0;
    bool isFull = false;
};

}  // namespace Lightfoot::Cook
