#include "engine/ui/fields/text_buffer.h"

#include "base/utf.h"

namespace Vellum {
namespace {

constexpr std::u16string_view kSeparators = u" .,\t\r\n";

}  // namespace

bool SplitsSurrogatePair(std::u16string_view text, int position) {
    return position > 0 && position < CountOf(text) && IsHighSurrogate(text[position - 1]) &&
           IsLowSurrogate(text[position]);
}

void TextBuffer::Assign(std::u16string value, int limit) {
    text = std::move(value);
    if (limit > 0 && GetLength() > limit) {
        text.resize(FindPrevCharacter(limit + 1));
    }
    if (anchor > GetLength()) {
        focus = anchor;
    }
    SetAnchor(anchor);
    SetFocus(focus);
}

void TextBuffer::MoveTo(int position, bool extendsSelection) {
    SetFocus(position);
    if (!extendsSelection) {
        anchor = focus;
    }
}

void TextBuffer::SelectAll() {
    anchor = GetLength();
    focus = 0;
}

int TextBuffer::ClampPos(int position) const {
    return SplitsSurrogatePair(text, position) ? position + 1 : Clamp(position, 0, GetLength());
}

int TextBuffer::FindPrevCharacter(int position) const {
    return ClampPos(SplitsSurrogatePair(text, position - 1) ? position - 2 : position - 1);
}

int TextBuffer::FindtPrevWordBegin(int position) const {
    // The unit just before the position is passed over, or a caret at the start of a word would stay there.
    const size_t separator = position < 2 ? text.npos : text.find_last_of(kSeparators, position - 2);
    return separator == text.npos ? 0 : static_cast<int>(separator) + 1;
}

int TextBuffer::FindtNextWordBegin(int position) const {
    const size_t separator = text.find_first_of(kSeparators, position + 1);
    return separator == text.npos ? GetLength() : static_cast<int>(separator) + 1;
}

std::u16string TextBuffer::Copy(TextRange range) const {
    const int start = ClampPos(range.start);
    return text.substr(start, ClampPos(range.end) - start);
}

void TextBuffer::Erase(TextRange range) {
    const int start = ClampPos(range.start);
    text.erase(start, ClampPos(range.end) - start);
    MoveTo(start);
}

void TextBuffer::Insert(char16_t character) {
    text.insert(anchor, 1, character);
    MoveTo(anchor + 1);
}

}  // namespace Vellum
