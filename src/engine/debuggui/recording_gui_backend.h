#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/debuggui/debug_gui.h"

namespace Vellum {

/// One call of a pass as the recording back end saw it.
struct GuiRecord {
    /// "Window", "DragWindow", "Box", "BeginArea", "EndArea", "BeginHorizontal", "EndHorizontal", "Space",
    /// "BeginScrollView", "EndScrollView", "Button", "Label", "Toggle", "TextField".
    std::string kind;
    /// The call's place in its pass, from 0: the same call has the same id in the next pass while the drawing is alike.
    int id = 0;
    std::string label;
    /// A toggle's value as True or False, a text field's text.
    std::string value;
    /// A gap's pixels.
    float pixels = 0.0f;
    Rect rect;
    /// The font size of the style that the call was given; 0 for calls without a style.
    int fontSize = 0;
    /// The font of the style that the call was given; empty for calls without a style or without a font in it.
    Handle<Font> font;
    Color textColor;

    /// "Kind id label=value", which is what a test compares.
    std::string ToText() const;
};

/// A back end without a device, for tests: it records each call of the last pass, and answers the clicks and edits
/// that a test has scripted for the next one, by call id.
class RecordingGuiBackend : public GuiBackend {
public:
    const std::vector<GuiRecord>& GetRecords() const { return records; }

    /// The first record of that kind and label in the last pass, or null.
    const GuiRecord* Find(std::string_view kind, std::string_view label) const;
    /// The first record of that kind after the one with that id, or null.
    const GuiRecord* FindAfter(int id, std::string_view kind) const;
    /// The last record of that kind before the one with that id, or null.
    const GuiRecord* FindBefore(int id, std::string_view kind) const;
    std::vector<std::string> GetLabels(std::string_view kind) const;

    // For the next pass only.
    void Click(int id) { clicks[id] = true; }
    void Edit(int id, std::string text) { edits[id] = std::move(text); }
    void SetKeyUp(KeyCode key) { keyUp = key; }
    /// Drags the window by this much in the next pass, when it calls DragWindow.
    void Drag(Vector2 delta) { drag = delta; }

    void BeginPass() override;
    void EndPass() override;
    Rect BeginWindow(int id, const Rect& rect, std::string_view title, const GuiStyle& style) override;
    void DragWindow(const Rect& region) override;
    Rect EndWindow() override;
    void Box(const Rect& rect, std::string_view text, const GuiStyle& style) override;
    void BeginArea(const Rect& rect) override;
    void EndArea() override;
    void BeginHorizontal() override;
    void EndHorizontal() override;
    void Space(float pixels) override;
    Vector2 BeginScrollView(Vector2 position) override;
    void EndScrollView() override;
    bool Button(std::string_view text, const GuiStyle& style, const GuiSize& size) override;
    void Label(std::string_view text, const GuiStyle& style, const GuiSize& size) override;
    bool Toggle(bool value, std::string_view text, const GuiStyle& style, const GuiSize& size) override;
    std::string TextField(std::string_view text, const GuiStyle& style, const GuiSize& size) override;
    std::optional<KeyCode> GetKeyUp() const override;
    void UseEvent() override { isEventUsed = true; }

private:
    GuiRecord& Add(std::string kind, std::string_view label, std::string value = {}, const Rect& rect = {},
                   const GuiStyle* style = nullptr);
    /// Takes the scripted click of the call just recorded.
    bool TakeClick(int id);

    std::vector<GuiRecord> records;
    std::vector<GuiRecord> passRecords;
    std::map<int, bool> clicks;
    std::map<int, std::string> edits;
    std::optional<KeyCode> keyUp;
    std::optional<Vector2> drag;
    std::vector<Rect> windows;
    bool isEventUsed = false;
};

}  // namespace Vellum
