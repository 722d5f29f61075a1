#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/files.h"
#include "base/shared_bytes.h"

namespace Lightfoot::Cook {

/// The contents of files, by their paths below some folder. A file that is also kept elsewhere (a bundle, which the
/// cache and the packs hold too) shares its bytes rather than being copied.
using FileSet = std::map<std::string, SharedBytes, std::less<>>;

/// Writes the files that the folder lacks or holds in another form. The one named `last` comes after all others.
/// Throws CookError.
void WriteChangedFiles(const Path& folder, const FileSet& files, std::string_view last = {});

void RemoveOtherFiles(const Path& folder, const FileSet& files);

}  // namespace Lightfoot::Cook
