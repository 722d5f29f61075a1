/*
 * Raises an element among its siblings while it is pressed, and adds listeners to toggles.
 * PressActivator notes its place in Start, moves to the last one on a press and returns on
 * release, on leaving or on being disabled. The toggle helpers are independent of it.
 */
#include "client/widgets/controls/press_widgets.h"

#include <memory>

#include "base/scope_exit.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/transform.h"
#include "engine/ui/widgets/toggle.h"

namespace Lightfoot {

void PressActivator::Fields(FieldArchive& archive) {
    archive.Value("count", count);
}

void PressActivator::Start() {
    const Handle<Transform> parent = GetTransform()->GetParent();
    // A count of 0 takes the number of siblings: with 5 children, a press moves the element to
    // index 4.
    if (count == 0 && parent) {
        count = parent->GetChildCount();
    }
    real_index = GetTransform()->GetSiblingIndex();
}

void PressActivator::OnPointerDown(PointerEventData& /*pointer*/) {
    is_click = true;
    GetTransform()->SetSiblingIndex(count - 1);
}

void PressActivator::OnPointerUp(PointerEventData& /*pointer*/) {
    is_click = false;
    GetTransform()->SetSiblingIndex(real_index);
}

void PressActivator::OnPointerEnter(PointerEventData& /*pointer*/) {
    // While the press is held, leaving lowers the element and coming back raises it again.
    if (is_click) {
        GetTransform()->SetSiblingIndex(count - 1);
    }
}

void PressActivator::OnPointerExit(PointerEventData& /*pointer*/) {
    if (is_click) {
        GetTransform()->SetSiblingIndex(real_index);
    }
}

void PressActivator::OnDisable() {
    if (is_click) {
        GetTransform()->SetSiblingIndex(real_index);
        is_click = false;
    }
}

void ToggleExtensions::AddValueChangedListener(Toggle& toggle, Delegate<void(bool)> call) {
    toggle.onValueChanged.Add(std::move(call));
}

void ToggleExtensions::AddClickListener(Toggle& toggle, Delegate<void(bool)> call) {
    // Drops the toggle's earlier listeners too, including those from AddValueChangedListener.
    toggle.onValueChanged.Clear();
    const auto isCalling = std::make_shared<bool>(false);
    toggle.onValueChanged.Add([call = std::move(call), isCalling](bool isOn) {
        // Switching off is no click, and the flag swallows changes that the call itself causes on
        // the toggle.
        if (!isOn || *isCalling) {
            return;
        }
        *isCalling = true;
        // By value: the call may remove this listener, and the flag with it.
        const Base::ScopeExit done([isCalling] { *isCalling = false; });
        call(true);
    });
}

}  // namespace Lightfoot
