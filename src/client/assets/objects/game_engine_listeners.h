#pragma once

namespace Lightfoot::AssetListeners {

/// Subscribes the asset services to the player's reports of WebGLGameEngineEvent: the warm-ups and the per-frame
/// budgets of objects and pools. The first call subscribes, later ones do nothing, so every start may call it. Main
/// thread only.
void Connect();

}  // namespace Lightfoot::AssetListeners
