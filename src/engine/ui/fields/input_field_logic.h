#pragma once

#include <memory>
#include <optional>

#include "base/event.h"
#include "engine/text/text_generator.h"
#include "engine/ui/events/event_handler.h"
#include "engine/ui/events/on_screen_keyboard.h"
#include "engine/ui/fields/text_buffer.h"
#include "engine/ui/layout/layout_element_size.h"

namespace Vellum {

class Canvas;
class CanvasRenderer;
class Material;
class Mesh;
class RectTransform;
struct KeyEvent;
struct VertexHelper;

/// Text entry: the text, focus, keys, pointer selection, the on-screen keyboard and the caret. Its host passes events
/// and frames on, and owns the label, which is given only the part of the text that fits.
///
/// Positions count UTF-16 units. Listeners may switch the field off, so nothing is assumed after an event.
class InputFieldLogic {
public:
    /// Only the two secret kinds behave differently.
    LIGHTFOOT_MEMBER_ENUM(ContentType, int, Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name,
                          EmailAddress, Password, Pin, Custom);
    LIGHTFOOT_MEMBER_ENUM(LineType, int, SingleLine, MultiLineSubmit, MultiLineNewline);

    std::string GetText() const;

    /// Drops what the line type and the character limit do not allow.
    void SetText(std::string_view value, bool sendCallback = true);

    bool IsFocused() const { return allowInput; }
    bool IsPointerDown() const { return isPointerDown; }
    bool IsMultiLine() const { return lineType == LineType::MultiLineSubmit || lineType == LineType::MultiLineNewline; }

    /// Whether the text is masked, and kept from the clipboard.
    bool IsSecret() const { return contentType == ContentType::Password || contentType == ContentType::Pin; }

    // While text is being composed these count it in, and cannot be set.
    int GetSelectionAnchorPosition() const;
    int GetSelectionFocusPosition() const;
    void SetSelection(int anchor, int focus);

    /// Focus is taken in the next late update.
    void ActivateInputField();
    void DeactivateInputField();

    void UpdateLabel();

    /// Below 1 for none. A new limit leaves the present text alone.
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

protected:
    /// The text component as it is at the moment.
    struct Label {
        Handle<RectTransform> rect;
        Handle<Canvas> canvas;
        Handle<Material> material;
        Color color;
        float pixelsPerUnit = 1.0f;

        /// Extents, pivot and scale need not be up to date.
        TextGenerationSettings settings;
    };

    /// What a field handles beyond a selectable's events.
    static constexpr EventKinds kFieldEvents{EventTriggerType::PointerClick, EventTriggerType::BeginDrag,
                                             EventTriggerType::Drag,         EventTriggerType::EndDrag,
                                             EventTriggerType::Submit,       EventTriggerType::UpdateSelected};

    ~InputFieldLogic() = default;

    virtual Handle<GameObject> GetFieldObject() const = 0;
    virtual bool IsFieldActive() const = 0;
    virtual bool IsFieldInteractable() const = 0;
    virtual std::optional<Label> FindLabel() const = 0;
    virtual void ShowInLabel(const std::string& value) = 0;
    virtual void ShowPlaceholder(bool isShown) = 0;

    /// Asks for a call of DrawCaret before the frame is drawn.
    virtual void RequestCaretDraw() = 0;

    /// Makes a child of the field that has a rectangle and a canvas renderer.
    virtual Handle<GameObject> CreateCaretObject(const std::string& name) = 0;

    /// Takes a stored text as it is, without an event.
    void LoadText(std::string_view value);

    void EnableField();
    void DisableField();
    void DestroyField();
    void LateUpdateField();
    void DrawCaret();
    LayoutElementSize MeasureField(int axis) const;

    void PressField(PointerEventData& pointer);
    void ClickField(const PointerEventData& pointer);
    void BeginDragField(const PointerEventData& pointer);
    void DragField(PointerEventData& pointer);
    void EndDragField();
    void SubmitField();
    void ProcessKeyEvents(BaseEventData& data);

private:
    enum class EditState { Continue, Finish };

    /// What some keyboards send for Enter.
    static constexpr char16_t kEndOfText = 3;

    /// A selecting pointer that has left the label, and so keeps the selection growing.
    struct OutsideDrag {
        Vector2 point;
        float nextStepTime = 0.0f;
    };

    // The label and the caret: input_field_logic.cpp.
    static TextGenerationSettings GetSettings(const Label& label);
    std::u16string_view GetCompositionString() const;
    std::u16string GetProcessedText() const;
    TextRange GetSelection() const;
    void AssignText(std::u16string value, bool sendCallback);
    void SendOnValueChanged();
    std::u16string CutToWindow(const std::u16string& processed, const Label& label);
    const TextGenerator& LayOutShownText(const Label& label);
    int FindPositionAt(Vector2 localPoint, const Label& label);
    void UpdateBlink();
    void CreateCaret();
    void AssignPositioningIfNeeded();
    void GenerateCaret(const Label& label, VertexHelper& geometry);

    // Focus, pointers and the on-screen keyboard: input_field_focus.cpp.
    bool CanEdit() const;
    bool InPlaceEditing() const;
    bool MayDrag(const PointerEventData& pointer) const;
    void ActivateInputFieldInternal();
    void OpenKeyboard();
    void FollowKeyboard();
    void TakeKeyboardText(const std::u16string& typed);

    /// False when the keyboard cannot tell its selection.
    bool UpdateCaretFromKeyboard();
    void StepOutsideDrag();

    // Keys and editing: input_field_keys.cpp.
    EditState KeyPressed(const KeyEvent& event);
    bool TryMove(const KeyEvent& event);
    bool TryEdit(const KeyEvent& event);
    void TypeCharacter(char16_t character);
    bool IsValidChar(char16_t character) const;
    void Append(char16_t character);
    void Delete();
    void DeleteSelectionOr(TextRange range);
    void Copy() const;
    void Cut();
    void Paste();
    void AnnounceEdit();
    /// Shift extends the selection; byWord moves to a word's beginning instead of by one character.
    struct CaretMove {
        bool shift = false;
        bool byWord = false;
    };
    void MoveLeft(CaretMove move);
    void MoveRight(CaretMove move);
    void MoveUp(bool shift);
    void MoveDown(bool shift);

    TextBuffer buffer;
    std::u16string originalText;
    bool allowInput = false;
    bool shouldActivateNextUpdate = false;
    bool wasCanceled = false;

    std::unique_ptr<OnScreenKeyboard> keyboard;
    bool keyboardAllowsInPlaceEditing = false;

    bool isPointerDown = false;
    bool updateDrag = false;
    std::optional<OutsideDrag> outsideDrag;

    TextRange window;
    std::u16string shownText;
    bool isUpdatingLabel = false;
    TextGenerator inputGenerator;

    /// The label's own layout is a frame behind when the caret is drawn before it.
    TextGenerator shownGenerator;

    Handle<CanvasRenderer> caretRenderer;
    Handle<Mesh> caretMesh;
    bool isCaretVisible = false;
    float blinkStartTime = 0.0f;
};

}  // namespace Vellum
