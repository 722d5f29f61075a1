#pragma once

#include <vector>

#include "base/files.h"

namespace Base {

/// The files and folders that this process has synced to the disk since the last call, oldest first, each by the name
/// that it had when it was synced. The source file replaces fsync, so it is in no library: a test program that wants
/// the record lists it among its own sources.
std::vector<Path> TakeSyncedPaths();

}  // namespace Base
