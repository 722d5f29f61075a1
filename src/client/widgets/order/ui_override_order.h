#pragma once

#include "client/render/order/override_order.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// A sub-canvas that takes its sorting order in the band of its interface's override-order group.
class UIOverrideOrder final : public Behaviour, public IOverrideOrder {
    VELLUM_CLASS(UIOverrideOrder, Behaviour)
public:
    Handle<GameObject> GetTarget() const override;

    /// Takes `incOrder` orders from `order` on, moved by `orderOffset`, or exactly `forceOrder` when that is set.
    void SetOverrideOrder(int order, int orderInterval, int maxOrder, int& inc) override;

    /// Leaves its group for the one of the nearest canvas scaler above it now.
    void ResetRootCanvas();

    bool isSupportClip = false;
    int incOrder = 1;
    int orderOffset = 0;
    int forceOrder = 0;

protected:
    void Start() override;
    void OnTransformParentChanged() override;
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

private:
    Handle<Canvas> groupCanvas;
};

}  // namespace Lightfoot
