/*
 * Maps relative source paths to files on disk, bytes in memory or links that lead out of their
 * folder. AddFolder and AddFile fill the map, and a later entry replaces an earlier one of the
 * same path, so the order of the calls decides which source is read. A link out is only noted when
 * added and becomes an error once Read asks for it.
 */
#include "cook/source_tree.h"

#include "base/format.h"
#include "cook/cook_error.h"

namespace Lightfoot::Cook {

void SourceTree::AddFolder(const Path& folder, Links links) {
    std::error_code error;
    // Links to folders are not followed, so only a link to a file can lead out.
    std::filesystem::recursive_directory_iterator entry(folder, error);
    for (; !error && entry != end(entry); entry.increment(error)) {
        // Hidden entries are left out, and a hidden folder is not entered either.
        if (entry->path().filename().native().starts_with('.')) {
            entry.disable_recursion_pending();
            continue;
        }
        if (!FileExists(entry->path())) {
            continue;
        }
        Source source = entry->path();
        if (std::error_code unknownType; links == Links::StayInside && entry->is_symlink(unknownType)) {
            if (std::optional<LinkOut> linkOut = FindLinkOut(folder, entry->path(), std::span(&folder, 1))) {
                source = std::move(*linkOut);
            }
        }
        files.insert_or_assign(entry->path().lexically_relative(folder).generic_string(), std::move(source));
    }
    // A failed increment also ends the loop, so the error has to be checked after it.
    if (error) {
        throw CookError(folder, {}, error.message());
    }
}

void SourceTree::AddFile(std::string path, Bytes content) {
    files.insert_or_assign(std::move(path), std::move(content));
}

std::vector<std::string> SourceTree::List(std::string_view folder) const {
    std::string prefix(folder);
    // The slash keeps "art" from matching "artists/a.png". Paths with the same prefix lie together
    // in the sorted map, so the loop can stop at the first mismatch.
    if (!prefix.empty() && !prefix.ends_with('/')) {
        prefix += '/';
    }
    std::vector<std::string> paths;
    for (auto file = files.lower_bound(prefix); file != files.end() && file->first.starts_with(prefix); ++file) {
        paths.push_back(file->first);
    }
    return paths;
}

Bytes SourceTree::Read(std::string_view path) const {
    const auto found = files.find(path);
    if (found == files.end()) {
        throw CookError(std::string(path), {}, "there is no such source file");
    }
    if (const auto* inMemory = std::get_if<Bytes>(&found->second)) {
        return *inMemory;
    }
    if (const auto* linkOut = std::get_if<LinkOut>(&found->second)) {
        throw CookError(std::string(path), {},
                        Format("is a link to {0}, which lies outside the game's folder", linkOut->target.string()));
    }
    std::optional<Bytes> content = ReadFile(std::get<Path>(found->second));
    if (!content) {
        throw CookError(std::string(path), {}, "cannot be read");
    }
    return std::move(*content);
}

}  // namespace Lightfoot::Cook
