// InputFieldLogic: the text, the label and the caret.

#include "engine/ui/fields/input_field_logic.h"

#include "base/scope_exit.h"
#include "base/utf.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/resources/texture.h"
#include "engine/graphics/shading/material.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/canvas/rect_transform_utility.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/fields/field_geometry.h"
#include "engine/ui/widgets/vertex_helper.h"

namespace Vellum {
namespace {

constexpr char16_t kMaskCharacter = u'*';
constexpr float kCaretWidth = 1.0f;
constexpr float kCaretBlinkRate = 0.85f;
constexpr Color32 kSelectionColor{168, 206, 255, 192};

/// Phones and televisions show the caret in their keyboard's own input line. A desktop that stands in for one has none.
bool IsCaretInKeyboard() {
    const bool hasInputLine = Application::IsMobilePlatform() || Application::GetPlatform() == RuntimePlatform::tvOS;
    return hasInputLine && OnScreenKeyboard::IsSupported();
}

Rect Scale(const Rect& rect, float factor) {
    return Rect::FromPositionSize(rect.Min() * factor, rect.Size() * factor);
}

void AddRect(VertexHelper& geometry, const Rect& rect, Vector2 offset, Color32 color) {
    const Vector2 corners[] = {rect.Min(), {rect.XMax(), rect.y}, rect.Max(), {rect.x, rect.YMax()}};
    std::array<UIVertex, std::size(corners)> quad;
    for (size_t index = 0; index < quad.size(); ++index) {
        quad[index].position = ToVector3(corners[index] + offset, 0.0f);
        quad[index].color = color;
    }
    geometry.AddQuad(quad);
}

bool IsPlacedAlike(const RectTransform& first, const RectTransform& second) {
    return first.GetLocalPosition() == second.GetLocalPosition() &&
           first.GetLocalRotation() == second.GetLocalRotation() && first.GetLocalScale() == second.GetLocalScale() &&
           first.GetAnchorMin() == second.GetAnchorMin() && first.GetAnchorMax() == second.GetAnchorMax() &&
           first.GetAnchoredPosition() == second.GetAnchoredPosition() &&
           first.GetSizeDelta() == second.GetSizeDelta() && first.GetPivot() == second.GetPivot();
}

}  // namespace

std::string InputFieldLogic::GetText() const {
    return ToUtf8(buffer.GetText());
}

void InputFieldLogic::SetText(std::string_view value, bool sendCallback) {
    AssignText(ToUtf16(value), sendCallback);
}

void InputFieldLogic::LoadText(std::string_view value) {
    buffer.Assign(ToUtf16(value), 0);
}

void InputFieldLogic::AssignText(std::u16string value, bool sendCallback) {
    if (value == buffer.GetText()) {
        return;
    }
    std::erase_if(value, [this](char16_t unit) {
        return unit == u'\0' || (lineType == LineType::SingleLine && (unit == u'\n' || unit == u'\t'));
    });
    buffer.Assign(std::move(value), characterLimit);
    if (keyboard) {
        keyboard->SetText(buffer.GetText());
    }
    if (sendCallback) {
        SendOnValueChanged();
    }
    UpdateLabel();
}

void InputFieldLogic::SendOnValueChanged() {
    if (!onValueChanged.IsEmpty()) {
        GuardedInvoke(onValueChanged, GetText());
    }
}

std::u16string_view InputFieldLogic::GetCompositionString() const {
    const Handle<EventSystem> system = EventSystem::GetCurrent();
    if (!system || system->GetCurrentSelectedGameObject() != GetFieldObject()) {
        return {};
    }
    return Input::GetCompositionString();
}

int InputFieldLogic::GetSelectionAnchorPosition() const {
    return buffer.GetAnchor() + CountOf(GetCompositionString());
}

int InputFieldLogic::GetSelectionFocusPosition() const {
    return buffer.GetFocus() + CountOf(GetCompositionString());
}

TextRange InputFieldLogic::GetSelection() const {
    return TextRange::Between(GetSelectionAnchorPosition(), GetSelectionFocusPosition());
}

void InputFieldLogic::SetSelection(int anchor, int focus) {
    if (GetCompositionString().empty()) {
        buffer.SetAnchor(anchor);
        buffer.SetFocus(focus);
    }
}

TextGenerationSettings InputFieldLogic::GetSettings(const Label& label) {
    TextGenerationSettings settings = label.settings;
    settings.generationExtents = label.rect->GetSize();
    settings.pivot = label.rect->GetPivot();
    settings.scaleFactor = label.pixelsPerUnit;
    settings.generateOutOfBounds = true;
    return settings;
}

std::u16string InputFieldLogic::GetProcessedText() const {
    std::u16string processed = buffer.GetText();
    processed.insert(buffer.GetAnchor(), GetCompositionString());
    return IsSecret() ? std::u16string(processed.size(), kMaskCharacter) : processed;
}

void InputFieldLogic::UpdateLabel() {
    const std::optional<Label> label = FindLabel();
    if (!label || !label->settings.font || std::exchange(isUpdatingLabel, true)) {
        return;
    }
    const ScopeExit leave([this] { isUpdatingLabel = false; });

    const std::u16string processed = GetProcessedText();
    ShowPlaceholder(processed.empty());
    if (!allowInput || processed.empty()) {
        window = {0, buffer.GetLength()};
    }
    shownText = CutToWindow(processed, *label);
    isCaretVisible = true;
    blinkStartTime = Time::GetUnscaledTime();
    ShowInLabel(ToUtf8(shownText));
    RequestCaretDraw();
}

std::u16string InputFieldLogic::CutToWindow(const std::u16string& processed, const Label& label) {
    inputGenerator.Populate(processed, GetSettings(label));
    const auto fit = IsMultiLine() ? FitWindowToLines : FitWindowToWidth;
    window = fit(inputGenerator, window, GetSelectionFocusPosition());
    if (SplitsSurrogatePair(processed, window.start)) {
        ++window.start;
    }
    if (SplitsSurrogatePair(processed, window.end)) {
        ++window.end;
    }
    return processed.substr(window.start, window.GetLength());
}

const TextGenerator& InputFieldLogic::LayOutShownText(const Label& label) {
    shownGenerator.Populate(shownText, GetSettings(label));
    return shownGenerator;
}

int InputFieldLogic::FindPositionAt(Vector2 localPoint, const Label& label) {
    const Vector2 point = localPoint * label.pixelsPerUnit;
    return window.start + GetCharacterIndexFromPosition(LayOutShownText(label), point, IsMultiLine());
}

LayoutElementSize InputFieldLogic::MeasureField(int axis) const {
    LayoutElementSize size{.flexibleSize = -1.0f};
    if (const std::optional<Label> label = FindLabel()) {
        TextGenerationSettings settings = GetSettings(*label);
        settings.generationExtents = {axis == 0 ? 0.0f : label->rect->GetSize().x, 0.0f};
        const auto measure = axis == 0 ? TextGenerator::GetPreferredWidth : TextGenerator::GetPreferredHeight;
        size.preferredSize =
            measure(IsSecret() ? GetProcessedText() : buffer.GetText(), settings) / settings.scaleFactor;
    }
    return size;
}

void InputFieldLogic::EnableField() {
    window = {0, buffer.GetLength()};
    UpdateLabel();
}

void InputFieldLogic::DisableField() {
    outsideDrag.reset();
    DeactivateInputField();
    if (caretRenderer) {
        caretRenderer->Clear();
    }
}

void InputFieldLogic::DestroyField() {
    Object::Destroy(std::exchange(caretMesh, nullptr));
}

void InputFieldLogic::UpdateBlink() {
    constexpr float kPeriod = 1.0f / kCaretBlinkRate;
    const bool isVisible = std::fmod(Time::GetUnscaledTime() - blinkStartTime, kPeriod) < kPeriod / 2.0f;
    if (std::exchange(isCaretVisible, isVisible) != isVisible && !buffer.HasSelection()) {
        RequestCaretDraw();
    }
}

void InputFieldLogic::CreateCaret() {
    const Handle<GameObject> field = GetFieldObject();
    const Handle<GameObject> caret = CreateCaretObject(std::string(field->GetName()) + " Input Caret");
    caret->GetTransform()->SetAsFirstSibling();
    caret->SetLayer(field->GetLayer());
    caretRenderer = caret->GetComponent<CanvasRenderer>();
    AssignPositioningIfNeeded();
}

void InputFieldLogic::AssignPositioningIfNeeded() {
    const std::optional<Label> label = caretRenderer ? FindLabel() : std::nullopt;
    if (!label) {
        return;
    }
    const RectTransform& model = *label->rect;
    RectTransform& caret = *caretRenderer->GetGameObject()->GetRectTransform();
    if (IsPlacedAlike(caret, model)) {
        return;
    }
    caret.SetLocalPose(model.GetLocalPosition(), model.GetLocalRotation(), model.GetLocalScale());
    caret.SetAnchorMin(model.GetAnchorMin());
    caret.SetAnchorMax(model.GetAnchorMax());
    caret.SetAnchoredPosition(model.GetAnchoredPosition());
    caret.SetSizeDelta(model.GetSizeDelta());
    caret.SetPivot(model.GetPivot());
}

void InputFieldLogic::DrawCaret() {
    const std::optional<Label> label = FindLabel();
    if (!label || !IsFieldActive()) {
        return;
    }
    if (!caretRenderer) {
        CreateCaret();
    }
    if (!caretMesh) {
        caretMesh = Object::Create<Mesh>();
    }
    VertexHelper geometry;
    if (allowInput && !IsCaretInKeyboard()) {
        GenerateCaret(*label, geometry);
    }
    geometry.FillMesh(*caretMesh);
    caretRenderer->SetMesh(caretMesh);
    caretRenderer->SetMaterial(label->material);
    caretRenderer->SetTexture(Texture2D::GetWhiteTexture());
}

void InputFieldLogic::GenerateCaret(const Label& label, VertexHelper& geometry) {
    const TextGenerator& layout = LayOutShownText(label);
    const Rect bounds = Scale(label.rect->GetRect(), label.pixelsPerUnit);
    const float unitsPerPixel = 1.0f / label.pixelsPerUnit;
    const Vector2 roundingOffset = RectTransformUtility::PixelAdjustPoint({}, *label.rect, label.canvas);
    const TextRange selection = GetSelection();
    const TextRange shown{std::max(0, selection.start - window.start), std::max(0, selection.end - window.start)};

    if (buffer.HasSelection()) {
        for (const Rect& line : GetHighlightRects(layout, shown, bounds)) {
            AddRect(geometry, Scale(line, unitsPerPixel), roundingOffset, kSelectionColor);
        }
    } else if (isCaretVisible) {
        Rect caret = Scale(GetCaretRect(layout, shown.start, bounds), unitsPerPixel);
        caret.width = kCaretWidth;
        AddRect(geometry, caret, roundingOffset, ToColor32(label.color));

        const Vector3 foot = label.rect->TransformPoint(geometry.vertices.front().position);
        const Handle<Camera> camera = label.canvas ? label.canvas->GetEventCamera() : nullptr;
        Input::SetCompositionCursorPosition(RectTransformUtility::WorldToScreenPoint(camera, foot));
    }
}

}  // namespace Vellum
