#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/files.h"

namespace Lightfoot {

/// Where a path that a script gives may lead. Scripts come from the server, so they write and remove only below the
/// data folder, and read only there and in the package. A relative path is taken below those folders, the data folder
/// first; an absolute one only when it already lies below one of them, which is how the client hands its folders to
/// the scripts (`Vellum.Application.persistentRoot`). Either way JoinInside makes the path, so neither a ".." nor the
/// folder itself gets through, and FindLinkOut then holds it to them by where it really leads: a link in the data
/// folder may lead anywhere, but no call goes out through it. Main thread only.
struct [[nodiscard]] ScriptPath {
    std::optional<Path> path;
    /// Empty unless the path was refused; then it names the call and the path, for the call's own error.
    std::string refusal;

    explicit operator bool() const { return path.has_value(); }
    const Path& operator*() const { return *path; }
};

/// For a file that the call writes.
ScriptPath ResolveScriptWrite(std::string_view call, std::string_view text);

/// For a file or folder that the call removes, named without a trailing "/", since a link is removed itself and never
/// followed: only the folders on the way to it are held to the data folder.
ScriptPath ResolveScriptRemoval(std::string_view call, std::string_view text);

/// For a file that the call reads. A relative path that names no file in the data folder is taken in the package when
/// the file is there, and otherwise stays in the data folder, so that the read fails there.
ScriptPath ResolveScriptRead(std::string_view call, std::string_view text);

}  // namespace Lightfoot
