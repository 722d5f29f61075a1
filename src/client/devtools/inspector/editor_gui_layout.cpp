/*
 * Draws the rows of a runtime inspector on top of DebugGui, and paints the two triangles that its
 * headers use as fold marks. BeginFoldoutHeaderGroup records whether a group is open, and field
 * methods such as IntField and LabelField read that flag: in a closed group they draw nothing and
 * hand the given value back. Integer and text fields return what was typed, while float, vector,
 * colour and object rows only display. The fold flag, toggle style, input field and indentation
 * are shared by all callers, so the order of calls decides what a row looks like.
 */
#include <charconv>

#include "base/format.h"
#include "base/state_text.h"
#include "base/strings.h"
#include "client/devtools/inspector/rgui_runtime_debug_window.h"
#include "client/rgui/controls/fields/rgui_input_field.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/shell/webgl_bridge.h"

namespace Lightfoot {
namespace {

using Layout = RGUIRuntimeDebugWindow::EditorGUILayout;

constexpr float kHeaderToggleSide = 40.0f;
constexpr float kFieldToggleSide = 40.0f;
constexpr float kDoneButtonWidth = 150.0f;
constexpr float kInputTrailingGap = 50.0f;

float ItemHeight() {
    return static_cast<float>(Layout::itemHeight);
}

float FieldWidth() {
    return static_cast<float>(Layout::textFieldWidth);
}

/// A row starts with the indentation, then the label, unless it has none.
void BeginRow(std::string_view label) {
    // Opens a horizontal group that EndRow must close; whatever is drawn in between lands on the
    // same line.
    DebugGui::BeginHorizontal();
    Layout::AddIndent(false);
    if (!label.empty()) {
        DebugGui::Label(label, {.height = ItemHeight()});
    }
}

void EndRow() {
    DebugGui::EndHorizontal();
}

/// The general form of numbers: floats to seven digits, integers in decimal.
std::string NumberText(float value) {
    return Format("{0}", value);
}

/// An optional sign and decimal digits that fit 32 bits; anything else reads as 0.
int ReadInt(std::string_view text) {
    // One sign only: the number reader takes a minus itself, so a plus must be followed by a digit.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // "+5" goes on as "5", while "+" alone and "+-5" give 0 here.
        if (text.empty() || text.front() < '0' || text.front() > '9') {
            return 0;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed. "3000000000" overflows and sets the error, and so does empty text;
    // "12a" parses 12 without an error, but stops before the end of the text. All three read as 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// A null object is shown as the word null, so callers can pass a pointer on without testing it.
std::string_view NameOf(const Object* object) {
    return object ? std::string_view(object->GetName()) : std::string_view("null");
}

// Three decimals for each channel: an opaque mid grey reads RGBA(0.500, 0.500, 0.500, 1.000).
std::string ColorText(const Color& color) {
    return Format("RGBA({0:0.000}, {1:0.000}, {2:0.000}, {3:0.000})", color.r, color.g, color.b, color.a);
}

}  // namespace

Layout::State Layout::state;
const ServiceStates::Entry Layout::stateEntry("RGUIRuntimeDebugWindow.EditorGUILayout", state, IsStateInitial);

// Must name whatever a drawing pass can leave behind in the state: an open group, the built style,
// the created input field or an indentation that was not taken back.
bool Layout::IsStateInitial() {
    return !state.isFoldout && !state.toggleStyle && !state.inputField && state.indentLevel == 0;
}

// The result is both returned and kept. The caller stores it and passes it in on the next pass;
// the rows that follow consult the kept flag until the next header overwrites it. Groups therefore
// follow one another and do not nest, as an inner header would not restore the flag of the outer
// one.
bool Layout::BeginFoldoutHeaderGroup(bool foldout, std::string_view content) {
    DebugGui::BeginHorizontal();
    AddIndent(true);
    isFoldout = SimpleToggle(foldout, {}, {.width = kHeaderToggleSide, .height = kHeaderToggleSide});
    DebugGui::Label(content, {.height = kHeaderToggleSide});
    DebugGui::EndHorizontal();
    return isFoldout;
}

// Headers pass true and stand at the bare indentation level; field rows pass false and are shifted
// by indentLevelOffset further levels.
void Layout::AddIndent(bool ignoreBaseOffset) {
    const int levels = ignoreBaseOffset ? EditorGUI::indentLevel : EditorGUI::indentLevel + indentLevelOffset;
    DebugGui::Space(static_cast<float>(levels) * Layout::kIndentPixels);
}

// Draws a toggle whose off and on pictures are the two triangles, from a style that is built once
// and shared by all headers.
bool Layout::SimpleToggle(bool value, std::string_view label, const GuiSize& size) {
    const Handle<Texture2D> foldout = RGUIRuntimeTextures::GetFoldoutTexture();
    const Handle<Texture2D> expand = RGUIRuntimeTextures::GetExpandTexture();
    // Made again when the pictures were, as after a restart.
    if (!toggleStyle || toggleStyle->normal != foldout || toggleStyle->onNormal != expand) {
        // A copy of the skin's toggle, so that replacing its pictures leaves ordinary toggles as
        // they are.
        GuiStyle style = DebugGui::GetSkin().toggle;
        style.normal = style.hover = style.focused = style.active = foldout;
        style.onNormal = style.onHover = style.onFocused = style.onActive = expand;
        toggleStyle = style;
    }
    // The two pictures differ in size, 25 by 30 closed and 30 by 25 open. Since one style serves
    // open and closed headers alike, its fixed size has to be set again on each call.
    const Handle<Texture2D>& shown = value ? expand : foldout;
    toggleStyle->fixedWidth = static_cast<float>(shown->GetWidth());
    toggleStyle->fixedHeight = static_cast<float>(shown->GetHeight());
    return DebugGui::Toggle(value, label, *toggleStyle, size);
}

// The text box is parsed again on every pass, so a box that is emptied or holds anything but a
// number yields 0 rather than the old value.
int Layout::IntField(std::string_view label, int value) {
    if (!isFoldout) {
        return value;
    }
    BeginRow(label);
    const std::string text =
        DebugGui::TextField(std::to_string(value), {.width = FieldWidth(), .height = ItemHeight()});
    EndRow();
    return ReadInt(text);
}

int Layout::IntField(int value) {
    return IntField({}, value);
}

// Returns an owned string even when nothing is drawn, because the argument is only a view.
std::string Layout::TextField(std::string_view label, std::string_view text) {
    if (!isFoldout) {
        return std::string(text);
    }
    BeginRow(label);
    std::string edited = DebugGui::TextField(text, {.width = FieldWidth(), .height = ItemHeight()});
    EndRow();
    return edited;
}

std::string Layout::TextArea(std::string_view text) {
    if (!isFoldout) {
        return std::string(text);
    }
    BeginRow({});
    std::string edited = DebugGui::TextField(text, {.height = ItemHeight()});
    EndRow();
    return edited;
}

void Layout::LabelField(std::string_view label, std::string_view label2) {
    if (!isFoldout) {
        return;
    }
    BeginRow(label);
    DebugGui::Label(label2, {.width = FieldWidth(), .height = ItemHeight()});
    EndRow();
}

void Layout::LabelField(std::string_view label) {
    if (!isFoldout) {
        return;
    }
    BeginRow(label);
    EndRow();
}

// Does not consult the fold flag, unlike the field methods around it: whether the row belongs on
// screen is for the caller to decide.
std::string Layout::EnumRow(std::string_view label, std::string_view name) {
    BeginRow(label);
    std::string text = DebugGui::TextField(name, {.width = FieldWidth(), .height = ItemHeight()});
    EndRow();
    return text;
}

// An empty result means that the text names no member, which keeps it apart from a member whose
// value is 0.
std::optional<int64_t> Layout::ReadEnum(const EnumInfo& info, std::string_view text) {
    // Members by their exact names only, never by number; a flag set as names joined by ", ".
    const auto member = [&info](std::string_view name) -> std::optional<int64_t> {
        for (const EnumInfo::Member& candidate : info.GetMembers()) {
            if (candidate.name == name) {
                return candidate.value;
            }
        }
        return std::nullopt;
    };
    if (!info.IsFlagSet()) {
        // Without the flag property the whole text must be one name, so "A, B" matches nothing
        // unless a member is called exactly that.
        return member(text);
    }
    int64_t value = 0;
    for (const std::string_view part : Split(text, ", ")) {
        const std::optional<int64_t> flag = member(part);
        if (!flag) {
            // One unknown part rejects the whole text, so a half-typed name never yields a partial
            // set of flags.
            return std::nullopt;
        }
        // With A = 1 and B = 4, the text "A, B" gives 5; naming a flag twice changes nothing.
        value |= *flag;
    }
    return value;
}

// Shows the chosen option as a label and returns the index unchanged; nothing can be picked here.
int Layout::Popup(int selectedIndex, const std::vector<std::string>& displayedOptions) {
    if (!isFoldout) {
        return selectedIndex;
    }
    // An index outside the options shows an empty label rather than failing the whole pass.
    const bool isInRange = selectedIndex >= 0 && static_cast<size_t>(selectedIndex) < displayedOptions.size();
    BeginRow({});
    DebugGui::Label(isInRange ? std::string_view(displayedOptions[selectedIndex]) : std::string_view(),
                    {.height = ItemHeight()});
    EndRow();
    return selectedIndex;
}

// Needs no fold test of its own, as LabelField makes it.
void Layout::ObjectField(std::string_view label, const Object* object) {
    LabelField(label, NameOf(object));
}

void Layout::ObjectField(const Object* object) {
    if (!isFoldout) {
        return;
    }
    BeginRow({});
    DebugGui::Label(NameOf(object), {.height = ItemHeight()});
    EndRow();
}

// The box comes before its label, so the row is built by hand: BeginRow would put the label first.
bool Layout::Toggle(std::string_view label, bool value) {
    if (!isFoldout) {
        return value;
    }
    DebugGui::BeginHorizontal();
    AddIndent(false);
    const bool result = DebugGui::Toggle(value, {}, DebugGui::GetSkin().toggle,
                                         {.width = kFieldToggleSide, .height = kFieldToggleSide});
    DebugGui::Label(label, {.height = ItemHeight()});
    DebugGui::EndHorizontal();
    return result;
}

// Display only: the number is drawn as a label and the argument comes back unchanged, also in an
// open group.
float Layout::FloatField(std::string_view label, float value) {
    LabelField(label, NumberText(value));
    return value;
}

// Splits one common width among the cells, so that rows of two, three or four numbers end at about
// the same place. The span must not be empty, because its size is the divisor. The fold flag is
// not read here, so callers test it before they build the texts.
void Layout::Cells(std::string_view label, std::span<const std::string> cells) {
    const float width = static_cast<float>(vectorFieldWidth / static_cast<int>(cells.size()));
    BeginRow(label);
    for (const std::string& cell : cells) {
        DebugGui::Label(cell, {.width = width, .height = ItemHeight()});
    }
    EndRow();
}

Rect Layout::RectField(std::string_view label, const Rect& value) {
    if (isFoldout) {
        const std::array<std::string, 4> cells{NumberText(value.x), NumberText(value.y), NumberText(value.width),
                                               NumberText(value.height)};
        Cells(label, cells);
    }
    return value;
}

Color Layout::ColorField(std::string_view label, const Color& value) {
    if (isFoldout) {
        const std::array<std::string, 4> cells{NumberText(value.r), NumberText(value.g), NumberText(value.b),
                                               NumberText(value.a)};
        Cells(label, cells);
    }
    return value;
}

Vector4 Layout::Vector4Field(std::string_view label, const Vector4& value) {
    if (isFoldout) {
        const std::array<std::string, 4> cells{NumberText(value.x), NumberText(value.y), NumberText(value.z),
                                               NumberText(value.w)};
        Cells(label, cells);
    }
    return value;
}

Vector3 Layout::Vector3Field(std::string_view label, const Vector3& value) {
    if (isFoldout) {
        const std::array<std::string, 3> cells{NumberText(value.x), NumberText(value.y), NumberText(value.z)};
        Cells(label, cells);
    }
    return value;
}

Vector2 Layout::Vector2Field(std::string_view label, const Vector2& value) {
    if (isFoldout) {
        const std::array<std::string, 2> cells{NumberText(value.x), NumberText(value.y)};
        Cells(label, cells);
    }
    return value;
}

Vector2Int Layout::Vector2IntField(std::string_view label, const Vector2Int& value) {
    if (isFoldout) {
        const std::array<std::string, 2> cells{std::to_string(value.x), std::to_string(value.y)};
        Cells(label, cells);
    }
    return value;
}

// Samples only the two ends, at 0 and 1; colour keys in between do not show.
void Layout::GradientField(std::string_view label, const Gradient& gradient) {
    if (!isFoldout) {
        return;
    }
    BeginRow(label);
    DebugGui::Label(Format("{0}_{1}", ColorText(gradient.Evaluate(0.0f)), ColorText(gradient.Evaluate(1.0f))),
                    {.height = ItemHeight()});
    EndRow();
}

// Samples the start, middle and end of the range 0 to 1. A straight line from 0 to 1 reads
// 0_0.5_1.
void Layout::CurveField(std::string_view label, const AnimationCurve& curve) {
    if (!isFoldout) {
        return;
    }
    BeginRow(label);
    DebugGui::Label(Format("{0}_{1}_{2}", curve.Evaluate(0.0f), curve.Evaluate(0.5f), curve.Evaluate(1.0f)),
                    {.height = ItemHeight()});
    EndRow();
}

// Editing spans several passes. Pressing the text-like button loads the content into a hidden
// input field and opens the keyboard for it; until the second button is pressed, each pass returns
// the content as given. Only that press hands over the text of the hidden field.
std::string Layout::InputField(std::string_view content, const GuiSize& size) {
    DebugGui::BeginHorizontal();
    if (DebugGui::Button(content, DebugGui::GetSkin().textField, size)) {
        CheckInputField();
        RGUIInputField& field = *inputField;
        field.SetText(content);
        WebGLBridge::ShowKeyboard(field);
    }
    // The button stands first in the condition because calling it is also what draws it; with the
    // operands swapped it would be missing until a field exists. A press before then falls through
    // and returns the content.
    if (DebugGui::Button("完成输入", {.width = kDoneButtonWidth}) && inputField) {
        std::string text = inputField->GetText();
        // This way out leaves early, so it has to close the horizontal group itself.
        DebugGui::EndHorizontal();
        return text;
    }
    DebugGui::Space(kInputTrailingGap);
    DebugGui::EndHorizontal();
    return std::string(content);
}

// Creates the hidden field on first need and keeps it, so later presses reuse the same one. Its
// node is set inactive, since it serves to hold text and not to be seen.
void Layout::CheckInputField() {
    if (inputField) {
        return;
    }
    RGUINode* node = RGUIGameObjects::CreateEmptyNode("RGUIRuntimeDebugInputField", {});
    node->SetGoActive(false);
    if (!node->entity) {
        return;
    }
    inputField = ComAs<RGUIInputField>(node->entity->GetOrAddCom(ComType::InputField));
}

// Made on first use and then kept. SimpleToggle compares this handle with the one in its style, so
// a new texture on each call would rebuild the style every time.
Handle<Texture2D> RGUIRuntimeTextures::GetFoldoutTexture() {
    if (!m_foldoutTexture) {
        m_foldoutTexture = CreateFoldoutTexture2D(25, 30, {0.5f, 0.5f, 0.5f, 1.0f});
    }
    return m_foldoutTexture;
}

Handle<Texture2D> RGUIRuntimeTextures::GetExpandTexture() {
    if (!m_expandTexture) {
        m_expandTexture = CreateExpandTexture2D(30, 25, {0.5f, 0.5f, 0.5f, 1.0f});
    }
    return m_expandTexture;
}

Handle<Texture2D> RGUIRuntimeTextures::CreateTexture2D(int width, int height, const Color& color) {
    const Handle<Texture2D> texture = Texture2D::Create(width, height);
    // Both sides are widened before they are multiplied, so the product is not computed in int.
    const std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), ToColor32(color));
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

namespace {

/// Row 0 is the bottom of the picture.
Handle<Texture2D> CreateTriangleTexture(int width, int height, const Color& color, Vector2 p1, Vector2 p2, Vector2 p3) {
    const Handle<Texture2D> texture = Texture2D::Create(width, height);
    // Starts fully transparent, so only the pixels inside the triangle get the colour.
    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), Color32::kClear);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vector2 point{static_cast<float>(x), static_cast<float>(y)};
            if (RGUIRuntimeTextures::IsPointInTriangle(point, p1, p2, p3)) {
                // Pixels lie row by row: at width 25, the point x = 3, y = 2 is element 2 * 25 + 3
                // = 53.
                pixels[static_cast<size_t>(y) * width + x] = ToColor32(color);
            }
        }
    }
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

}  // namespace

// Points right: at 25 by 30 the corners are (0, 0), (0, 30) and (25, 15), a full left edge with
// the tip halfway up.
Handle<Texture2D> RGUIRuntimeTextures::CreateFoldoutTexture2D(int width, int height, const Color& color) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    return CreateTriangleTexture(width, height, color, {0.0f, 0.0f}, {0.0f, h}, {w, static_cast<float>(height / 2)});
}

// Points down: at 30 by 25 the corners are (0, 25), (30, 25) and (15, 0), and y = 0 is the bottom
// row.
Handle<Texture2D> RGUIRuntimeTextures::CreateExpandTexture2D(int width, int height, const Color& color) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    return CreateTriangleTexture(width, height, color, {0.0f, h}, {w, h}, {static_cast<float>(width / 2), 0.0f});
}

// A point is inside when it lies on the same side of all three edges, whichever way round the
// corners are given. With the corners (0, 0), (0, 30), (25, 15), the point (5, 15) gives -150,
// -300, -300 and is inside; (24, 0) gives -720, -390, 360 and is outside. A zero counts as neither
// sign, so points on an edge belong to the triangle.
bool RGUIRuntimeTextures::IsPointInTriangle(Vector2 p, Vector2 p1, Vector2 p2, Vector2 p3) {
    const float d1 = CalcCrossSign(p, p1, p2);
    const float d2 = CalcCrossSign(p, p2, p3);
    const float d3 = CalcCrossSign(p, p3, p1);
    const bool hasNegative = d1 < 0.0f || d2 < 0.0f || d3 < 0.0f;
    const bool hasPositive = d1 > 0.0f || d2 > 0.0f || d3 > 0.0f;
    return !(hasNegative && hasPositive);
}

// The cross product of p1 - p3 and p2 - p3. Its sign tells on which side of the line through p2
// and p3 the point p1 lies, and 0 means on the line.
float RGUIRuntimeTextures::CalcCrossSign(Vector2 p1, Vector2 p2, Vector2 p3) {
    return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
}

}  // namespace Lightfoot
