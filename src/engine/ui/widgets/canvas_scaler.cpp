/*
 * Sets the scale factor and reference pixels of a root canvas, once when the component is enabled
 * and then before each canvas update, so changes to the display or the fields are picked up
 * without a notification.
 */
#include "engine/ui/widgets/canvas_scaler.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas/canvas_scaling.h"

namespace Vellum {

void CanvasScaler::OnEnable() {
    Canvas::preWillRenderCanvases.Add(this, &CanvasScaler::Apply);
    Apply();
}

void CanvasScaler::OnDisable() {
    Canvas::preWillRenderCanvases.Remove(this, &CanvasScaler::Apply);
}

void CanvasScaler::Apply() {
    const Handle<Canvas> canvas = IsActiveAndEnabled() ? GetGameObject()->GetComponent<Canvas>() : nullptr;
    // A nested canvas is left alone; only the root carries a scale.
    if (!canvas || !canvas->IsRootCanvas()) {
        return;
    }
    // A canvas in world space uses the constant scaleFactor even in the screen-size mode.
    const bool followsScreen =
        uiScaleMode == ScaleMode::ScaleWithScreenSize && canvas->GetRenderMode() != RenderMode::WorldSpace;
    canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit);
    canvas->SetScaleFactor(
        followsScreen ? ScaleToMatchScreen(canvas->GetRenderingDisplaySize(), referenceResolution, matchWidthOrHeight)
                      : scaleFactor);
}

void CanvasScaler::Fields(FieldArchive& archive) {
    archive.Value("uiScaleMode", uiScaleMode);
    archive.Value("referencePixelsPerUnit", referencePixelsPerUnit);
    archive.Value("scaleFactor", scaleFactor);
    archive.Value("referenceResolution", referenceResolution);
    archive.Value("matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace Vellum
