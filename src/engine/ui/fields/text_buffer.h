#pragma once

#include <string>
#include <string_view>

#include "base/numbers.h"

namespace Vellum {

/// UTF-16 units from `start` up to, but without, `end`.
struct TextRange {
    static TextRange Between(int first, int second) { return {std::min(first, second), std::max(first, second)}; }

    int GetLength() const { return end - start; }

    int start = 0;
    int end = 0;
};

/// Whether the position lies between the two halves of one character.
bool SplitsSurrogatePair(std::u16string_view text, int position);

/// A text under edit, with its selection. The anchor is the caret, and the focus the end that moves while selecting.
/// Both always lie within the text and between whole characters.
class TextBuffer {
public:
    const std::u16string& GetText() const { return text; }
    int GetLength() const { return CountOf(text); }

    /// Keeps no more units than the limit, unless that is below 1.
    void Assign(std::u16string value, int limit);

    int GetAnchor() const { return anchor; }
    int GetFocus() const { return focus; }
    bool HasSelection() const { return anchor != focus; }
    void SetAnchor(int position) { anchor = ClampPos(position); }
    void SetFocus(int position) { focus = ClampPos(position); }
    void MoveTo(int position, bool extendsSelection = false);
    void SelectAll();

    /// The nearest position at or after this one where a caret can stand.
    int ClampPos(int position) const;

    // Positions seen from `position`, which may lie outside the text.
    int FindPrevCharacter(int position) const;
    int FindtPrevWordBegin(int position) const;
    int FindtNextWordBegin(int position) const;

    // Both clamp the range. Erasing leaves the caret in its place.
    std::u16string Copy(TextRange range) const;
    void Erase(TextRange range);

    /// At the caret, which steps over it.
    void Insert(char16_t character);

private:
    std::u16string text;
    int anchor = 0;
    int focus = 0;
};

}  // namespace Vellum
