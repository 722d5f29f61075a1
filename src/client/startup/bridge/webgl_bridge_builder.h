#pragma once

namespace Lightfoot {

/// Fills WebGLBridge with what this host offers. The slots of the page's text fields and keyboard stay empty.
class WebGLBridgeBuilder {
public:
    /// The host's flags are copied as they are now. Twice without a stop between would deliver every touch twice.
    static void Initialize();
    static void OnGameStop();
};

}  // namespace Lightfoot
