#include "client/shell/io/script_paths.h"

#include "base/format.h"
#include "engine/platform/application.h"

namespace Lightfoot {
namespace {

/// The path below the root, for a text that is relative or absolute and below the root; nothing otherwise.
std::optional<Path> JoinScriptPath(const Path& root, std::string_view text) {
    if (root.empty()) {
        return std::nullopt;
    }
    const Path given(text);
    if (!given.is_absolute()) {
        return JoinInside(root, text);
    }
    Path base = root.lexically_normal();
    if (!base.has_filename()) {
        base = base.parent_path();
    }
    // Seen from the root, a path outside it begins with "..", which JoinInside refuses as it does in a relative one.
    return JoinInside(root, given.lexically_normal().lexically_relative(base).native());
}

ScriptPath Refuse(std::string_view call, std::string_view text, std::string_view folders) {
    return {.refusal = Format("{0} refuses the path \"{1}\": a script's files lie below {2}", call, text, folders)};
}

}  // namespace

ScriptPath ResolveScriptWrite(std::string_view call, std::string_view text) {
    if (std::optional<Path> path = JoinScriptPath(Application::GetPersistentRoot(), text)) {
        return {.path = std::move(path)};
    }
    return Refuse(call, text, "the data folder");
}

ScriptPath ResolveScriptRead(std::string_view call, std::string_view text) {
    std::optional<Path> inData = JoinScriptPath(Application::GetPersistentRoot(), text);
    std::optional<Path> inPackage = JoinScriptPath(Application::GetPackagedRoot(), text);
    if (inPackage && (!inData || (!FileExists(*inData) && FileExists(*inPackage)))) {
        return {.path = std::move(inPackage)};
    }
    if (inData) {
        return {.path = std::move(inData)};
    }
    return Refuse(call, text, "the data folder or the package");
}

}  // namespace Lightfoot
