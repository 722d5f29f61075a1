#pragma once

#include "engine/ui/canvas/canvas.h"

namespace Vellum {

/// Keeps the scale factor of the root canvas on its object in step with the display.
class CanvasScaler final : public Behaviour {
    VELLUM_CLASS(CanvasScaler, Behaviour)
public:
    LIGHTFOOT_MEMBER_ENUM(ScaleMode, int, ConstantPixelSize, ScaleWithScreenSize);

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float referencePixelsPerUnit = Canvas::kDefaultReferencePixelsPerUnit;

    /// For a constant pixel size.
    float scaleFactor = 1.0f;

    /// For scaling with the screen: see ScaleToMatchScreen.
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

private:
    void Apply();
};

}  // namespace Vellum
