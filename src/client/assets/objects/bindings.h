#pragma once

namespace Lightfoot {

class ScriptRegistry;

/// The services through which scripts ask for assets and objects.
void BindAssetRequests(ScriptRegistry& registry);

}  // namespace Lightfoot
