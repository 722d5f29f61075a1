#pragma once

#include "base/enum_names.h"
#include "base/event.h"
#include "base/handle.h"

namespace Vellum {

class Component;
class RectTransform;

/// Who needs the engine's widgets rebuilt although RGUI is in use.
LIGHTFOOT_FLAGS(ForceUpdateFlag, int, None = 0, ProfileWindow = 1, WasmSplitWindow = 2, ShowFPS = 4, WindowUser = 8);

/// A component that puts off its work until just before the canvases are drawn.
class ICanvasElement {
public:
    virtual void RebuildLayout() {}
    virtual void RebuildGraphic() {}

protected:
    ~ICanvasElement() = default;
};

/// Rebuilds the engine's widgets once a frame: layouts first, from the top of the hierarchy down, then graphics.
class CanvasUpdateRegistry {
public:
    /// Raised when the size that a graphic asks for may have changed, for whatever lays it out.
    static Event<const Handle<RectTransform>&> layoutDirtied;

    /// The component must be an ICanvasElement. Asking twice rebuilds it once. Asking during the rebuilds is safe,
    /// and is met in the same frame unless elements keep asking for each other.
    static void RegisterForLayoutRebuild(const Handle<Component>& element);
    static void RegisterForGraphicRebuild(const Handle<Component>& element);

    /// For an element that is switched off, so that the queues do not grow while rebuilds wait.
    static void Unregister(const Handle<Component>& element);

    /// While RGUI is in use, rebuilds wait until some force-update flag is set.
    static void SetIsUseRGUI(bool value);
    static void SetForceUpdateFlagInRGUI(bool value, ForceUpdateFlag flag);

    /// For the module.
    static void PerformUpdate();
    static void Stop();
};

}  // namespace Vellum
