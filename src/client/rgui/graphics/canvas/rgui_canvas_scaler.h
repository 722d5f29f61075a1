#pragma once

#include "client/rgui/core/components/rgui_com.h"

namespace Vellum {
class Canvas;
}

namespace Lightfoot {

struct CanvasScalerItem {
    Vector2 referenceResolution;
    float matchWidthOrHeight = 0.0f;
    bool isResolutionAdapter = false;
};

void Fields(RGUIArchive& archive, CanvasScalerItem& item);

/// Scales a root canvas so that a layout made for the reference resolution fills the screen.
class RGUICanvasScaler final : public RGUICom {
public:
    Handle<Canvas> GetCanvas() const;
    void GetInspectorInfo(Vector2& referenceResolution, float& matchWidthOrHeight) const {
        referenceResolution = this->referenceResolution;
        matchWidthOrHeight = this->matchWidthOrHeight;
    }
    void SetMatchWidthOrHeight(float value) { matchWidthOrHeight = value; }
    void HandleScaleWithScreenSize();
    void SetScaleFactor(float scaleFactor);
    void SetReferencePixelsPerUnit(float referencePixelsPerUnit);

    void ReadInPool(int index) override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnPreWillRenderCanvases() override;

    Vector2 referenceResolution;

    /// 0 matches the width and 1 the height.
    float matchWidthOrHeight = 0.0f;

    /// Kept for others; the scaler itself does not read it.
    bool isResolutionAdapter = false;

private:
    float prevScaleFactor = 0.0f;
    bool forceUpdateScaler = true;
    float prevReferencePixelsPerUnit = 100.0f;
};

}  // namespace Lightfoot
