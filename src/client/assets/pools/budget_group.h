#pragma once

#include <array>

#include "client/loading/load_types.h"

namespace Lightfoot {

using ByBudgetGroup = std::array<int, ToUnderlying(LimitCountGroup::Max)>;

/// Whose budget a load or a creation falls under. Behind a full-screen view the scene's work gives way to the view's.
LimitCountGroup GetBudgetGroup(LoadPriority priority);

}  // namespace Lightfoot
