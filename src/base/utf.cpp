#include "base/utf.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace Base {
namespace {

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr int kSurrogateBits = 10;
constexpr char32_t kSurrogateMask = 0x3FF;

constexpr int kTrailBits = 6;
constexpr uint8_t kTrailMask = 0x3F;
constexpr uint8_t kFirstTrail = 0x80;
constexpr uint8_t kLastTrail = 0xBF;

/// The lead bytes of well-formed sequences. The narrower ranges of the second byte rule out overlong forms,
/// surrogates and values past the last code point.
struct LeadRange {
    uint8_t first;
    uint8_t last;
    int trailCount;
    uint8_t secondMin = kFirstTrail;
    uint8_t secondMax = kLastTrail;
};

constexpr std::array<LeadRange, 8> kLeadRanges = {{
    {0xC2, 0xDF, 1},
    {0xE0, 0xE0, 2, 0xA0, 0xBF},
    {0xE1, 0xEC, 2},
    {0xED, 0xED, 2, 0x80, 0x9F},
    {0xEE, 0xEF, 2},
    {0xF0, 0xF0, 3, 0x90, 0xBF},
    {0xF1, 0xF3, 3},
    {0xF4, 0xF4, 3, 0x80, 0x8F},
}};

/// By number of trailing bytes: the first code point that needs more, and the marker bits of the lead byte.
constexpr std::array<char32_t, 4> kLimits = {0x80, 0x800, kFirstSupplementary, kLastCodePoint + 1};
constexpr std::array<uint8_t, 4> kLeadMarkers = {0x00, 0xC0, 0xE0, 0xF0};

char32_t ReadTrail(const LeadRange& range, uint8_t lead, std::string_view text, size_t& index) {
    char32_t codePoint = lead & (kTrailMask >> range.trailCount);
    for (int i = 0; i < range.trailCount; ++i) {
        const uint8_t next = index < text.size() ? static_cast<uint8_t>(text[index]) : 0;
        const uint8_t min = i == 0 ? range.secondMin : kFirstTrail;
        const uint8_t max = i == 0 ? range.secondMax : kLastTrail;
        if (next < min || next > max) {
            return kReplacementCharacter;
        }
        codePoint = (codePoint << kTrailBits) | (next & kTrailMask);
        ++index;
    }
    return codePoint;
}

char32_t ValidOrReplacement(char32_t codePoint) {
    const bool valid = codePoint <= kLastCodePoint && !IsHighSurrogate(codePoint) && !IsLowSurrogate(codePoint);
    return valid ? codePoint : kReplacementCharacter;
}

/// Writes the one or two units of a valid code point, and returns their end.
char16_t* WriteUnits(char32_t codePoint, char16_t* units) {
    if (codePoint < kFirstSupplementary) {
        *units++ = static_cast<char16_t>(codePoint);
        return units;
    }
    const char32_t offset = codePoint - kFirstSupplementary;
    *units++ = static_cast<char16_t>(kFirstHighSurrogate + (offset >> kSurrogateBits));
    *units++ = static_cast<char16_t>(kFirstLowSurrogate + (offset & kSurrogateMask));
    return units;
}

/// The three-byte leads whose second byte may be any trail: most of the basic plane, Chinese among it.
bool IsPlainThreeByteLead(uint8_t lead) {
    constexpr uint8_t kFirst = 0xE1;
    constexpr uint8_t kLast = 0xEF;
    constexpr uint8_t kSurrogates = 0xED;
    return lead >= kFirst && lead <= kLast && lead != kSurrogates;
}

bool IsTrail(char byte) {
    const auto value = static_cast<uint8_t>(byte);
    return value >= kFirstTrail && value <= kLastTrail;
}

}  // namespace

char32_t NextCodePoint(std::string_view text, size_t& index) {
    const auto lead = static_cast<uint8_t>(text[index++]);
    if (lead < kFirstTrail) {
        return lead;
    }
    for (const LeadRange& range : kLeadRanges) {
        if (lead >= range.first && lead <= range.last) {
            return ReadTrail(range, lead, text, index);
        }
    }
    return kReplacementCharacter;
}

char32_t NextCodePoint(std::u16string_view text, size_t& index) {
    const char32_t unit = text[index++];
    if (IsHighSurrogate(unit) && index < text.size() && IsLowSurrogate(text[index])) {
        const char32_t low = text[index++];
        return kFirstSupplementary + ((unit & kSurrogateMask) << kSurrogateBits) + (low & kSurrogateMask);
    }
    return ValidOrReplacement(unit);
}

void AppendCodePoint(std::string& text, char32_t codePoint) {
    codePoint = ValidOrReplacement(codePoint);
    int trailCount = 0;
    while (codePoint >= kLimits[trailCount]) {
        ++trailCount;
    }
    text += static_cast<char>(kLeadMarkers[trailCount] | (codePoint >> (trailCount * kTrailBits)));
    for (int i = trailCount - 1; i >= 0; --i) {
        text += static_cast<char>(kFirstTrail | ((codePoint >> (i * kTrailBits)) & kTrailMask));
    }
}

void AppendCodePoint(std::u16string& text, char32_t codePoint) {
    std::array<char16_t, 2> units{};
    text.append(units.data(), WriteUnits(ValidOrReplacement(codePoint), units.data()));
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string result;
    AssignUtf16(result, text);
    return result;
}

namespace {

/// Bytes that are widened at once, of which those before the first of 0x80 or more are kept.
constexpr size_t kPlainRun = 8;

/// Widens the run into as many units, and returns how many of them stand for plain bytes at its start: the units past
/// those are written over by the next ones, as units are never more than bytes. The first byte must be plain.
size_t WidenPlainRun(const char* bytes, char16_t* units) {
    using Pairs = uint8_t __attribute__((vector_size(2 * kPlainRun)));
    constexpr uint64_t kHighBits = 0x8080808080808080;
    constexpr int kBitsPerByte = 8;
    // The bytes lie in memory order in the word, and each byte joined with a zero makes its unit, only on a
    // little-endian machine, which every target of ours is.
    static_assert(std::endian::native == std::endian::little);
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    Pairs narrow{};
    std::memcpy(&narrow, &word, sizeof word);
    const Pairs wide = __builtin_shufflevector(narrow, Pairs{}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    std::memcpy(units, &wide, sizeof wide);
    const uint64_t high = word & kHighBits;
    return high == 0 ? kPlainRun : static_cast<size_t>(std::countr_zero(high) / kBitsPerByte);
}

}  // namespace

void AssignUtf16(std::u16string& target, std::string_view text) {
    // No sequence has more units than bytes. Writing in place spares each unit the string's growth check.
    target.resize(text.size());
    char16_t* next = target.data();
    for (size_t index = 0; index < text.size();) {
        const auto lead = static_cast<uint8_t>(text[index]);
        if (lead < kFirstTrail && text.size() - index >= kPlainRun) {
            const size_t count = WidenPlainRun(text.data() + index, next);
            next += count;
            index += count;
        } else if (lead < kFirstTrail) {
            *next++ = static_cast<char16_t>(lead);
            ++index;
        } else if (IsPlainThreeByteLead(lead) && text.size() - index > 2 && IsTrail(text[index + 1]) &&
                   IsTrail(text[index + 2])) {
            // As NextCodePoint reads it, without its search of the lead ranges: labels are mostly such characters.
            constexpr uint8_t kLeadBits = 0x0F;
            const char32_t high = (lead & kLeadBits) << (2 * kTrailBits);
            const char32_t middle = (static_cast<uint8_t>(text[index + 1]) & kTrailMask) << kTrailBits;
            *next++ = static_cast<char16_t>(high | middle | (static_cast<uint8_t>(text[index + 2]) & kTrailMask));
            index += 3;
        } else {
            next = WriteUnits(NextCodePoint(text, index), next);
        }
    }
    target.resize(next - target.data());
}

std::string ToUtf8(std::u16string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t index = 0; index < text.size();) {
        AppendCodePoint(result, NextCodePoint(text, index));
    }
    return result;
}

size_t Utf16Length(std::string_view text) {
    size_t length = 0;
    for (size_t index = 0; index < text.size();) {
        length += NextCodePoint(text, index) < kFirstSupplementary ? 1 : 2;
    }
    return length;
}

}  // namespace Base
