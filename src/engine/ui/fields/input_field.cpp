/*
 * Connects the input field component to its editing logic. Engine callbacks run the Selectable
 * part and then hand over to InputFieldLogic, which reaches the label, placeholder and caret
 * through the small overrides here. While the field is enabled it listens to the label's dirty
 * event, so that a change to the label runs UpdateLabel.
 */
#include "engine/ui/fields/input_field.h"

#include "engine/graphics/shading/material.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/widgets/text.h"

namespace Vellum {

void InputField::SetTextComponent(const Handle<Text>& value) {
    // Must run before the handle changes, or the old label would keep calling this field.
    UnwatchLabel();
    textComponent = value;
    // A disabled field only stores the label, as OnEnable will subscribe to it. Subscribing here
    // as well would add the listener twice.
    if (IsActiveAndEnabled()) {
        WatchLabel();
        UpdateLabel();
    }
}

void InputField::WatchLabel() {
    if (textComponent) {
        textComponent->onDirtyVertices.Add(this, &InputField::UpdateLabel);
    }
}

void InputField::UnwatchLabel() {
    if (textComponent) {
        textComponent->onDirtyVertices.Remove(this, &InputField::UpdateLabel);
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    WatchLabel();
    EnableField();
}

void InputField::OnDisable() {
    UnwatchLabel();
    DisableField();
    // Comes after DisableField, so that a caret draw requested during it is dropped as well.
    CanvasUpdateRegistry::Unregister(this);
    Selectable::OnDisable();
}

void InputField::OnPointerDown(PointerEventData& pointer) {
    Selectable::OnPointerDown(pointer);
    PressField(pointer);
}

void InputField::OnSelect(BaseEventData& data) {
    Selectable::OnSelect(data);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& data) {
    Selectable::OnDeselect(data);
    DeactivateInputField();
}

// Gathers what the logic needs to know of the label in one go. An empty result means that there is
// no label or that it has no rectangle, and CanEdit then refuses input.
std::optional<InputField::Label> InputField::FindLabel() const {
    if (!textComponent || !textComponent->GetRectTransform()) {
        return std::nullopt;
    }
    const Text& text = *textComponent;
    return Label{text.GetRectTransform(), text.GetCanvas(),        text.GetMaterial(),
                 text.GetColor(),         text.GetPixelsPerUnit(), text.GetGenerationSettings({})};
}

// Needs a label, which the caller must have made sure of. The placeholder is optional and is
// checked in its own method.
void InputField::ShowInLabel(const std::string& value) {
    textComponent->SetText(value);
}

void InputField::ShowPlaceholder(bool isShown) {
    if (placeholder) {
        placeholder->SetEnabled(isShown);
    }
}

// Only queues the field, and the caret is drawn when the registry calls RebuildGraphic. A disabled
// field is not queued.
void InputField::RequestCaretDraw() {
    if (IsActiveAndEnabled()) {
        CanvasUpdateRegistry::RegisterForGraphicRebuild(this);
    }
}

Handle<GameObject> InputField::CreateCaretObject(const std::string& name) {
    const Handle<GameObject> caret = GameObject::CreateWithRect(name);
    caret->GetTransform()->SetParent(GetTransform(), false);
    caret->AddComponent<CanvasRenderer>();
    return caret;
}

void InputField::Fields(FieldArchive& archive) {
    Selectable::Fields(archive);
    archive.Value("textComponent", textComponent);
    archive.Value("placeholder", placeholder);
    archive.Value("characterLimit", characterLimit);
    archive.Value("contentType", contentType);
    archive.Value("lineType", lineType);

    // The text comes last, so that LoadText runs with the limit, content type and line type
    // already in place. It passes through a local copy, which holds the current text in case the
    // archive leaves it unchanged.
    std::string text = GetText();
    archive.Value("text", text);
    LoadText(text);
}

}  // namespace Vellum
