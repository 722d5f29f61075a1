#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"

namespace Base {

/// A new, empty folder that is removed with everything in it when this goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const Path& GetPath() const { return path; }
    Path operator/(const Path& relative) const { return path / relative; }

    /// Creates the file and its folders, and returns its full path.
    Path Write(const Path& relative, std::string_view content) const;
    Path Write(const Path& relative, ByteSpan content) const;

    /// The relative names of all files at any depth, sorted.
    std::vector<std::string> ListFiles() const;

private:
    Path path;
};

}  // namespace Base
