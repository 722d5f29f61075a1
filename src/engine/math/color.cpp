/*
 * Converts colours between linear light and the sRGB curve, from floats to bytes, and to and from
 * hex text. The hex functions work on Color32, so a float colour passes through ToColor32 first.
 */
#include "engine/math/color.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>

namespace Vellum {
namespace {

uint8_t ToByte(float channel) {
    // Floats this large are whole numbers, so the sum is rounded, half to even, into the lowest bits. NaN gives 0.
    constexpr float kWholeNumbersOnly = 0x1p23f;
    // The argument order matters: std::max returns its first argument when the comparison with NaN
    // fails, which is how NaN becomes 0.
    const float share = std::min(std::max(0.0f, channel), 1.0f);
    // For 0.5 the product is 127.5; added to 2^23 it ties between two whole numbers and goes to
    // the even one, so the low byte is 128.
    return static_cast<uint8_t>(std::bit_cast<uint32_t>(share * kFullChannel + kWholeNumbersOnly));
}

/// One digit stands for itself twice.
std::optional<uint8_t> ParseChannel(std::string_view digits) {
    constexpr int kHexBase = 16;
    constexpr uint8_t kBothDigits = 0x11;
    const char* end = digits.data() + digits.size();
    uint8_t value = 0;
    // Parsing stops at the first character that is no hex digit, so "1G" ends early and is
    // refused. Two digits reach at most 255 and cannot overflow the byte.
    if (std::from_chars(digits.data(), end, value, kHexBase).ptr != end) {
        return std::nullopt;
    }
    return digits.size() == 1 ? static_cast<uint8_t>(value * kBothDigits) : value;
}

}  // namespace

Color Color::Linear() const {
    return {GammaToLinear(r), GammaToLinear(g), GammaToLinear(b), a};
}

Color Color::Gamma() const {
    return {LinearToGamma(r), LinearToGamma(g), LinearToGamma(b), a};
}

Color Color::Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

Color Color::LerpUnclamped(Color from, Color to, float t) {
    return from + (to - from) * t;
}

Color32 Color32::Lerp(Color32 from, Color32 to, float t) {
    const auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(ToInt(Base::Lerp(a, b, t))); };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

Color32 ToColor32(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

std::optional<Color32> ParseHexColor(std::string_view text) {
    if (!text.starts_with('#')) {
        return std::nullopt;
    }
    text.remove_prefix(1);
    std::array<uint8_t, 4> channels{0, 0, 0, UINT8_MAX};
    // More than four digits means two per channel. "F80" has width 1 and gives FF, 88, 00 with the
    // preset full opacity; five digits get width 2 and match neither 6 nor 8.
    const size_t width = text.size() > channels.size() ? 2 : 1;
    if (text.size() != 3 * width && text.size() != 4 * width) {
        return std::nullopt;
    }
    for (size_t index = 0; index * width < text.size(); ++index) {
        const std::optional<uint8_t> channel = ParseChannel(text.substr(index * width, width));
        if (!channel) {
            return std::nullopt;
        }
        channels[index] = *channel;
    }
    return Color32{channels[0], channels[1], channels[2], channels[3]};
}

std::string ToHexString(Color32 color) {
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", color.r, color.g, color.b, color.a);
}

}  // namespace Vellum
