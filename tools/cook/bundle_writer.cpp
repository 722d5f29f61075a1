/*
 * Builds one bundle by writing each entry to an unnamed temporary file as it comes and keeping
 * only its offset and size in memory. The list of pieces, not the file, holds the bundle's order,
 * so a main asset can go ahead of others and a failed file can be dropped without rewriting
 * anything. BeginFile marks where a source file's pieces start, which both Add and DropFile rely
 * on. Finish reads the pieces back in list order behind the head and seals the result.
 */
#include "cook/bundle_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/format.h"
#include "cook/cook_error.h"

namespace Lightfoot::Cook {
namespace {

/// A new file in the folder, removed from it at once: only the open file holds it.
std::FILE* OpenUnnamedFile(const Path& folder) {
    // A failure here is left to mkostemp, which then fails too and sets the errno that FailSpill
    // reports.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string name = (folder / "bundle-XXXXXX").native();
    const int descriptor = mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    unlink(name.c_str());
    std::FILE* file = fdopen(descriptor, "w+b");
    // fdopen takes over the descriptor only when it succeeds, so otherwise it must be closed here.
    if (!file) {
        close(descriptor);
    }
    return file;
}

}  // namespace

// The head is measured with a count of 0, before any asset is known, so its size must not depend
// on the count: Finish writes the real count and still puts the first entry at headSize.
BundleWriter::BundleWriter(std::string bundleName, const Path& spillFolder)
    : name(std::move(bundleName)),
      headSize(BundleFile::WriteHead(name, 0).size()),
      spill(OpenUnnamedFile(spillFolder), &std::fclose) {
    if (!spill) {
        FailSpill("made");
    }
}

void BundleWriter::BeginFile(std::string path) {
    filePath = std::move(path);
    firstOfFile = pieces.size();
}

void BundleWriter::Add(const StoredAsset& asset, bool isMain) {
    if (isFull) {
        return;
    }
    // Measured first: an entry that would not fit is never made, and one may pass what its own prefixes can count.
    if (BundleFile::GetEntrySize(asset) > kMaxSize - headSize - entriesSize) {
        isFull = true;
        // For the path "a.fbx#skin" the part is "#skin", and the error's field becomes "skin".
        const std::string_view part = std::string_view(asset.path).substr(SourcePathOf(asset.path).size());
        throw CookError(filePath, std::string(part.empty() ? part : part.substr(1)),
                        Format("the bundle {0} cannot hold this as well: it would pass {1} bytes, the most that one "
                               "bundle holds",
                               name, kMaxSize));
    }
    const Bytes entry = BundleFile::WriteEntry(asset);
    if (std::fwrite(entry.data(), 1, entry.size(), spill.get()) != entry.size()) {
        FailSpill("written");
    }
    const Piece piece{spillSize, entry.size()};
    spillSize += static_cast<int64_t>(entry.size());
    entriesSize += entry.size();
    // With two pieces of earlier files and c, d of this one, firstOfFile is 2, and a main asset
    // goes in at 2, before c and d.
    pieces.insert(isMain ? pieces.begin() + static_cast<ptrdiff_t>(firstOfFile) : pieces.end(), piece);
}

// The dropped bytes stay in the temporary file and spillSize still counts them, since later
// entries are written after them. Only entriesSize, which limits the bundle, goes down.
void BundleWriter::DropFile() {
    for (size_t index = firstOfFile; index < pieces.size(); ++index) {
        entriesSize -= pieces[index].size;
    }
    pieces.resize(firstOfFile);
}

Bytes BundleWriter::Finish() {
    if (isFull) {
        pieces.clear();
        entriesSize = 0;
    }
    Bytes bytes = BundleFile::WriteHead(name, pieces.size());
    bytes.resize(headSize + entriesSize);
    uint8_t* next = bytes.data() + headSize;
    // Reading on where the last piece ended needs no seek, and most pieces follow the one before.
    int64_t position = -1;
    // No piece has the offset -1, so the first one always seeks, which C requires between writing
    // a stream and reading it.
    for (const Piece& piece : pieces) {
        if (piece.offset != position && fseeko(spill.get(), piece.offset, SEEK_SET) != 0) {
            FailSpill("read");
        }
        if (std::fread(next, 1, piece.size, spill.get()) != piece.size) {
            FailSpill("read");
        }
        next += piece.size;
        position = piece.offset + static_cast<int64_t>(piece.size);
    }
    BundleFile::Seal(bytes);
    return bytes;
}

void BundleWriter::FailSpill(const std::string& what) const {
    throw CookError(name, {},
                    Format("the temporary file of the bundle cannot be {0}: {1}", what, std::strerror(errno)));
}

}  // namespace Lightfoot::Cook
