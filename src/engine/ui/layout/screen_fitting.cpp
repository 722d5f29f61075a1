/*
 * Fits pictures and panels to screens of differing shape. For safe areas, SafeAreaLogic passes the
 * device's area to ReferenceSafeArea::Update, which converts it to reference units and says
 * whether the panel is out of place; Inset then moves the panel's edges and returns the wider
 * reference resolution for the parent's scaler. The converted area and the reference resolution
 * are shared by all panels of a host, so a panel that wakes later can be inset at once.
 */
#include "engine/ui/layout/screen_fitting.h"

#include "engine/platform/screen.h"

namespace Vellum {

// With a reference of 1920x1080, a screen of 2400x1080 gives 2.22 > 1.78 and so 1. Equal shapes
// give 0.
float ChooseScreenMatch(Vector2 screenSize, Vector2 referenceResolution) {
    return screenSize.x / screenSize.y > referenceResolution.x / referenceResolution.y ? 1.0f : 0.0f;
}

void StretchOverParent(RectTransform& rect) {
    rect.SetAnchorMin(Vector2::kZero);
    rect.SetAnchorMax(Vector2::kOne);
}

void ScaleToCover(RectTransform& picture, Vector2 areaSize, bool mayShrink) {
    const Vector2 size = picture.GetSize();
    if (size.x == 0.0f || size.y == 0.0f || areaSize.x == 0.0f || areaSize.y == 0.0f) {
        return;
    }
    // The larger ratio covers both axes: a 100x50 picture over 200x200 has ratios 2 and 4, and at
    // 4 it measures 400x200.
    const float covering = std::max(areaSize.x / size.x, areaSize.y / size.y);
    const float scale = mayShrink ? covering : std::max(covering, 1.0f);
    if (picture.GetLocalScale().x != scale || picture.GetLocalScale().y != scale) {
        picture.SetLocalScale(Vector3::kOne * scale);
    }
}

bool ReferenceSafeArea::Update(const Rect& safeArea, Vector2 resolution, const RectTransform& panel) {
    if (panel.GetOffsetMin().x < 0.0f || resolution.x <= 0.0f || resolution.y <= 0.0f ||
        safeArea.Size().Equals(Screen::GetSize())) {
        return false;
    }
    const Vector2 ratio = referenceResolution / resolution;
    // With a reference of 1920x1080 and a resolution of 2400x1080, a safe area from x = 100 and
    // 2200 wide becomes x = 80 and 1760 wide.
    area = {std::floor(ratio.x * safeArea.x), std::floor(ratio.y * safeArea.y), std::floor(ratio.x * safeArea.width),
            std::floor(ratio.y * safeArea.height)};
    // The upper offset counts from the parent's upper right corner, hence the subtraction: a right
    // edge at 1840 of 1920 gives -80.
    return panel.GetOffsetMin() != area.Min() || panel.GetOffsetMax() != area.Max() - referenceResolution;
}

std::optional<Vector2> ReferenceSafeArea::Inset(RectTransform& panel) const {
    if (area.width == 0.0f || area.height == 0.0f) {
        return std::nullopt;
    }
    panel.SetOffsetMin(area.Min());
    panel.SetOffsetMax(area.Max() - referenceResolution);
    // An area 1760 wide in a reference of 1920 gives 1920 + 80 = 2000. The height stays as it is.
    return referenceResolution + Vector2{(referenceResolution.x - area.width) / 2.0f, 0.0f};
}

void SafeAreaLogic::WakePanel(RectTransform& panel) {
    StretchOverParent(panel);
    ReferenceSafeArea& shared = GetSharedArea();
    // The reference is read only while it is unset. WidenParentScaler changes a scaler's
    // reference, and reading that back would widen it again from the widened value.
    if (shared.referenceResolution == Vector2::kZero) {
        if (const std::optional<Vector2> reference = FindScalerAbove()) {
            shared.referenceResolution = *reference;
        }
    }
    AdjustLayout(panel);
}

bool SafeAreaLogic::ApplySafeArea(RectTransform& panel, const Rect& safeArea, Vector2 resolution) {
    if (!GetSharedArea().Update(safeArea, resolution, panel)) {
        return false;
    }
    AdjustLayout(panel);
    return true;
}

void SafeAreaLogic::AdjustLayout(RectTransform& panel) {
    if (const std::optional<Vector2> widened = GetSharedArea().Inset(panel)) {
        WidenParentScaler(*widened);
    }
}

}  // namespace Vellum
