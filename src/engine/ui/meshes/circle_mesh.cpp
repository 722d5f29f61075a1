/*
 * Builds a filled circle, or a sector of one, as a fan of quads around the pivot, with texture
 * coordinates that follow each point's place in the rectangle.
 */
#include "engine/ui/meshes/circle_mesh.h"

#include <cmath>

namespace Vellum {

std::span<const ImageQuad> BuildCircleQuads(CircleShape shape, Vector2 size, Vector2 pivot, const Vector4& uvRange) {
    constexpr float kFullTurn = 6.2831855f;
    constexpr float kFullPercent = 100.0f;
    // The minus sign puts angle 0 on the left: a pivot of 0.5 and a width of 100 give -50, so the
    // rim starts at (-50, 0) and runs on downwards.
    const float radius = -(pivot.x * size.x);
    const float sweep = static_cast<float>(shape.fillPercent) / kFullPercent * kFullTurn;
    const float step = shape.segmentCount > 0 ? sweep / static_cast<float>(shape.segmentCount) : 0.0f;

    const Vector2 middleUv = (uvRange.XY() + uvRange.ZW()) / 2.0f;
    const auto uvAt = [&](Vector2 point) {
        Vector2 uv = middleUv;
        for (int axis = 0; axis < 2; ++axis) {
            if (size[axis] != 0.0f) {
                uv[axis] += point[axis] * (uvRange.ZW()[axis] - uvRange.XY()[axis]) / size[axis];
            }
        }
        return uv;
    };

    // The buffer is reused, so the returned span holds only until the next call.
    static std::vector<ImageQuad> quads;
    quads.clear();
    Vector2 previous;
    float angle = 0.0f;
    // There is one round more than segments: the first only goes from the centre to the rim and
    // has no area.
    for (int segment = 0; segment <= shape.segmentCount; ++segment) {
        const Vector2 next{std::cos(angle) * radius, std::sin(angle) * radius};
        quads.push_back(
            {{previous, next, Vector2::kZero, Vector2::kZero}, {uvAt(previous), uvAt(next), middleUv, middleUv}});
        previous = next;
        angle += step;
    }
    return quads;
}

}  // namespace Vellum
