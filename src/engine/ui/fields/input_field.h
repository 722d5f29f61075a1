/*
 * Declares the text input component, which joins a Selectable with the editing logic of
 * InputFieldLogic. Most event overrides pass straight on to the logic, and the private overrides
 * answer its questions about the object, the label and the placeholder. Focus is only requested by
 * events and takes effect in LateUpdate.
 */
#pragma once

#include "engine/ui/fields/input_field_logic.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/widgets/selectable.h"

namespace Vellum {

class Text;

/// A control into which text is typed.
class InputField : public Selectable, public InputFieldLogic, public ICanvasElement, public ILayoutElement {
    VELLUM_CLASS(InputField, Selectable)
public:
    const Handle<Text>& GetTextComponent() const { return textComponent; }
    // Moves the dirty-vertices subscription from the old label to the new one and, in an enabled
    // field, refreshes the text at once.
    void SetTextComponent(const Handle<Text>& value);

    // The field's own events are added to those of Selectable, so neither set replaces the other.
    EventKinds GetHandledEvents() const override { return Selectable::GetHandledEvents().With(kFieldEvents); }
    void OnPointerDown(PointerEventData& pointer) override;
    void OnPointerClick(PointerEventData& pointer) override { ClickField(pointer); }
    void OnBeginDrag(PointerEventData& pointer) override { BeginDragField(pointer); }
    void OnDrag(PointerEventData& pointer) override { DragField(pointer); }
    void OnEndDrag(PointerEventData&) override { EndDragField(); }
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    void OnUpdateSelected(BaseEventData& data) override { ProcessKeyEvents(data); }
    // Starts editing if the field is not yet taking input, and otherwise does nothing.
    void OnSubmit(BaseEventData&) override { SubmitField(); }

    LayoutElementSize GetLayoutElementSize(int axis) const override { return MeasureField(axis); }

    /// Enabled while the field is empty.
    Handle<Graphic> placeholder;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { DestroyField(); }
    void Fields(FieldArchive& archive) override;

private:
    void LateUpdate() override { LateUpdateField(); }
    // The answer to RequestCaretDraw, called by the canvas update registry.
    void RebuildGraphic() override { DrawCaret(); }

    Handle<GameObject> GetFieldObject() const override { return GetGameObject(); }
    bool IsFieldActive() const override { return IsActiveAndEnabled(); }
    bool IsFieldInteractable() const override { return IsInteractable(); }
    // Empty without a usable label, which also makes the field refuse editing.
    std::optional<Label> FindLabel() const override;
    void ShowInLabel(const std::string& value) override;
    void ShowPlaceholder(bool isShown) override;
    void RequestCaretDraw() override;
    Handle<GameObject> CreateCaretObject(const std::string& name) override;

    void WatchLabel();
    void UnwatchLabel();

    // Set through SetTextComponent rather than directly, because the subscription has to follow
    // it.
    Handle<Text> textComponent;
};

}  // namespace Vellum
