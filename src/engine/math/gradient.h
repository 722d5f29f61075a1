#pragma once

#include <algorithm>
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

    /// Inline, because particles evaluate one for every quad.
    Color Evaluate(float time) const {
        const Color color = colorKeys.empty() ? Color::kWhite : Sample(colorKeys, &GradientColorKey::color, time);
        const float alpha = alphaKeys.empty() ? 1.0f : Sample(alphaKeys, &GradientAlphaKey::alpha, time);
        return color.WithAlpha(alpha);
    }

    friend bool operator==(const Gradient&, const Gradient&) = default;

private:
    template <class Key, class Value>
    Value Sample(const std::vector<Key>& keys, Value Key::* value, float time) const {
        // The search below would find the same; a single key is common.
        if (keys.size() == 1) {
            return keys.front().*value;
        }
        const auto next = std::ranges::find_if(keys, [time](const Key& key) { return time <= key.time; });
        if (next == keys.end()) {
            return keys.back().*value;
        }
        const Key& to = *next;
        if (next == keys.begin() || mode == GradientMode::Fixed) {
            return to.*value;
        }
        const Key& from = *std::prev(next);
        return from.*value + (to.*value - from.*value) * InverseLerp(from.time, to.time, time);
    }
};

}  // namespace Vellum
