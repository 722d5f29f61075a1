/*
 * Wraps file calls for the disk cache and the package, turning a failed write into an exception
 * and a failed read into zero or an empty text.
 */
#include "client/shell/io/files_utility.h"

#include <algorithm>

#include "engine/platform/application.h"

namespace Lightfoot {
namespace {

constexpr uintmax_t kKilobyte = 1024;
constexpr uint8_t kLastAscii = 0x7F;

}  // namespace

void FilesUtility::InsureDirectory(const Path& file) {
    std::filesystem::create_directories(file.parent_path());
}

float FilesUtility::GetFileSize(const Path& file, std::string_view unit) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        return 0.0f;
    }
    if (unit == "mb") {
        // The cast comes before the divisions, which keeps the fraction: 1572864 bytes give 1.5.
        // The "kb" branch divides integers, so 1536 bytes give 1.
        return static_cast<float>(size) / kKilobyte / kKilobyte;
    }
    return static_cast<float>(unit == "kb" ? size / kKilobyte : size);
}

void FilesUtility::WriteAllText(const Path& file, std::string_view contents) {
    if (const WriteResult written = WriteTextFile(file, contents); !written) {
        throw std::system_error(written.error, file);
    }
}

std::string StreamingAssets::ReadAllText(std::string_view relativePath) {
    const std::optional<Path> file = JoinInside(Application::GetPackagedRoot(), relativePath);
    std::string text = file ? ReadTextFile(*file).value_or("") : "";
    // Works byte by byte, so a character of three UTF-8 bytes becomes three question marks.
    std::ranges::replace_if(text, [](uint8_t byte) { return byte > kLastAscii; }, '?');
    return text;
}

}  // namespace Lightfoot
