#pragma once

#include "cook/importers.h"

namespace Lightfoot::Cook {

/// "NAME.skeleton" and the "NAME.regions" beside it become a skeleton data asset with its texts, atlas and material.
void ImportSkeleton(ImportContext& context);

}  // namespace Lightfoot::Cook
