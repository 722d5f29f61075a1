/*
 * Puts its own fsync before the C library's, which notes the name of each descriptor under a lock
 * and then calls the real one; TakeSyncedPaths hands the record over and empties it.
 */
#include "tests/support/sync_record.h"

#include <dlfcn.h>
#include <unistd.h>

#include <mutex>
#include <string>

namespace {

std::mutex mutex;
std::vector<Base::Path> synced;

/// The name under which the descriptor's file stands now.
Base::Path GetName(int descriptor) {
    std::error_code error;
    // A failed lookup gives an empty path instead of an exception.
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
}

}  // namespace

std::vector<Base::Path> Base::TakeSyncedPaths() {
    const std::lock_guard lock(mutex);
    return std::exchange(synced, {});
}

extern "C" int fsync(int descriptor) {
    using Sync = int (*)(int);
    // RTLD_NEXT skips this definition; a plain lookup could find it again and recurse without end.
    static const auto sync = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fsync"));
    {
        const std::lock_guard lock(mutex);
        synced.push_back(GetName(descriptor));
    }
    return sync(descriptor);
}
