/*
 * Expands brace patterns into text and lays out styled numbers on decimal digits rather than on
 * binary values. AppendFormatArguments scans the pattern once, and AppendPlaceholder splits each
 * placeholder, has the argument append itself to the output, then cuts and pads what was added.
 * Arguments that are numbers come back in through AppendInteger and AppendReal, which turn a
 * styled value into a Decimal and a NumberStyle for AppendDecimal to round and write. Everything
 * is appended to one string and no state is kept between calls.
 */
#include "base/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>

namespace Base {
namespace {

// Bounds digit counts in styles as well as widths, in both directions, so a pattern cannot ask for
// unlimited padding.
constexpr int kMaxWidth = 1000;
constexpr int kDefaultDecimals = 2;
constexpr int kGroupDigits = 3;

// Takes the text only as a whole: empty text, trailing characters, a leading plus or a value out
// of range give nothing. A minus is accepted, which a left-aligned width needs.
std::optional<int> ParseCount(std::string_view text) {
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    const bool isWhole = error == std::errc() && end == text.data() + text.size();
    return isWhole && count >= -kMaxWidth && count <= kMaxWidth ? std::optional(count) : std::nullopt;
}

/// How many digits a style asks for on each side of the point.
struct NumberStyle {
    int minWholeDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool groupsThousands = false;
};

// Zeros are required digits and other decimal places are optional. "0.0#" gives at least one
// decimal and at most two, because the last '0' sets the minimum and the length sets the maximum.
// Without a point, the decimals are empty.
NumberStyle ParsePicture(std::string_view picture) {
    const std::string_view whole = picture.substr(0, picture.find('.'));
    const std::string_view decimals = picture.substr(std::min(whole.size() + 1, picture.size()));
    return {.minWholeDigits = static_cast<int>(std::ranges::count(whole, '0')),
            .minDecimals = static_cast<int>(decimals.rfind('0') + 1),
            .maxDecimals = static_cast<int>(decimals.size()),
            .groupsThousands = whole.find(',') != std::string_view::npos};
}

// The style must not be empty, since its first character is read; both callers check that. "N"
// alone gives two decimals, "N0" gives none, and a negative count is raised to the least allowed.
NumberStyle ParseStyle(std::string_view style) {
    const std::optional<int> count = ParseCount(style.substr(1));
    const int decimals = std::max(count.value_or(kDefaultDecimals), 0);
    switch (style.front()) {
        case 'D':
        case 'd':
            return {.minWholeDigits = std::max(count.value_or(1), 1)};
        case 'F':
        case 'f':
            return {.minDecimals = decimals, .maxDecimals = decimals};
        case 'N':
        case 'n':
            return {.minDecimals = decimals, .maxDecimals = decimals, .groupsThousands = true};
        default:
            return ParsePicture(style);
    }
}

/// A number as its decimal digits. Rounding these, not the binary value, is what makes 2.675f come out as "2.68".
struct Decimal {
    bool isNegative = false;
    std::string digits;
    // Digits "5" stand for 5 when this is 1, for 0.05 when it is -1 and for 500 when it is 3.
    int wholeDigits = 0;  ///< Where the point stands; it may lie outside the digits.

    char DigitAt(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }
    bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }

    void RoundTo(int decimals) {
        // Looks at the first dropped digit before the resize removes it. 2.675f arrives as
        // "2675000" with one whole digit, so for two decimals the digit is '5' and "267" becomes
        // "268".
        const bool roundsUp = DigitAt(wholeDigits + decimals) >= '5';
        digits.resize(std::max(wholeDigits + decimals, 0), '0');
        if (roundsUp) {
            AddOneToLastDigit();
        }
    }

    void AddOneToLastDigit() {
        // Trailing nines turn to zeros and the digit before them takes the carry. With nothing but
        // nines, or no digits left, a new leading 1 moves the point: "999" becomes "1000", and 0.5
        // rounded to no decimals becomes 1.
        const size_t firstNine = digits.find_last_not_of('9') + 1;
        std::fill(digits.begin() + firstNine, digits.end(), '0');
        if (firstNine > 0) {
            ++digits[firstNine - 1];
        } else {
            digits.insert(0, "1");
            ++wholeDigits;
        }
    }
};

Decimal ToDecimal(double value, int significantDigits) {
    std::string text = fmt::format("{:.{}e}", std::abs(value), significantDigits - 1);
    const size_t exponentMark = text.find('e');
    const int exponent = std::stoi(text.substr(exponentMark + 1));
    text.resize(exponentMark);
    std::erase(text, '.');
    return {.isNegative = value < 0, .digits = std::move(text), .wholeDigits = exponent + 1};
}

void AppendDecimal(std::string& out, Decimal number, const NumberStyle& style) {
    number.RoundTo(style.maxDecimals);
    // Done after rounding, so that -0.001 in the style "0.00" comes out without a minus.
    if (number.IsZero()) {
        number = {};
    }
    if (number.isNegative) {
        out += '-';
    }
    for (int remaining = std::max(number.wholeDigits, style.minWholeDigits); remaining > 0; --remaining) {
        out += number.DigitAt(number.wholeDigits - remaining);
        // Counts from the right: in 1234567 the commas follow the digits at which 7 and 4 remain.
        if (style.groupsThousands && remaining > 1 && remaining % kGroupDigits == 1) {
            out += ',';
        }
    }
    int decimals = style.maxDecimals;
    // Drops only optional zeros: under "0.##", 1.50 ends as "1.5" and 1.00 as "1", without a
    // point.
    while (decimals > style.minDecimals && number.DigitAt(number.wholeDigits + decimals - 1) == '0') {
        --decimals;
    }
    if (decimals > 0) {
        out += '.';
    }
    for (int index = 0; index < decimals; ++index) {
        out += number.DigitAt(number.wholeDigits + index);
    }
}

/// Cuts off and returns what follows `mark`.
std::optional<std::string_view> TakeSuffix(std::string_view& text, char mark) {
    const size_t position = text.find(mark);
    if (position == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view suffix = text.substr(position + 1);
    text = text.substr(0, position);
    return suffix;
}

/// Keeps the first `length` bytes of the argument that begins at `start`, less a partly kept UTF-8 character.
void CutArgument(std::string& out, size_t start, size_t length) {
    const size_t whole = out.size() - start;
    size_t end = start + length;
    // The caller has checked that the argument is longer than `length`, so `end` is a valid index.
    // While the first dropped byte continues a character, the cut moves back to that character's
    // start: "abcé" cut at 4 keeps "abc".
    while (end > start && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80) {
        --end;
    }
    out.resize(end);
    out += fmt::format("… ({} bytes)", whole);
}

/// `inside` is the text between the braces. Returns false, and appends nothing, when it is no placeholder.
bool AppendPlaceholder(std::string& out, std::string_view inside, std::span<const FormatArgument> arguments,
                       size_t maxArgumentLength) {
    // Most placeholders are a single digit, which needs no search for a width or a style.
    const bool isBare = inside.size() == 1 && inside.front() >= '0' && inside.front() <= '9';
    // The style must come off first, since a picture such as "#,0" has a comma of its own that
    // would otherwise be taken for the width.
    const std::string_view style = isBare ? "" : TakeSuffix(inside, ':').value_or("");
    const std::optional<int> width = isBare ? 0 : ParseCount(TakeSuffix(inside, ',').value_or("0"));
    const std::optional<int> index = isBare ? inside.front() - '0' : ParseCount(inside);
    if (!width || !index || *index < 0 || *index >= std::ssize(arguments)) {
        return false;
    }
    const size_t start = out.size();
    arguments[*index].AppendTo(out, style);
    if (out.size() - start > maxArgumentLength) {
        CutArgument(out, start, maxArgumentLength);
    }
    // Measured in bytes after any cut, so the note about the length counts towards the width.
    const int padding = std::abs(*width) - static_cast<int>(out.size() - start);
    if (padding > 0) {
        out.insert(*width > 0 ? start : out.size(), padding, ' ');
    }
    return true;
}

}  // namespace

void Detail::AppendInteger(std::string& out, bool isNegative, uint64_t magnitude, std::string_view style) {
    const char* sign = isNegative ? "-" : "";
    if (style.empty()) {
        out.append(sign).append(fmt::format_int(magnitude).c_str());
    } else if (style.front() == 'X' || style.front() == 'x') {
        // A missing or negative count becomes 1, because fmt throws on a negative width. The sign
        // is not counted: -255 as "X4" gives "-00FF".
        const int width = std::max(ParseCount(style.substr(1)).value_or(1), 1);
        out += fmt::format(fmt::runtime(style.front() == 'X' ? "{}{:0{}X}" : "{}{:0{}x}"), sign, magnitude, width);
    } else {
        // Digits come straight from the integer, so large 64-bit values lose none by passing
        // through a double.
        const std::string digits = std::to_string(magnitude);
        AppendDecimal(out, {isNegative, digits, static_cast<int>(digits.size())}, ParseStyle(style));
    }
}

void Detail::AppendReal(std::string& out, double value, int significantDigits, std::string_view style) {
    if (std::isnan(value)) {
        out += "NaN";
    } else if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
    } else if (!style.empty()) {
        AppendDecimal(out, ToDecimal(value, significantDigits), ParseStyle(style));
    } else if (value == 0) {
        out += '0';  // Also for minus zero.
    } else {
        fmt::format_to(std::back_inserter(out), "{:.{}G}", value, significantDigits);
    }
}

std::string FormatArguments(std::string_view pattern, std::span<const FormatArgument> arguments,
                            size_t maxArgumentLength) {
    std::string out;
    AppendFormatArguments(out, pattern, arguments, maxArgumentLength);
    return out;
}

void AppendFormatArguments(std::string& out, std::string_view pattern, std::span<const FormatArgument> arguments,
                           size_t maxArgumentLength) {
    while (!pattern.empty()) {
        const size_t plainLength = std::min(pattern.find_first_of("{}"), pattern.size());
        out += pattern.substr(0, plainLength);
        pattern.remove_prefix(plainLength);

        // The pattern is now empty or begins with a brace. For a lone '}' this is 0, which sends
        // it to the last branch.
        const size_t close = pattern.find('}');
        if (pattern.starts_with("{{") || pattern.starts_with("}}")) {
            out += pattern.front();
            pattern.remove_prefix(2);
        } else if (close != 0 && close != std::string_view::npos &&
                   AppendPlaceholder(out, pattern.substr(1, close - 1), arguments, maxArgumentLength)) {
            pattern.remove_prefix(close + 1);
        } else if (!pattern.empty()) {
            // Copies just the brace and scans on behind it, so "{x{0}" still has its inner
            // placeholder replaced.
            out += pattern.front();
            pattern.remove_prefix(1);
        }
    }
}

}  // namespace Base
