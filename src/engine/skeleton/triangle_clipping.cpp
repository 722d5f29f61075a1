/*
 * Splits outlines into triangles by cutting off ears, and clips convex polygons to a triangular
 * window one edge at a time. Both rest on the sign of Turn, which tells on which side of a line a
 * point lies. TriangulateOutline works on a shrinking ring of indices and leaves the points alone,
 * while ClipToTriangle rewrites the caller's polygon in place.
 */
#include "engine/skeleton/triangle_clipping.h"

#include <algorithm>
#include <numeric>

namespace Vellum {
namespace {

/// Twice the area of the triangle; positive when its corners run anticlockwise.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

float Winding(std::span<const Vector2> outline) {
    float area = 0.0f;
    for (size_t i = 2; i < outline.size(); ++i) {
        area += Turn(outline[0], outline[i - 1], outline[i]);
    }
    // The fan around the first corner may leave a concave outline, but such parts count with
    // opposite signs and cancel out, so the sum keeps the sign of the whole.
    return Sign(area);
}

std::array<int, 3> CornerAt(const std::vector<int>& ring, size_t place) {
    return {ring[(place + ring.size() - 1) % ring.size()], ring[place], ring[(place + 1) % ring.size()]};
}

/// A corner can be cut off when it points outward and no other corner reaches into it.
bool IsEar(std::span<const Vector2> outline, const std::vector<int>& ring, std::array<int, 3> corner, float winding) {
    const Vector2 a = outline[corner[0]];
    const Vector2 b = outline[corner[1]];
    const Vector2 c = outline[corner[2]];
    const auto reachesIn = [&](int index) {
        const Vector2 point = outline[index];
        // Points are compared by position, not by index, so a second corner at the same place as
        // a, b or c does not block the ear. A point on an edge does block it.
        return point != a && point != b && point != c && Turn(a, b, point) * winding >= 0.0f &&
               Turn(b, c, point) * winding >= 0.0f && Turn(c, a, point) * winding >= 0.0f;
    };
    const float turn = Turn(a, b, c) * winding;
    // A corner on a straight line, or one that repeats its neighbour, is cut without a search. Its
    // triangle has no area, but the ring must shrink past it.
    return turn == 0.0f || (turn > 0.0f && std::ranges::none_of(ring, reachesIn));
}

/// Keeps what lies left of the line. The result grows behind the old corners, so that no second list is needed.
void ClipToLine(std::vector<ClippedVertex>& polygon, Vector2 from, Vector2 to) {
    // The count is taken before anything is appended. The corners are copied for the same reason:
    // push_back may move the storage.
    const size_t count = polygon.size();
    for (size_t i = 0; i < count; ++i) {
        const ClippedVertex start = polygon[i];
        const ClippedVertex end = polygon[(i + 1) % count];
        const float startSide = Turn(from, to, start.position);
        const float endSide = Turn(from, to, end.position);
        if (startSide >= 0.0f) {
            polygon.push_back(start);
        }
        // A corner exactly on the line gives a product of 0. It is kept above and adds no second
        // point here.
        if (startSide * endSide < 0.0f) {
            // With sides 3 and -1 the share is 3 / 4, so the cut lies three quarters of the way to
            // the end.
            const float share = startSide / (startSide - endSide);
            polygon.push_back(
                {Vector2::Lerp(start.position, end.position, share), Vector2::Lerp(start.uv, end.uv, share)});
        }
    }
    polygon.erase(polygon.begin(), polygon.begin() + count);
}

}  // namespace

std::optional<std::vector<int>> TriangulateOutline(std::span<const Vector2> outline) {
    const float winding = Winding(outline);
    std::vector<int> ring(outline.size());
    std::iota(ring.begin(), ring.end(), 0);

    std::vector<int> triangles;
    while (ring.size() >= 3) {
        size_t ear = 0;
        while (!IsEar(outline, ring, CornerAt(ring, ear), winding)) {
            // A full round without an ear means that no further cut is possible, and the triangles
            // found so far are dropped.
            if (++ear == ring.size()) {
                return std::nullopt;
            }
        }
        std::ranges::copy(CornerAt(ring, ear), std::back_inserter(triangles));
        // Each round removes one corner, so n corners give n - 2 triangles. Fewer than three give
        // an empty list, not an empty optional.
        ring.erase(ring.begin() + ear);
    }
    return triangles;
}

void ClipToTriangle(std::vector<ClippedVertex>& polygon, const std::array<Vector2, 3>& window) {
    auto [a, b, c] = window;
    const float turn = Turn(a, b, c);
    if (turn == 0.0f) {
        polygon.clear();
        return;
    }
    if (turn < 0.0f) {
        // ClipToLine keeps the left side, so the window has to run anticlockwise. The corners are
        // copies, and the caller's window stays as it is.
        std::swap(b, c);
    }
    ClipToLine(polygon, a, b);
    ClipToLine(polygon, b, c);
    ClipToLine(polygon, c, a);
}

}  // namespace Vellum
