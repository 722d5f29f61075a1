#pragma once

#include "cook/import_context.h"

// The importers of animation that is written as JSON. The sources are described in docs/content.md.

namespace Lightfoot::Cook {

void ImportAnimationClip(ImportContext& context);
void ImportAnimatorController(ImportContext& context);
void ImportTimeline(ImportContext& context);

}  // namespace Lightfoot::Cook
