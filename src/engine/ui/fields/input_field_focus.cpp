// InputFieldLogic: focus, pointers and the on-screen keyboard.

#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas/rect_transform_utility.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/fields/input_field_logic.h"

namespace Vellum {
namespace {

// The shortest time between two steps of a drag held outside the label: at most 20 characters or
// 10 lines a second.
constexpr float kSingleLineDragStepSeconds = 0.05f;
constexpr float kMultiLineDragStepSeconds = 0.1f;

// Uses the camera of the press, so that a whole drag is measured through the same one.
std::optional<Vector2> ToLocal(const RectTransform& rect, Vector2 screenPoint, const PointerEventData& pointer) {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, pointer.GetPressEventCamera());
}

}  // namespace

bool InputFieldLogic::CanEdit() const {
    return IsFieldActive() && IsFieldInteractable() && FindLabel();
}

// Where an on-screen keyboard exists, the answer is the one stored when the keyboard was last
// opened.
bool InputFieldLogic::InPlaceEditing() const {
    return !OnScreenKeyboard::IsSupported() || keyboardAllowsInPlaceEditing;
}

// Only asks for focus, which LateUpdateField gives later. A field that is already editing instead
// gets its dismissed keyboard back, filled with the current text.
void InputFieldLogic::ActivateInputField() {
    if (!CanEdit()) {
        return;
    }
    if (allowInput && keyboard && !keyboard->IsActive()) {
        keyboard->SetActive(true);
        keyboard->SetText(buffer.GetText());
    }
    shouldActivateNextUpdate = true;
}

void InputFieldLogic::SubmitField() {
    if (!allowInput) {
        ActivateInputField();
    }
}

void InputFieldLogic::ActivateInputFieldInternal() {
    const Handle<EventSystem> system = EventSystem::GetCurrent();
    if (!system) {
        return;
    }
    system->SetSelectedGameObject(GetFieldObject());
    // Changing the selection can run other code, which may have disabled this field, so its state
    // is checked again.
    if (!IsFieldActive()) {
        return;
    }
    if (OnScreenKeyboard::IsSupported()) {
        // Must come before InPlaceEditing is asked, because opening the keyboard updates the flag
        // behind it.
        OpenKeyboard();
    }
    if (InPlaceEditing()) {
        Input::SetCompositionMode(CompositionMode::On);
        buffer.SelectAll();
    } else {
        buffer.MoveTo(buffer.GetLength());
    }
    allowInput = true;
    // Kept so that a cancelled edit can put it back.
    originalText = buffer.GetText();
    wasCanceled = false;
    UpdateLabel();
}

void InputFieldLogic::OpenKeyboard() {
    keyboard = OnScreenKeyboard::Open({
        .text = buffer.GetText(),
        .autocorrection = false,
        .multiline = IsMultiLine(),
        .secure = IsSecret(),
        .hideInput = !Application::IsMobilePlatform() && Application::GetPlatform() != RuntimePlatform::tvOS,
        .characterLimit = std::max(characterLimit, 0),
    });
    keyboardAllowsInPlaceEditing = OnScreenKeyboard::IsInPlaceEditingAllowed();
}

void InputFieldLogic::DeactivateInputField() {
    // The flag is cleared first, so a nested call, such as one from an onEndEdit listener, returns
    // at once and the listeners are not told twice.
    if (!std::exchange(allowInput, false)) {
        return;
    }
    const bool showsComposition = !Input::GetCompositionString().empty();
    ShowPlaceholder(buffer.GetText().empty());
    if (FindLabel() && IsFieldInteractable()) {
        if (wasCanceled) {
            // Comes before onEndEdit, so that its listeners receive the restored text and not the
            // cancelled one.
            AssignText(originalText, true);
        }
        GuardedInvoke(onEndEdit, GetText());
        buffer.MoveTo(0);
    }
    if (keyboard) {
        std::exchange(keyboard, nullptr)->SetActive(false);
    }
    Input::SetCompositionMode(CompositionMode::Auto);
    if (showsComposition) {
        UpdateLabel();
    }
    RequestCaretDraw();
}

void InputFieldLogic::LateUpdateField() {
    if (shouldActivateNextUpdate && !allowInput) {
        ActivateInputFieldInternal();
        // Cleared after the call, since a selection event raised inside it may set the flag again
        // through ActivateInputField.
        shouldActivateNextUpdate = false;
        return;
    }
    shouldActivateNextUpdate = false;
    AssignPositioningIfNeeded();
    // Runs before the check for input.
    StepOutsideDrag();
    if (!allowInput) {
        return;
    }
    UpdateBlink();
    if (!InPlaceEditing()) {
        FollowKeyboard();
    }
}

void InputFieldLogic::FollowKeyboard() {
    // Without a keyboard and without in-place editing there is no source of text left, so editing
    // ends.
    if (!keyboard) {
        DeactivateInputField();
        return;
    }
    const OnScreenKeyboard::Status status = keyboard->GetStatus();
    const std::u16string typed = keyboard->GetText();
    if (status != OnScreenKeyboard::Status::Visible) {
        // The keyboard's last text is taken even after a cancel. DeactivateInputField then
        // replaces it with the original, which is why wasCanceled must be set before that call.
        AssignText(typed, true);
        wasCanceled = status == OnScreenKeyboard::Status::Canceled;
        DeactivateInputField();
    } else if (typed != buffer.GetText()) {
        TakeKeyboardText(typed);
    } else {
        UpdateCaretFromKeyboard();
    }
}

void InputFieldLogic::TakeKeyboardText(const std::u16string& typed) {
    std::u16string accepted = typed;
    std::erase(accepted, u'\0');
    std::ranges::replace(accepted, u'\r', u'\n');
    std::ranges::replace(accepted, kEndOfText, u'\n');
    // In a submitting field the first line break ends the edit and is dropped with all that
    // follows it: "ab", a break and "cd" leave "ab". Without a break npos keeps the whole text.
    const size_t submitAt = lineType == LineType::MultiLineSubmit ? accepted.find(u'\n') : accepted.npos;

    buffer.Assign(accepted.substr(0, submitAt), characterLimit);
    if (!UpdateCaretFromKeyboard()) {
        buffer.MoveTo(buffer.GetLength());
    }
    // Cleaning or the limit may have changed the text. Unless the keyboard gets the result,
    // FollowKeyboard would find a difference again in the next frame. This must come before
    // DeactivateInputField, which lets go of the keyboard.
    if (buffer.GetText() != typed) {
        keyboard->SetText(buffer.GetText());
    }
    if (submitAt == accepted.npos) {
        SendOnValueChanged();
    } else {
        DeactivateInputField();
    }
    UpdateLabel();
}

// Returns false if the keyboard reports no selection, and the caller then places the caret itself.
// A start of 3 and a length of 2 give anchor 3 and focus 5.
bool InputFieldLogic::UpdateCaretFromKeyboard() {
    const std::optional<OnScreenKeyboard::Selection> selection = keyboard->GetSelection();
    if (!selection) {
        return false;
    }
    const int end = selection->start + selection->length;
    if (GetSelectionAnchorPosition() != selection->start || GetSelectionFocusPosition() != end) {
        buffer.SetAnchor(selection->start);
        buffer.SetFocus(end);
        UpdateLabel();
    }
    return true;
}

bool InputFieldLogic::MayDrag(const PointerEventData& pointer) const {
    return pointer.button == PointerEventData::InputButton::Left && CanEdit() && InPlaceEditing();
}

void InputFieldLogic::PressField(PointerEventData& pointer) {
    isPointerDown = true;
    if (!MayDrag(pointer)) {
        return;
    }
    if (const Handle<EventSystem> system = EventSystem::GetCurrent()) {
        system->SetSelectedGameObject(GetFieldObject());
    }
    // A press that only brings the focus leaves the caret alone.
    if (const std::optional<Label> label = allowInput ? FindLabel() : std::nullopt) {
        if (const std::optional<Vector2> point = ToLocal(*label->rect, pointer.position, pointer)) {
            buffer.MoveTo(FindPositionAt(*point, *label));
        }
    }
    UpdateLabel();
    pointer.Use();
}

void InputFieldLogic::ClickField(const PointerEventData& pointer) {
    isPointerDown = false;
    if (pointer.button == PointerEventData::InputButton::Left) {
        ActivateInputField();
    }
}

void InputFieldLogic::BeginDragField(const PointerEventData& pointer) {
    // Once allowed, a drag stays allowed until EndDragField.
    updateDrag = updateDrag || MayDrag(pointer);
}

void InputFieldLogic::DragField(PointerEventData& pointer) {
    const std::optional<Label> label = MayDrag(pointer) ? FindLabel() : std::nullopt;
    const std::optional<Vector2> point = label ? ToLocal(*label->rect, pointer.position, pointer) : std::nullopt;
    if (!point) {
        return;
    }
    buffer.SetFocus(FindPositionAt(*point, *label));
    RequestCaretDraw();
    if (!updateDrag || label->rect->GetRect().Contains(*point)) {
        outsideDrag.reset();
    } else {
        // Keeps the time of the next step, so that moving the pointer outside does not speed up
        // the steps. A drag that has just left the label gets 0 and steps at the next update.
        outsideDrag = OutsideDrag{*point, outsideDrag ? outsideDrag->nextStepTime : 0.0f};
    }
    pointer.Use();
}

void InputFieldLogic::EndDragField() {
    isPointerDown = false;
    updateDrag = false;
    outsideDrag.reset();
}

void InputFieldLogic::StepOutsideDrag() {
    const float now = Time::GetRealtimeSinceStartup();
    // The time is checked before the label is looked up, and outsideDrag is known to be set once a
    // label is found.
    const std::optional<Label> label = outsideDrag && now >= outsideDrag->nextStepTime ? FindLabel() : std::nullopt;
    if (!label) {
        return;
    }
    outsideDrag->nextStepTime = now + (IsMultiLine() ? kMultiLineDragStepSeconds : kSingleLineDragStepSeconds);
    const Vector2 point = outsideDrag->point;
    const Rect rect = label->rect->GetRect();
    // A multi-line field steps only up or down, and a single-line one only left or right. The
    // moves count as shifted, so the anchor stays and the selection grows or shrinks.
    if (IsMultiLine()) {
        if (point.y > rect.YMax()) {
            MoveUp(true);
        } else if (point.y < rect.YMin()) {
            MoveDown(true);
        }
    } else if (point.x < rect.XMin()) {
        MoveLeft({.shift = true});
    } else if (point.x > rect.XMax()) {
        MoveRight({.shift = true});
    }
    UpdateLabel();
}

}  // namespace Vellum
