#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace Vellum {

/// Red, green, blue and opacity, usually from 0 to 1. A new one is clear black; three channels make an opaque one.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static const Color kClear, kBlack, kWhite, kGray, kRed, kGreen, kBlue, kYellow, kCyan, kMagenta;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    float& operator[](int channel) {
        Require(channel >= 0 && channel < 4, "Invalid Color index");
        return channel < 2 ? (channel == 0 ? r : g) : (channel == 2 ? b : a);
    }
    float operator[](int channel) const { return Color(*this)[channel]; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool Equals(Color other) const { return r == other.r && g == other.g && b == other.b && a == other.a; }
    constexpr float MaxComponent() const { return std::max({r, g, b}); }

    /// From the sRGB curve to linear light, and back. Opacity stays.
    Color Linear() const;
    Color Gamma() const;

    static Color Lerp(Color from, Color to, float t);
    static Color LerpUnclamped(Color from, Color to, float t);
};

/// A colour in four bytes, as vertices and pixels hold it.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    static const Color32 kClear, kBlack, kWhite;

    static Color32 Lerp(Color32 from, Color32 to, float t);

    friend constexpr bool operator==(Color32, Color32) = default;
};

inline constexpr Color Color::kClear{0, 0, 0, 0};
inline constexpr Color Color::kBlack{0, 0, 0};
inline constexpr Color Color::kWhite{1, 1, 1};
inline constexpr Color Color::kGray{0.5f, 0.5f, 0.5f};
inline constexpr Color Color::kRed{1, 0, 0};
inline constexpr Color Color::kGreen{0, 1, 0};
inline constexpr Color Color::kBlue{0, 0, 1};
inline constexpr Color Color::kYellow{1, 1, 0};
inline constexpr Color Color::kCyan{0, 1, 1};
inline constexpr Color Color::kMagenta{1, 0, 1};

inline constexpr Color32 Color32::kClear{0, 0, 0, 0};
inline constexpr Color32 Color32::kBlack{0, 0, 0, 255};
inline constexpr Color32 Color32::kWhite{255, 255, 255, 255};

/// The byte that stands for a channel of 1.
inline constexpr float kFullChannel = 255.0f;

constexpr Color ToColor(Color32 color) {
    return {color.r / kFullChannel, color.g / kFullChannel, color.b / kFullChannel, color.a / kFullChannel};
}
constexpr Color ToColor(Vector4 vector) {
    return {vector.x, vector.y, vector.z, vector.w};
}
constexpr Vector4 ToVector4(Color color) {
    return {color.r, color.g, color.b, color.a};
}

/// Clamps each channel and rounds it to the nearest byte.
Color32 ToColor32(Color color);

/// Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
std::optional<Color32> ParseHexColor(std::string_view text);

/// "RRGGBBAA", in capitals.
std::string ToHexString(Color32 color);

constexpr Color operator+(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
constexpr Color operator-(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
constexpr Color operator*(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
constexpr Color operator*(Color a, float scale) {
    return {a.r * scale, a.g * scale, a.b * scale, a.a * scale};
}
constexpr Color operator*(float scale, Color a) {
    return a * scale;
}
constexpr Color operator/(Color a, float divisor) {
    return {a.r / divisor, a.g / divisor, a.b / divisor, a.a / divisor};
}
constexpr Color& operator+=(Color& a, Color b) {
    return a = a + b;
}
constexpr Color& operator-=(Color& a, Color b) {
    return a = a - b;
}
constexpr Color& operator*=(Color& a, Color b) {
    return a = a * b;
}
constexpr Color& operator*=(Color& a, float b) {
    return a = a * b;
}
constexpr Color& operator/=(Color& a, float b) {
    return a = a / b;
}
/// Allows a tiny difference; Equals is exact.
constexpr bool operator==(Color a, Color b) {
    return ToVector4(a) == ToVector4(b);
}

}  // namespace Vellum
