#pragma once

namespace Vellum {

/// The interface module: canvases, events, gestures and the engine's own widgets.
class UIModule {
public:
    static void Start();
    static void Stop();

    /// For the game's start. A device that is low on memory keeps fewer meshes in the pools.
    static void Configure(bool isLowMemoryDevice, bool isAssetBundleMode);
    static bool IsAssetBundleMode();
};

}  // namespace Vellum
