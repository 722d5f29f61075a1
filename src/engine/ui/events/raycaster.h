#pragma once

#include <climits>
#include <vector>

#include "engine/ui/events/event_data.h"

namespace Vellum {

/// Finds what lies under a pointer. It takes part while it is registered with the event system.
class IRaycaster {
public:
    static constexpr int kLowestPriority = INT_MIN;

    virtual bool IsActiveAndEnabled() const = 0;

    /// Appends its hits.
    virtual void Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) = 0;

    // Between raycasters, the hits of the deeper camera come first, then those of the higher priorities.
    virtual Handle<Camera> GetEventCamera() const = 0;
    virtual int GetSortOrderPriority() const { return kLowestPriority; }
    virtual int GetRenderOrderPriority() const { return kLowestPriority; }

    /// The depths of two hits are compared only when their raycasters agree on this.
    virtual const IRaycaster* GetRootRaycaster() const { return nullptr; }

protected:
    ~IRaycaster() = default;
};

/// Lets a component refuse hits on its own graphic and on those beneath it.
class ICanvasRaycastFilter {
public:
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Handle<Camera>& eventCamera) = 0;

protected:
    ~ICanvasRaycastFilter() = default;
};

}  // namespace Vellum
