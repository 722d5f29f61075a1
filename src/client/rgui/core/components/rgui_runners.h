#pragma once

#include "base/prelude.h"

namespace Lightfoot {

class RGUICom;

/// Calls the components that have asked for it at fixed moments of the frame, in the order of their registration.
///
/// An addition takes effect at the next walk of its runner; a removal also spares the component the rest of the present
/// one. A released component drops out by itself. Registrations are ignored while RGUI is stopped.
class RGUIRunners {
public:
    static void Initialize();
    static void OnGameStop();

    // These are called only while active and enabled.
    static void AddUpdate(RGUICom* com);
    static void RemoveUpdate(RGUICom* com);

    /// Priority 0 runs before priority 1.
    static void AddLateUpdate(RGUICom* com, int priority = 1);
    static void RemoveLateUpdate(RGUICom* com);

    // These are called whatever their state.
    static void AddPreRenderCanvasesUpdate(RGUICom* com);
    static void RemovePreRenderCanvasesUpdate(RGUICom* com);
    static void AddPostRenderCanvasesUpdate(RGUICom* com);
    static void RemovePostRenderCanvasesUpdate(RGUICom* com);

    static void Update();
    static void FixedUpdate();
    static void LateUpdate();
    static void OnPreWillRenderCanvases();
    static void OnPostWillRenderCanvases();
};

}  // namespace Lightfoot
