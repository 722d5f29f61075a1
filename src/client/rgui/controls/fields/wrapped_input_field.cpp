/*
 * Answers the host page's questions about the wrapped input field: font size, placeholder,
 * selection and place on the screen. Rebuild compares the field's selection with the one it saw
 * last, to decide whether the label needs updating.
 */
#include "client/rgui/controls/fields/wrapped_input_field.h"

#include "client/rgui/core/nodes/rgui_node.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/rect_transform_utility.h"

namespace Lightfoot {

int WrappedInputField::GetFontSize() const {
    const RGUIText* text = input->GetTextComponent();
    return text ? text->GetFontSize() : 0;
}

std::string WrappedInputField::GetPlaceholder() const {
    const RGUIText* text = input->GetPlaceholder();
    return text ? text->GetText() : std::string();
}

Rect WrappedInputField::GetScreenRect() const {
    const RGUINode& node = *input->node;
    const Handle<Camera> camera = node.canvas ? node.canvas->GetEventCamera() : nullptr;
    const RectTransform::Corners corners = node.rectTransform->GetWorldCorners();
    // Both bounds start at a real corner, so the box never stretches to the screen's origin.
    Vector2 low = RectTransformUtility::WorldToScreenPoint(camera, corners.front());
    Vector2 high = low;
    for (const Vector3& corner : corners) {
        const Vector2 point = RectTransformUtility::WorldToScreenPoint(camera, corner);
        low = Vector2::Min(low, point);
        high = Vector2::Max(high, point);
    }
    return Rect::FromMinMax(low, high);
}

std::pair<int, int> WrappedInputField::GetSelection() const {
    return {input->GetSelectionAnchorPosition(), input->GetSelectionFocusPosition()};
}

void WrappedInputField::Rebuild() {
    // The exchange stores the new selection and yields the old one. With (2, 2) stored and (2, 5)
    // selected the label is updated; the next call finds (2, 5) twice and does nothing.
    if (std::exchange(shownSelection, GetSelection()) != GetSelection()) {
        input->UpdateLabel();
    }
}

}  // namespace Lightfoot
