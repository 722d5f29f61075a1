#pragma once

#include <string>
#include <string_view>

#include "base/files.h"

namespace Lightfoot {

/// The disk cache's file operations, on absolute paths. One that cannot write throws std::system_error.
class FilesUtility {
public:
    /// Creates the folder that the file is to lie in.
    static void InsureDirectory(const Path& file);
    static bool IsFileExists(const Path& file) { return FileExists(file); }

    /// In whole "kb", in fractional "mb", or else in bytes. 0 for a missing file.
    static float GetFileSize(const Path& file, std::string_view unit);
    static void WriteAllText(const Path& file, std::string_view contents);
};

/// The files that are packaged with the application.
class StreamingAssets {
public:
    /// Reads ASCII: any other byte becomes "?". Empty for a file that is not in the package.
    static std::string ReadAllText(std::string_view relativePath);
};

}  // namespace Lightfoot
