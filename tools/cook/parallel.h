#pragma once

#include <cstddef>
#include <functional>

#include "base/prelude.h"

namespace Lightfoot::Cook {

/// Calls `work` for each index below `count`, on all cores, and returns when all are done. If calls throw, the
/// exception of the lowest index is passed on, so that the outcome does not depend on timing.
void ForEachInParallel(size_t count, const std::function<void(size_t)>& work);

}  // namespace Lightfoot::Cook
