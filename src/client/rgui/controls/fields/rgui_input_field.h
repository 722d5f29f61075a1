/*
 * Declares a text field that joins a tree component with the shared field logic, and a companion
 * that limits its length. Tree and pointer events enter through the public overrides and go
 * straight to the logic, which asks its questions back through the private ones. The companion
 * works on the field found on its own node.
 */
#pragma once

#include "client/rgui/controls/selectables/rgui_selectable.h"
#include "client/rgui/graphics/text/rgui_text.h"
#include "engine/ui/fields/input_field_logic.h"

namespace Lightfoot {

/// The text component, of either kind, of a linked node, or null.
RGUIText* GetLinkText(const RGUINode& node, int linkId);

// The field's record in the data file. A link id of -1 stands for no link, and a characterLimit of
// 0 for no limit.
struct InputFieldItem {
    int16_t textLinkId = -1;
    int32_t textStrId = -1;
    int16_t characterLimit = 0;
    int16_t placeholderLinkId = -1;
    InputFieldLogic::ContentType contentType = InputFieldLogic::ContentType::Standard;
    InputFieldLogic::LineType lineType = InputFieldLogic::LineType::SingleLine;
};

struct TextInputLimitCharItem {
    // A weighted length, not a plain count of characters.
    int maxCharacters = 6;
};

void Fields(RGUIArchive& archive, InputFieldItem& item);
void Fields(RGUIArchive& archive, TextInputLimitCharItem& item);

/// The text entry control of templates. It shows its text through a linked text, and enables a second one as its
/// placeholder while it is empty.
class RGUIInputField final : public RGUISelectable, public InputFieldLogic {
public:
    RGUIText* GetTextComponent() const { return textComponent.Get(); }
    RGUIText* GetPlaceholder() const { return placeholder.Get(); }
    void GetInspectorInfo(RGUINode*& textNode, RGUINode*& placeholderNode, std::string& text,
                          int& characterLimit) const;

    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    // Destruction is passed on separately from disabling, which only pauses the field and drops
    // its subscriptions.
    void OnDestroyInNodeTree() override { DestroyField(); }
    // Runs only between enabling and disabling, as those register and remove the component with
    // the runners.
    void OnLateUpdate() override { LateUpdateField(); }
    void OnRender() override { DrawCaret(); }
    LayoutElementSize GetLayoutElementSize(int axis) override { return MeasureField(axis); }

    // Adds the field's kinds to those of the selectable, which stay in force.
    EventKinds GetHandledEvents() const override { return RGUISelectable::GetHandledEvents().With(kFieldEvents); }
    // From here on the overrides hand the event to the logic and do not call the selectable's
    // version of the handler.
    void OnPointerDown(PointerEventData& pointer) override { PressField(pointer); }
    void OnPointerClick(PointerEventData& pointer) override { ClickField(pointer); }
    void OnBeginDrag(PointerEventData& pointer) override { BeginDragField(pointer); }
    void OnDrag(PointerEventData& pointer) override { DragField(pointer); }
    void OnEndDrag(PointerEventData&) override { EndDragField(); }
    // Selection drives editing: gaining it activates the field and losing it deactivates the
    // field. Key events are likewise processed from the selected object's update.
    void OnSelect(BaseEventData&) override { ActivateInputField(); }
    void OnDeselect(BaseEventData&) override { DeactivateInputField(); }
    void OnUpdateSelected(BaseEventData& data) override { ProcessKeyEvents(data); }
    void OnSubmit(BaseEventData&) override { SubmitField(); }

private:
    // Answers to the logic's questions, private because only the logic asks them through its own
    // interface.
    Handle<GameObject> GetFieldObject() const override { return GetGameObject(); }
    bool IsFieldActive() const override { return IsActiveAndEnabled(); }
    bool IsFieldInteractable() const override { return IsInteractable(); }
    std::optional<Label> FindLabel() const override;
    void ShowInLabel(const std::string& value) override;
    void ShowPlaceholder(bool isShown) override;
    void RequestCaretDraw() override;
    Handle<GameObject> CreateCaretObject(const std::string& name) override;

    // Both ids are set in ReadInPool and used once, when the tree is linked.
    int textLinkId = -1;
    int placeholderLinkId = -1;
    // Null if the link led to no text, so users of either reference test it first.
    Ref<RGUIText> textComponent;
    Ref<RGUIText> placeholder;
};

/// Trims the input field of its node to a weighted length when editing ends. Until then twice as many units fit.
class RGUITextInputLimitChar final : public RGUICom {
public:
    int GetMaxCharacters() const { return settings.maxCharacters; }
    void GetInspectorInfo(int& maxCharacters) const { maxCharacters = settings.maxCharacters; }
    // Can also be called directly. It does nothing before waking or on a node without an input
    // field.
    void TrimContent();

    // The record is copied, so this component does not depend on its address afterwards.
    void ReadInPool(int index) override { settings = GetItem<TextInputLimitCharItem>(index); }
    void OnAwakeInNodeTree() override;

private:
    TextInputLimitCharItem settings;
    Ref<RGUIInputField> textInput;
};

}  // namespace Lightfoot
