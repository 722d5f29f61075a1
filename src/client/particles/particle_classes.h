#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

/// The components, and the sections of a data file that they read.
void RegisterParticleClasses();
void BindParticles(ScriptRegistry& registry);

}  // namespace Lightfoot
