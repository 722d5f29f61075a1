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

/// How far down a path the links are held to the folders.
enum class LinksChecked { ToTheEnd, ToItsFolder };

/// The path, unless a link on the way from the root leads out of the folders.
ScriptPath RefuseLinkOut(std::string_view call, std::string_view text, const Path& root, Path path,
                         std::span<const Path> folders, LinksChecked checked = LinksChecked::ToTheEnd) {
    const std::optional<LinkOut> linkOut =
        FindLinkOut(root, checked == LinksChecked::ToTheEnd ? path : path.parent_path(), folders);
    if (!linkOut) {
        return {.path = std::move(path)};
    }
    return {.refusal = Format("{0} refuses the path \"{1}\": {2} is a link to {3}, outside {4}", call, text,
                              linkOut->link.string(), linkOut->target.string(),
                              folders.size() == 1 ? "the data folder" : "the data folder and the package")};
}

}  // namespace

ScriptPath ResolveScriptWrite(std::string_view call, std::string_view text) {
    const Path& root = Application::GetPersistentRoot();
    std::optional<Path> path = JoinScriptPath(root, text);
    if (!path) {
        return Refuse(call, text, "the data folder");
    }
    return RefuseLinkOut(call, text, root, std::move(*path), std::span(&root, 1));
}

ScriptPath ResolveScriptRemoval(std::string_view call, std::string_view text) {
    const Path& root = Application::GetPersistentRoot();
    std::optional<Path> path = JoinScriptPath(root, text);
    if (!path) {
        return Refuse(call, text, "the data folder");
    }
    // "cache/" and "cache/." name the entry "cache", which goes by itself when it is a link.
    if (!path->has_filename()) {
        *path = path->parent_path();
    }
    return RefuseLinkOut(call, text, root, std::move(*path), std::span(&root, 1), LinksChecked::ToItsFolder);
}

ScriptPath ResolveScriptRead(std::string_view call, std::string_view text) {
    const Path roots[] = {Application::GetPersistentRoot(), Application::GetPackagedRoot()};
    std::optional<Path> inData = JoinScriptPath(roots[0], text);
    std::optional<Path> inPackage = JoinScriptPath(roots[1], text);
    const bool isInPackage = inPackage && (!inData || (!FileExists(*inData) && FileExists(*inPackage)));
    std::optional<Path>& path = isInPackage ? inPackage : inData;
    if (!path) {
        return Refuse(call, text, "the data folder or the package");
    }
    return RefuseLinkOut(call, text, roots[isInPackage ? 1 : 0], std::move(*path), roots);
}

}  // namespace Lightfoot
