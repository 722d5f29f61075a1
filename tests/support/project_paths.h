#pragma once

#include <string_view>

#include "base/files.h"

namespace Base {

/// A file or folder of the checkout, such as "content" or "sample/lua".
Path GetProjectPath(std::string_view relative);

/// A program of the same build as the running test, such as "lightfoot-serve".
Path GetProgramPath(std::string_view name);

/// The cooker's output for the sample. The test program must depend on the target `cooked_sample`.
inline Path GetCookedSample() {
    return GetProgramPath("lightfoot").parent_path().parent_path() / "sample/cooked";
}

}  // namespace Base
