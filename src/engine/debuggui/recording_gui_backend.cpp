/*
 * Stands in for a drawing back end by turning each call of a pass into a GuiRecord and answering
 * from scripted input. Calls collect in passRecords between BeginPass and EndPass; EndPass then
 * publishes them as records, which the Find methods search. A script set between two passes is
 * answered by the next pass and dropped at its end. A call's id is its index in the pass, which
 * ties together the records, the clicks and the edits.
 */
#include "engine/debuggui/recording_gui_backend.h"

#include <fmt/format.h>

namespace Vellum {

// Gives "Label 3 Hello" without a value and "Toggle 4 Sound=True" with one. A text field has an
// empty label, so it reads "TextField 5 =abc".
std::string GuiRecord::ToText() const {
    return value.empty() ? fmt::format("{} {} {}", kind, id, label)
                         : fmt::format("{} {} {}={}", kind, id, label, value);
}

// The pointer leads into records and holds only until the next EndPass replaces them.
const GuiRecord* RecordingGuiBackend::Find(std::string_view kind, std::string_view label) const {
    for (const GuiRecord& record : records) {
        if (record.kind == kind && record.label == label) {
            return &record;
        }
    }
    return nullptr;
}

const GuiRecord* RecordingGuiBackend::FindAfter(int id, std::string_view kind) const {
    // An id of -1 wraps round to place 0, so the search then covers the whole pass.
    for (size_t place = static_cast<size_t>(id) + 1; place < records.size(); ++place) {
        if (records[place].kind == kind) {
            return &records[place];
        }
    }
    return nullptr;
}

const GuiRecord* RecordingGuiBackend::FindBefore(int id, std::string_view kind) const {
    // The place is signed so that the loop can end below 0. The id must not exceed the number of
    // records, as the index is not checked.
    for (int place = id - 1; place >= 0; --place) {
        if (records[place].kind == kind) {
            return &records[place];
        }
    }
    return nullptr;
}

std::vector<std::string> RecordingGuiBackend::GetLabels(std::string_view kind) const {
    std::vector<std::string> labels;
    for (const GuiRecord& record : records) {
        if (record.kind == kind) {
            labels.push_back(record.label);
        }
    }
    return labels;
}

// The returned reference is good only until the next Add, which may move the vector's elements.
GuiRecord& RecordingGuiBackend::Add(std::string kind, std::string_view label, std::string value, const Rect& rect,
                                    const GuiStyle* style) {
    GuiRecord& record = passRecords.emplace_back();
    record.kind = std::move(kind);
    // Taken after the insertion, so the first call gets 0 and ids stay equal to indices, as
    // FindAfter and FindBefore expect.
    record.id = static_cast<int>(passRecords.size()) - 1;
    record.label = label;
    record.value = std::move(value);
    record.rect = rect;
    record.fontSize = style ? style->fontSize : 0;
    record.font = style ? style->font : nullptr;
    record.textColor = style ? style->textColor : Color::kClear;
    return record;
}

bool RecordingGuiBackend::TakeClick(int id) {
    const auto found = clicks.find(id);
    // Once the event is used, no later control in the pass gets its click.
    if (found == clicks.end() || isEventUsed) {
        return false;
    }
    clicks.erase(found);
    return true;
}

void RecordingGuiBackend::BeginPass() {
    passRecords.clear();
    isEventUsed = false;
}

void RecordingGuiBackend::EndPass() {
    records = std::move(passRecords);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    passRecords.clear();
    // Scripts that no call picked up are dropped too, so they cannot reach a later pass whose ids
    // may mean other calls.
    clicks.clear();
    edits.clear();
    keyUp.reset();
    drag.reset();
}

Rect RecordingGuiBackend::BeginWindow(int id, const Rect& rect, std::string_view title, const GuiStyle& style) {
    // The value holds the caller's window id; the record's own id is still the call's place in the
    // pass.
    Add("Window", title, std::to_string(id), rect, &style);
    windows.push_back(rect);
    return rect;
}

void RecordingGuiBackend::DragWindow(const Rect& region) {
    Add("DragWindow", {}, {}, region);
    // Moves the innermost open window. The drag is not used up, so every window that calls this in
    // the pass moves by it: (10, 20) dragged by (5, -5) becomes (15, 15).
    if (drag && !windows.empty()) {
        windows.back().x += drag->x;
        windows.back().y += drag->y;
    }
}

Rect RecordingGuiBackend::EndWindow() {
    // Returns the rectangle with any drag applied, and an empty one when no window is open. No
    // record is added, so ids do not count this call.
    const Rect rect = windows.empty() ? Rect{} : windows.back();
    if (!windows.empty()) {
        windows.pop_back();
    }
    return rect;
}

void RecordingGuiBackend::Box(const Rect& rect, std::string_view text, const GuiStyle& style) {
    Add("Box", text, {}, rect, &style);
}

void RecordingGuiBackend::BeginArea(const Rect& rect) {
    Add("BeginArea", {}, {}, rect);
}

void RecordingGuiBackend::EndArea() {
    Add("EndArea", {});
}

void RecordingGuiBackend::BeginHorizontal() {
    Add("BeginHorizontal", {});
}

void RecordingGuiBackend::EndHorizontal() {
    Add("EndHorizontal", {});
}

void RecordingGuiBackend::Space(float pixels) {
    Add("Space", {}).pixels = pixels;
}

Vector2 RecordingGuiBackend::BeginScrollView(Vector2 position) {
    Add("BeginScrollView", {});
    return position;
}

void RecordingGuiBackend::EndScrollView() {
    Add("EndScrollView", {});
}

namespace {

// There is no layout here, so the position stays 0. A fixed size in the style wins over the
// requested one: a fixed width of 120 beats a requested 80, and without either the width is 0.
Rect SizeRect(const GuiStyle& style, const GuiSize& size) {
    const float width = style.fixedWidth > 0.0f ? style.fixedWidth : size.width.value_or(0.0f);
    const float height = style.fixedHeight > 0.0f ? style.fixedHeight : size.height.value_or(0.0f);
    return {0.0f, 0.0f, width, height};
}

}  // namespace

bool RecordingGuiBackend::Button(std::string_view text, const GuiStyle& style, const GuiSize& size) {
    const GuiRecord& record = Add("Button", text, {}, SizeRect(style, size), &style);
    return TakeClick(record.id);
}

void RecordingGuiBackend::Label(std::string_view text, const GuiStyle& style, const GuiSize& size) {
    Add("Label", text, {}, SizeRect(style, size), &style);
}

bool RecordingGuiBackend::Toggle(bool value, std::string_view text, const GuiStyle& style, const GuiSize& size) {
    const GuiRecord& record = Add("Toggle", text, value ? "True" : "False", SizeRect(style, size), &style);
    // The record keeps the value passed in; a click shows only in the returned value.
    return TakeClick(record.id) ? !value : value;
}

std::string RecordingGuiBackend::TextField(std::string_view text, const GuiStyle& style, const GuiSize& size) {
    // Recorded with the text as it was before the edit.
    GuiRecord& record = Add("TextField", {}, std::string(text), SizeRect(style, size), &style);
    const auto edit = edits.find(record.id);
    if (edit == edits.end()) {
        return std::string(text);
    }
    return edit->second;
}

std::optional<KeyCode> RecordingGuiBackend::GetKeyUp() const {
    // Hidden once UseEvent has been called, so one key release is handled by one reader in the
    // pass.
    return isEventUsed ? std::nullopt : keyUp;
}

}  // namespace Vellum
