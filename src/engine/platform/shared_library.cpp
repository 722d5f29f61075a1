/*
 * Loads a library through dlopen and looks up its symbols, keeping the first problem as text.
 */
#include "engine/platform/shared_library.h"

#include <dlfcn.h>

#include "base/format.h"

namespace Vellum {

SharedLibrary::SharedLibrary(const char* fileName) : fileName(fileName) {
    handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        problem = dlerror();
    }
}

void* SharedLibrary::FindSymbol(const char* name) {
    void* symbol = handle ? dlsym(handle, name) : nullptr;
    // After a failed load the loader's reason stays, and later lookups just return null.
    if (!symbol && problem.empty()) {
        problem = Format("{0} lacks {1}", fileName, name);
    }
    return symbol;
}

}  // namespace Vellum
