#include "engine/ui/layout/aspect_ratio_fitter.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/rect_transform.h"

namespace Vellum {

void AspectRatioFitter::SetAspectMode(AspectMode value) {
    if (aspectMode != value) {
        aspectMode = value;
        SetDirty();
    }
}

void AspectRatioFitter::SetAspectRatio(float value) {
    if (aspectRatio != value) {
        aspectRatio = value;
        SetDirty();
    }
}

void AspectRatioFitter::SetLayout(int axis) {
    // Both sides are known after the first pass, and the ratio needs both.
    if (axis != 1 || aspectRatio <= 0.0f) {
        return;
    }
    RectTransform& rect = *GetRectTransform();
    const Vector2 size = rect.GetSize();
    switch (aspectMode) {
        case AspectMode::None:
            return;
        case AspectMode::WidthControlsHeight:
            rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.x / aspectRatio);
            return;
        case AspectMode::HeightControlsWidth:
            rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.y * aspectRatio);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const Handle<RectTransform> parent = rect.GetParent().As<RectTransform>();
            if (!parent) {
                return;
            }
            const Vector2 parentSize = parent->GetSize();
            const Vector2 wanted = FitParent(parentSize, aspectMode == AspectMode::EnvelopeParent);
            rect.SetPlacement(Vector2::kZero, Vector2::kOne, Vector3::kZero, wanted - parentSize, rect.GetPivot());
            return;
        }
    }
}

Vector2 AspectRatioFitter::FitParent(Vector2 parentSize, bool covers) const {
    const Vector2 byWidth{parentSize.x, parentSize.x / aspectRatio};
    const Vector2 byHeight{parentSize.y * aspectRatio, parentSize.y};
    const bool widthIsShort = byWidth.y <= parentSize.y;
    return widthIsShort != covers ? byWidth : byHeight;
}

void AspectRatioFitter::Fields(FieldArchive& archive) {
    archive.Value("aspectMode", aspectMode);
    archive.Value("aspectRatio", aspectRatio);
}

}  // namespace Vellum
