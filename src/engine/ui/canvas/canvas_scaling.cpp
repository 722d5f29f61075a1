/*
 * Blends the scales of width and height as powers of two, so that doubling one and halving the
 * other cancel out.
 */
#include "engine/ui/canvas/canvas_scaling.h"

namespace Vellum {

float ScaleToMatchScreen(Vector2 displaySize, Vector2 referenceResolution, float matchWidthOrHeight) {
    const Vector2 least = Vector2::Min(displaySize, referenceResolution);
    if (!(least.x > 0.0f && least.y > 0.0f)) {
        return 1.0f;
    }
    const auto octavesAlong = [&](int axis) {
        return static_cast<float>(std::log2(static_cast<double>(displaySize[axis] / referenceResolution[axis])));
    };
    // Ratios of 2 and 0.5 are octaves 1 and -1; a match of 0.5 gives 2^0 = 1, not the plain mean
    // 1.25.
    return std::exp2(Lerp(octavesAlong(0), octavesAlong(1), matchWidthOrHeight));
}

}  // namespace Vellum
