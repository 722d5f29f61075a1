#pragma once

namespace Lightfoot {

/// Fills WebGLBridge with what this host offers. The slots of the page's text fields stay empty, and so does the
/// keyboard's on a web page; the desktop types into a field that asks from the engine's keys.
class WebGLBridgeBuilder {
public:
    /// The host's flags are copied as they are now. Twice without a stop between would deliver every touch twice.
    static void Initialize();
    static void OnGameStop();
};

}  // namespace Lightfoot
