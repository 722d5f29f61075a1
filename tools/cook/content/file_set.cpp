/*
 * Brings a folder in line with a FileSet in two separate passes, one that writes and one that
 * deletes. Files that already hold the right bytes are left untouched. The caller decides when the
 * old files go, which lets it announce new content first.
 */
#include "cook/content/file_set.h"

#include <fstream>

#include "cook/cook_error.h"
#include "cook/source_tree.h"

namespace Lightfoot::Cook {
namespace {

constexpr size_t kComparedChunkSize = 1 << 20;

/// Read a piece at a time: a file may be as large as a bundle, which must not be held a second time to be compared.
bool HoldsAlready(const Path& path, ByteSpan content) {
    std::error_code error;
    // The size settles most changes without reading. A file that does not exist sets `error` and
    // counts as different.
    if (std::filesystem::file_size(path, error) != content.size() || error) {
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<char> chunk(kComparedChunkSize);
    // Content of 2.5 MiB is compared in pieces of 1, 1 and 0.5 MiB.
    for (size_t done = 0; done < content.size(); done += chunk.size()) {
        const size_t size = std::min(chunk.size(), content.size() - done);
        if (!file.read(chunk.data(), static_cast<std::streamsize>(size)) ||
            !std::ranges::equal(AsBytes(std::string_view(chunk.data(), size)), content.subspan(done, size))) {
            return false;
        }
    }
    // Empty content skips the loop, so this still demands that the file could be opened.
    return static_cast<bool>(file);
}

void WriteIfChanged(const Path& folder, const std::string& name, const SharedBytes& content) {
    const std::optional<Path> path = JoinInside(folder, name);
    if (!path) {
        throw CookError(name, {}, "would lie outside the output folder");
    }
    if (HoldsAlready(*path, content.Get())) {
        return;
    }
    if (const WriteResult result = WriteFile(*path, content.Get()); !result) {
        throw CookError(*path, {}, result.GetMessage());
    }
}

}  // namespace

void WriteChangedFiles(const Path& folder, const FileSet& files, std::string_view last) {
    for (const auto& [name, content] : files) {
        if (name != last) {
            WriteIfChanged(folder, name, content);
        }
    }
    // A failed write above throws before this point, so the file that announces the others keeps
    // its old content.
    if (const auto found = files.find(last); found != files.end()) {
        WriteIfChanged(folder, found->first, found->second);
    }
}

void RemoveOtherFiles(const Path& folder, const FileSet& files) {
    SourceTree present;
    present.AddFolder(folder);
    for (const std::string& name : present.List()) {
        if (!files.contains(name)) {
            RemoveFile(folder / name);
        }
    }
}

}  // namespace Lightfoot::Cook
