#pragma once

#include <string>

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

/// Everything that the registry shows to scripts, as Markdown, in alphabetical order.
std::string WriteScriptReference(const ScriptRegistry& registry);

}  // namespace Lightfoot
