#include "cook/content/file_set.h"

#include "cook/cook_error.h"
#include "cook/source_tree.h"

namespace Lightfoot::Cook {
namespace {

void WriteIfChanged(const Path& folder, const std::string& name, const Bytes& content) {
    const std::optional<Path> path = JoinInside(folder, name);
    if (!path) {
        throw CookError(name, {}, "would lie outside the output folder");
    }
    if (ReadFile(*path) == content) {
        return;
    }
    if (const WriteResult result = WriteFile(*path, content); !result) {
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
