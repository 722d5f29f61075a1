/*
 * Fits a root canvas to the screen by way of its scale factor. Enabling runs one pass at once,
 * then RGUIRunners repeats it before canvases render until the component is disabled. A pass works
 * out the factor from the display size and the settings read from the pool, and the setters
 * remember what they last sent, so that an unchanged value does not reach the canvas again.
 */
#include "client/rgui/graphics/canvas/rgui_canvas_scaler.h"

#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/rgui_core.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_scaling.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, CanvasScalerItem& item) {
    archive.Value("referenceResolution", item.referenceResolution);
    archive.Value("matchWidthOrHeight", item.matchWidthOrHeight);
    archive.Value("isResolutionAdapter", item.isResolutionAdapter);
}

Handle<Canvas> RGUICanvasScaler::GetCanvas() const {
    return node->canvas;
}

void RGUICanvasScaler::HandleScaleWithScreenSize() {
    SetScaleFactor(
        ScaleToMatchScreen(node->canvas->GetRenderingDisplaySize(), referenceResolution, matchWidthOrHeight));
    SetReferencePixelsPerUnit(RGUICore::pixelPixelsPerUnit);
}

void RGUICanvasScaler::SetScaleFactor(float scaleFactor) {
    // The canvas ignores the value that it holds, so a forced update goes by way of another one.
    constexpr float kForcingStep = 0.01f;
    // With a factor of 1.5 a forced pass sends 1.51 and then 1.5, even if 1.5 was also the last
    // one sent.
    if (forceUpdateScaler) {
        node->canvas->SetScaleFactor(scaleFactor + kForcingStep);
    } else if (scaleFactor == prevScaleFactor) {
        return;
    }
    node->canvas->SetScaleFactor(scaleFactor);
    prevScaleFactor = scaleFactor;
    // Forcing goes on while the node's rectangle still measures zero; the first pass that finds a
    // size ends it for good.
    forceUpdateScaler = forceUpdateScaler && node->rectTransform->GetSize() == Vector2::kZero;
}

void RGUICanvasScaler::SetReferencePixelsPerUnit(float referencePixelsPerUnit) {
    // The remembered value starts at 100, so a first value of 100 is not sent.
    if (std::exchange(prevReferencePixelsPerUnit, referencePixelsPerUnit) != referencePixelsPerUnit) {
        node->canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit);
    }
}

void RGUICanvasScaler::ReadInPool(int index) {
    const CanvasScalerItem& item = GetItem<CanvasScalerItem>(index);
    referenceResolution = item.referenceResolution;
    matchWidthOrHeight = item.matchWidthOrHeight;
    isResolutionAdapter = item.isResolutionAdapter;
}

void RGUICanvasScaler::OnEnableInNodeTree() {
    OnPreWillRenderCanvases();
    RGUIRunners::AddPreRenderCanvasesUpdate(this);
}

void RGUICanvasScaler::OnDisableInNodeTree() {
    RGUIRunners::RemovePreRenderCanvasesUpdate(this);
}

void RGUICanvasScaler::OnPreWillRenderCanvases() {
    // A nested canvas is skipped, as is a node without one.
    if (node->canvas && node->canvas->IsRootCanvas()) {
        HandleScaleWithScreenSize();
    }
}

}  // namespace Lightfoot
