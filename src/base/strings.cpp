#include "base/strings.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace Base {
namespace {

char LowerLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr uint64_t kEveryByte = 0x0101'0101'0101'0101ull;
constexpr size_t kWordSize = sizeof(uint64_t);

/// All eight letters of a word lowered at once: 0x20 is added to each byte from 'A' to 'Z'. Each byte is taken as seven
/// bits, so that no sum carries into the next, and a byte whose top bit is set is no letter.
uint64_t LowerLetters(uint64_t word) {
    const uint64_t sevenBits = word & (0x7F * kEveryByte);
    const uint64_t fromA = sevenBits + (0x80 - 'A') * kEveryByte;
    const uint64_t pastZ = sevenBits + (0x80 - 'Z' - 1) * kEveryByte;
    const uint64_t isUpper = fromA & ~pastZ & ~word & (0x80 * kEveryByte);
    return word | (isUpper >> 2);
}

uint64_t LoadWord(const char* bytes) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, kWordSize);
    return word;
}

/// The last `count` bytes, fewer than a word, without reading past them. Given the count, the word tells every byte.
uint64_t LoadTail(const char* bytes, size_t count) {
    constexpr size_t kHalf = kWordSize / 2;
    if (count >= kHalf) {
        uint32_t first = 0;
        uint32_t last = 0;
        std::memcpy(&first, bytes, kHalf);
        std::memcpy(&last, bytes + count - kHalf, kHalf);
        return first | (uint64_t{last} << 32);
    }
    if (count == 0) {
        return 0;
    }
    const auto byte = [bytes](size_t index) { return uint64_t{static_cast<unsigned char>(bytes[index])}; };
    return byte(0) | (byte(count / 2) << 8) | (byte(count - 1) << 16);
}

/// Both halves of the full product, folded, so that every bit of either factor reaches every bit of the result.
uint64_t MultiplyFold(uint64_t a, uint64_t b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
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

// Names are looked up in tables of every kind of asset on every frame, so both of these work a word at a time.

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // A name is mostly asked for as it was first spelt, and equal bytes need no lowering.
    if (a == b) {
        return true;
    }
    size_t at = 0;
    for (; at + kWordSize <= a.size(); at += kWordSize) {
        if (LowerLetters(LoadWord(a.data() + at)) != LowerLetters(LoadWord(b.data() + at))) {
            return false;
        }
    }
    const size_t left = a.size() - at;
    return LowerLetters(LoadTail(a.data() + at, left)) == LowerLetters(LoadTail(b.data() + at, left));
}

size_t IgnoreCaseHash::operator()(std::string_view text) const {
    // Odd constants with their bits well mixed: the fractional parts of the golden ratio and of pi.
    constexpr uint64_t kWordFactor = 0x9E37'79B9'7F4A'7C15ull;
    constexpr uint64_t kEndFactor = 0x243F'6A88'85A3'08D3ull;
    uint64_t hash = text.size();
    size_t at = 0;
    for (; at + kWordSize <= text.size(); at += kWordSize) {
        hash = MultiplyFold(hash ^ LowerLetters(LoadWord(text.data() + at)), kWordFactor);
    }
    hash ^= LowerLetters(LoadTail(text.data() + at, text.size() - at));
    return static_cast<size_t>(MultiplyFold(hash, kEndFactor));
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
