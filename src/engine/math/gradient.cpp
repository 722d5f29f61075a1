#include "engine/math/gradient.h"

#include <algorithm>

namespace Vellum {
namespace {

template <class Key, class Value>
Value Sample(const std::vector<Key>& keys, Value Key::* value, float time, GradientMode mode) {
    // The search below would find the same; a single key is common, and particles sample it for every quad.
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

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
    std::ranges::stable_sort(colorKeys, {}, &GradientColorKey::time);
    std::ranges::stable_sort(alphaKeys, {}, &GradientAlphaKey::time);
}

Color Gradient::Evaluate(float time) const {
    const Color color = colorKeys.empty() ? Color::kWhite : Sample(colorKeys, &GradientColorKey::color, time, mode);
    const float alpha = alphaKeys.empty() ? 1.0f : Sample(alphaKeys, &GradientAlphaKey::alpha, time, mode);
    return color.WithAlpha(alpha);
}

}  // namespace Vellum
