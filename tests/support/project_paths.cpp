/*
 * Resolves paths against the project folder fixed at build time and the running executable's own
 * folder.
 */
#include "tests/support/project_paths.h"

namespace Base {

Path GetProjectPath(std::string_view relative) {
    return Path(LIGHTFOOT_PROJECT_FOLDER) / relative;
}

Path GetProgramPath(std::string_view name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

}  // namespace Base
