#pragma once

#include "client/render/order/override_order.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/masks/masks.h"

namespace Lightfoot {

/// A sub-canvas that takes its sorting order in the band of its interface's override-order group. With clipping it
/// hands the rectangle of the mask above it on to the graphics below it, which the sub-canvas keeps from their mask.
class UIOverrideOrder final : public Behaviour, public IOverrideOrder, public IClippable {
    VELLUM_CLASS(UIOverrideOrder, Behaviour)
public:
    Handle<GameObject> GetTarget() const override;

    /// Takes `incOrder` orders from `order` on, moved by `orderOffset`, or exactly `forceOrder` when that is set.
    void SetOverrideOrder(int order, int orderInterval, int maxOrder, int& inc) override;

    /// Leaves its group for the one of the nearest canvas scaler above it now.
    void ResetRootCanvas();

    void SetClipRect(const Rect& rect, bool valid) override;
    void RecalculateClipping() override {}
    Handle<RectTransform> GetClippableRect() const override;

    bool isSupportClip = false;
    int incOrder = 1;
    int orderOffset = 0;
    int forceOrder = 0;

protected:
    void Start() override;
    void OnEnable() override { JoinMask(); }
    void OnDisable() override { LeaveMask(); }
    void OnTransformParentChanged() override;
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

private:
    void JoinMask();
    void LeaveMask();

    Handle<Canvas> groupCanvas;
    Handle<RectMask2D> lastMask;
    std::optional<Rect> clipRect;
};

}  // namespace Lightfoot
