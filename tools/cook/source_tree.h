#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/files.h"

namespace Lightfoot::Cook {

/// The source files, by their paths from the root ("ui/icons/sword.png"), from folders on disk or from memory. What is
/// added later hides what was at the same path. Once it is filled, any thread may read it.
class SourceTree {
public:
    /// Adds all that is below the folder, except hidden files and folders. Throws CookError when it cannot be listed.
    void AddFolder(const Path& folder);
    void AddFile(std::string path, Bytes content);
    void AddFile(std::string path, std::string_view content) { AddFile(std::move(path), ToBytes(content)); }
    void Remove(const std::string& path) { files.erase(path); }

    bool Contains(std::string_view path) const { return files.contains(path); }

    /// The paths below a folder, or all of them, sorted.
    std::vector<std::string> List(std::string_view folder = {}) const;

    /// Throws CookError when the file is missing or unreadable.
    Bytes Read(std::string_view path) const;

private:
    std::map<std::string, std::variant<Path, Bytes>, std::less<>> files;
};

}  // namespace Lightfoot::Cook
