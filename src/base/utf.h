#pragma once

#include <string>
#include <string_view>

// Conversions between UTF-8, in which strings are kept, and UTF-16, in which text is laid out and edited.
// None of them fails: each ill-formed sequence and each lone surrogate becomes one replacement character.

namespace Base {

constexpr char32_t kReplacementCharacter = 0xFFFD;

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

/// Returns the character that starts at `index`, which must lie inside the text, and moves `index` past it.
char32_t NextCodePoint(std::string_view text, size_t& index);
char32_t NextCodePoint(std::u16string_view text, size_t& index);

void AppendCodePoint(std::string& text, char32_t codePoint);
void AppendCodePoint(std::u16string& text, char32_t codePoint);

std::u16string ToUtf16(std::string_view text);
/// The same into a string that is kept, whose memory is reused.
void AssignUtf16(std::u16string& target, std::string_view text);
std::string ToUtf8(std::u16string_view text);

/// The size that ToUtf16 would give.
size_t Utf16Length(std::string_view text);

}  // namespace Base
