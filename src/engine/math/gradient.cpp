/*
 * Stores a gradient's keys in the time order that sampling relies on; keys with equal times keep
 * the order given.
 */
#include "engine/math/gradient.h"

#include <algorithm>

namespace Vellum {

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
    std::ranges::stable_sort(colorKeys, {}, &GradientColorKey::time);
    std::ranges::stable_sort(alphaKeys, {}, &GradientAlphaKey::time);
}

}  // namespace Vellum
