#pragma once

// Work on UTF-8 text. Case and white space mean those of ASCII, so no result depends on the locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/prelude.h"

namespace Base {

inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

constexpr bool IsAsciiDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

/// The value of a hexadecimal digit of either case, or -1.
int HexDigitValue(char32_t c);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// With IgnoreCaseEqual, a table of names that are found in any case of letters, looked up without lowering a copy.
struct IgnoreCaseHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const;
};

struct IgnoreCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return EqualsIgnoreCase(a, b); }
};

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// Ordinal, with ASCII letters of either case equal.
bool ContainsIgnoreCase(std::string_view text, std::string_view part);

// These return views into their argument.
std::string_view TrimStart(std::string_view text, std::string_view characters = kWhiteSpace);
std::string_view TrimEnd(std::string_view text, std::string_view characters = kWhiteSpace);
std::string_view Trim(std::string_view text, std::string_view characters = kWhiteSpace);

enum class EmptyPieces { Keep, Drop };

/// Views of the pieces between separators. An empty text is one empty piece.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator,
                                    EmptyPieces empty = EmptyPieces::Keep);
std::vector<std::string_view> Split(std::string_view text, char separator, EmptyPieces empty = EmptyPieces::Keep);

template <class Texts>
std::string Join(const Texts& texts, std::string_view separator) {
    std::string joined;
    std::string_view before;
    for (const auto& text : texts) {
        joined += before;
        joined += text;
        before = separator;
    }
    return joined;
}

/// Replaces every occurrence in one pass from the left. An empty `from` matches nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

// The whole text must be one number in range; white space around it and a plus sign are allowed.
std::optional<int32_t> ParseInt(std::string_view text, int radix = 10);
std::optional<uint32_t> ParseUInt(std::string_view text, int radix = 10);
std::optional<int64_t> ParseInt64(std::string_view text, int radix = 10);
std::optional<uint64_t> ParseUInt64(std::string_view text, int radix = 10);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace Base
