#pragma once

#include "engine/ui/layout/layout_rebuilder.h"

namespace Vellum {

/// Keeps its object's rectangle at a ratio of width to height: one side follows the other, or the rectangle fits
/// inside its parent or covers it.
class AspectRatioFitter final : public LayoutController {
    VELLUM_CLASS(AspectRatioFitter, LayoutController)
public:
    LIGHTFOOT_MEMBER_ENUM(AspectMode, int, None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent);

    AspectMode GetAspectMode() const { return aspectMode; }
    void SetAspectMode(AspectMode value);
    float GetAspectRatio() const { return aspectRatio; }
    void SetAspectRatio(float value);

    void SetLayout(int axis) override;

protected:
    void Fields(FieldArchive& archive) override;

private:
    /// The size that fits into the parent's, or covers it.
    Vector2 FitParent(Vector2 parentSize, bool covers) const;

    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1.0f;
};

}  // namespace Vellum
