#pragma once

namespace Lightfoot::LoadingListeners {

/// Subscribes the loading services to the player's reports of WebGLGameEngineEvent: the background downloads and
/// loads, the disk cache, the memory collector, the script packs and the queue's background priority. The first call
/// subscribes, later ones do nothing, so every start may call it. Main thread only.
void Connect();

}  // namespace Lightfoot::LoadingListeners
