#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class ScriptRegistry;

/// Declares the channel agent, the device, the stored settings and the host application's services.
void BindHost(ScriptRegistry& registry);

/// One of its steps: the functions that only web pages and mini-game hosts offer.
void BindPageHosts(ScriptRegistry& registry);

}  // namespace Lightfoot
