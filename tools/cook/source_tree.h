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
    /// Where the links to files in a folder may lead. Links to folders are never followed.
    enum class Links {
        /// A game's folder: what lies outside it is not its artists' to publish.
        StayInside,
        /// The content that comes with the cooker, which links to fonts that the system installs.
        MayLeadOut,
    };

    /// Adds all that is below the folder, except hidden files and folders. A link to a file is that file, unless it
    /// leads out where it may not: then it is listed, so that what names it learns why it cannot have it, but never
    /// read. Throws CookError when the folder cannot be listed.
    void AddFolder(const Path& folder, Links links = Links::StayInside);
    void AddFile(std::string path, Bytes content);
    void AddFile(std::string path, std::string_view content) { AddFile(std::move(path), ToBytes(content)); }
    void Remove(const std::string& path) { files.erase(path); }

    bool Contains(std::string_view path) const { return files.contains(path); }

    /// The paths below a folder, or all of them, sorted.
    std::vector<std::string> List(std::string_view folder = {}) const;

    /// Throws CookError when the file is missing, unreadable or a link that leads out of its folder.
    Bytes Read(std::string_view path) const;

private:
    /// A file on disk, one in memory, or a link out of its folder.
    using Source = std::variant<Path, Bytes, LinkOut>;

    std::map<std::string, Source, std::less<>> files;
};

}  // namespace Lightfoot::Cook
