/*
 * Gives a test a folder of its own: the constructor creates it under the system's temporary
 * directory, the Write overloads fill it and throw when that fails, and the destructor removes it.
 */
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace Base {
namespace {

void ThrowIfFailed(const WriteResult& result, const Path& file) {
    if (!result) {
        throw std::system_error(result.error, file.string());
    }
}

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "lightfoot-XXXXXX";
    // mkdtemp replaces the six X in place, so `pattern` holds the real name only after this call.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), pattern);
    }
    path = pattern;
}

TempFolder::~TempFolder() {
    // A destructor must not throw, so a failed removal is ignored.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

Path TempFolder::Write(const Path& relative, std::string_view content) const {
    ThrowIfFailed(WriteTextFile(path / relative, content), relative);
    return path / relative;
}

Path TempFolder::Write(const Path& relative, ByteSpan content) const {
    ThrowIfFailed(WriteFile(path / relative, content), relative);
    return path / relative;
}

std::vector<std::string> TempFolder::ListFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
        if (entry.is_regular_file()) {
            names.push_back(entry.path().lexically_relative(path));
        }
    }
    // Directory iteration has no fixed order; sorting lets tests compare the whole list.
    std::ranges::sort(names);
    return names;
}

}  // namespace Base
