#pragma once

#include <cstdint>
#include <vector>

#include "base/enum_names.h"
#include "engine/math/color.h"

namespace Vellum {

/// Blend fades from key to key; Fixed shows each key's value from the key before up to its own time.
LIGHTFOOT_ENUM(GradientMode, uint8_t, Blend = 0, Fixed = 1);

/// A gradient's colour at one time. Its opacity is not used.
struct GradientColorKey {
    Color color;
    float time = 0.0f;

    friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

/// A gradient's opacity at one time.
struct GradientAlphaKey {
    float alpha = 0.0f;
    float time = 0.0f;

    friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

/// A colour over the times 0 to 1. Both lists are in order of time; without keys it is opaque white.
struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;

    /// Takes keys in any order.
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);

    Color Evaluate(float time) const;

    friend bool operator==(const Gradient&, const Gradient&) = default;
};

}  // namespace Vellum
