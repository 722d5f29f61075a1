#include "base/strings.h"

#include <algorithm>
#include <charconv>

namespace Base {
namespace {

char LowerLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

template <class Number, class... Options>
std::optional<Number> ParseNumber(std::string_view text, Options... options) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    Number number{};
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, number, options...);
    if (result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

int HexDigitValue(char32_t c) {
    if (IsAsciiDigit(c)) {
        return static_cast<int>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<int>(c - 'a') + 0xA;
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<int>(c - 'A') + 0xA;
    }
    return -1;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), LowerLetter);
    return lower;
}

std::string ToUpper(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), UpperLetter);
    return upper;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, LowerLetter, LowerLetter);
}

size_t IgnoreCaseHash::operator()(std::string_view text) const {
    // The FNV-1a hash of the lowered letters.
    constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
    constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t hash = kOffsetBasis;
    for (const char letter : text) {
        hash = (hash ^ static_cast<unsigned char>(LowerLetter(letter))) * kPrime;
    }
    return static_cast<size_t>(hash);
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return !std::ranges::search(text, part, {}, LowerLetter, LowerLetter).empty() || part.empty();
}

std::string_view TrimStart(std::string_view text, std::string_view characters) {
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view TrimEnd(std::string_view text, std::string_view characters) {
    const size_t last = text.find_last_not_of(characters);
    return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

std::string_view Trim(std::string_view text, std::string_view characters) {
    return TrimEnd(TrimStart(text, characters), characters);
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator, EmptyPieces empty) {
    std::vector<std::string_view> pieces;
    while (true) {
        const size_t end = separator.empty() ? std::string_view::npos : text.find(separator);
        const std::string_view piece = text.substr(0, end);
        if (!piece.empty() || empty == EmptyPieces::Keep) {
            pieces.push_back(piece);
        }
        if (end == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(end + separator.size());
    }
}

std::vector<std::string_view> Split(std::string_view text, char separator, EmptyPieces empty) {
    return Split(text, std::string_view(&separator, 1), empty);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    return Join(Split(text, from), to);
}

std::optional<int32_t> ParseInt(std::string_view text, int radix) {
    return ParseNumber<int32_t>(text, radix);
}

std::optional<uint32_t> ParseUInt(std::string_view text, int radix) {
    return ParseNumber<uint32_t>(text, radix);
}

std::optional<int64_t> ParseInt64(std::string_view text, int radix) {
    return ParseNumber<int64_t>(text, radix);
}

std::optional<uint64_t> ParseUInt64(std::string_view text, int radix) {
    return ParseNumber<uint64_t>(text, radix);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) {
        return true;
    }
    if (EqualsIgnoreCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}

}  // namespace Base
