#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/enum_names.h"

namespace Base {

namespace Detail {

void AppendInteger(std::string& out, bool isNegative, uint64_t magnitude, std::string_view style);
void AppendReal(std::string& out, double value, int significantDigits, std::string_view style);

template <class T>
void AppendValue(std::string& out, const T& value, std::string_view style) {
    constexpr int kFloatDigits = 7;
    constexpr int kDoubleDigits = 15;
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char> || std::is_convertible_v<const T&, std::string_view>) {
        out += value;
    } else if constexpr (std::is_same_v<T, std::filesystem::path>) {
        out += value.native();
    } else if constexpr (NamedEnum<T>) {
        out += EnumName(value);
    } else if constexpr (std::is_enum_v<T>) {
        AppendValue(out, ToUnderlying(value), style);
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendReal(out, value, std::is_same_v<T, float> ? kFloatDigits : kDoubleDigits, style);
    } else if constexpr (std::is_unsigned_v<T>) {
        AppendInteger(out, false, value, style);
    } else if constexpr (std::is_integral_v<T>) {
        const auto bits = static_cast<uint64_t>(value);
        AppendInteger(out, value < 0, value < 0 ? 0 - bits : bits, style);
    } else {
        out += fmt::to_string(value);
    }
}

}  // namespace Detail

/// Refers to one argument of Format, for the length of the call.
class FormatArgument {
public:
    template <class T>
    FormatArgument(const T& value)
        : value(&value), append([](std::string& out, const void* erased, std::string_view style) {
              Detail::AppendValue(out, *static_cast<const T*>(erased), style);
          }) {}

    void AppendTo(std::string& out, std::string_view style) const { append(out, value, style); }

private:
    const void* value;
    void (*append)(std::string&, const void*, std::string_view);
};

/// An argument whose text is longer than the limit is cut there, on a character's boundary, and followed by its whole
/// length, so that a value from outside cannot flood a log line.
std::string FormatArguments(std::string_view pattern, std::span<const FormatArgument> arguments,
                            size_t maxArgumentLength = SIZE_MAX);

/// The same, appended to `out`.
void AppendFormatArguments(std::string& out, std::string_view pattern, std::span<const FormatArgument> arguments,
                           size_t maxArgumentLength = SIZE_MAX);

/// Replaces "{index}", "{index,width}" and "{index:style}"; "{{" and "}}" are braces. A negative width pads on the
/// right. A placeholder that is malformed or has no argument stays as it is written, so a log line never throws.
///
/// Number styles are a picture ("0.00", "0.##", "00") or a letter with a digit count: F (decimals), N (decimals, and
/// grouped thousands), D (least digits), X or x (hexadecimal). They round halves away from zero.
/// Booleans are True and False, enums go by name, and other types need a fmt::formatter.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatArguments(pattern, std::initializer_list<FormatArgument>{FormatArgument(args)...});
}

/// Appends what Format gives, for a caller that builds a long text of many parts.
template <class... Args>
void AppendFormat(std::string& out, std::string_view pattern, const Args&... args) {
    AppendFormatArguments(out, pattern, std::initializer_list<FormatArgument>{FormatArgument(args)...});
}

/// One value, as Format writes it.
template <class T>
std::string ToText(const T& value, std::string_view style = {}) {
    std::string text;
    Detail::AppendValue(text, value, style);
    return text;
}

}  // namespace Base
