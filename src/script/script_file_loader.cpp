/*
 * Looks a script up by name in the search folders, in the order they were added, and keeps the
 * bytes of the last read in the loader.
 */
#include "script/script_file_loader.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kExtension = ".lua";

ScriptFileLoader* current = nullptr;

}  // namespace

ScriptFileLoader::ScriptFileLoader() {
    current = this;
}

ScriptFileLoader::~ScriptFileLoader() {
    Dispose();
}

ScriptFileLoader* ScriptFileLoader::GetCurrent() {
    return current;
}

void ScriptFileLoader::Dispose() {
    // A loader that a newer one has replaced must not clear the newer one's place.
    if (current == this) {
        current = nullptr;
    }
}

void ScriptFileLoader::AddSearchFolder(Path folder) {
    folders.push_back(std::move(folder));
}

std::optional<ByteSpan> ScriptFileLoader::ReadFile(std::string_view fileName) {
    std::string relative(fileName);
    if (!relative.ends_with(kExtension)) {
        relative += kExtension;
    }
    for (const Path& folder : folders) {
        const std::optional<Path> path = JoinInside(folder, relative);
        // The returned span views lastRead, so it holds only until the next folder is tried, even
        // by a failing search.
        lastRead = path ? Base::ReadFile(*path) : std::nullopt;
        if (lastRead) {
            return *lastRead;
        }
    }
    return std::nullopt;
}

}  // namespace Lightfoot
