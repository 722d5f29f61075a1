/*
 * Builds planes and boxes and answers queries on them, from ray hits and closest points to frustum
 * culling. For culling, CalculateFrustumPlanes derives inward planes from a clip matrix, and
 * TestPlanesAABB feeds planes in batches to PlaneSet, which tests a box against two groups of four
 * lanes. The side a normal points to counts as inside throughout the culling.
 */
#include "engine/math/geometry.h"

namespace Vellum {
namespace {

bool NoneAbove(Vector3 a, Vector3 b) {
    return a.x <= b.x && a.y <= b.y && a.z <= b.z;
}

Plane FromCoefficients(Vector4 coefficients) {
    // Dividing all four numbers by the normal's length keeps the same plane but makes distance a
    // true length: (0, 0, 2, 4) becomes normal (0, 0, 1) and distance 2.
    const Vector4 unit = coefficients / coefficients.XYZ().Magnitude();
    return {unit.XYZ(), unit.w};
}

}  // namespace

Plane Plane::FromNormalAndPoint(Vector3 normal, Vector3 point) {
    const Vector3 unit = normal.Normalized();
    return {unit, -Vector3::Dot(unit, point)};
}

Plane Plane::FromPoints(Vector3 a, Vector3 b, Vector3 c) {
    return FromNormalAndPoint(Vector3::Cross(b - a, c - a), a);
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float along = -GetDistanceToPoint(ray.origin) / Vector3::Dot(ray.direction, normal);
    // A parallel ray divides by zero and gives infinity or NaN, so this check covers it as well.
    if (!std::isfinite(along) || along <= 0.0f) {
        return std::nullopt;
    }
    return along;
}

Bounds Bounds::Around(std::span<const Vector3> points) {
    if (points.empty()) {
        return {};
    }
    Vector3 min = points.front();
    Vector3 max = points.front();
    for (const Vector3& point : points) {
        min = Vector3::Min(min, point);
        max = Vector3::Max(max, point);
    }
    return FromMinMax(min, max);
}

void Bounds::Encapsulate(Vector3 point) {
    Encapsulate(Bounds{point, Vector3::kZero});
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

bool Bounds::Contains(Vector3 point) const {
    return NoneAbove(Min(), point) && NoneAbove(point, Max());
}

bool Bounds::Intersects(const Bounds& other) const {
    return NoneAbove(Min(), other.Max()) && NoneAbove(other.Min(), Max());
}

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
    const Vector3 toMin = Min() - ray.origin;
    const Vector3 toMax = Max() - ray.origin;
    float enter = -kInfinity;
    float leave = kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float pace = ray.direction[axis];
        if (pace != 0.0f) {
            // Each axis narrows the stretch of ray inside the box; min and max sort the two faces
            // for a ray running either way. From x = -3 towards +x, a box from -1 to 1 gives enter
            // 2 and leave 4.
            enter = std::max(enter, std::min(toMin[axis] / pace, toMax[axis] / pace));
            leave = std::min(leave, std::max(toMin[axis] / pace, toMax[axis] / pace));
        } else if (toMin[axis] > 0.0f || toMax[axis] < 0.0f) {
            return std::nullopt;
        }
    }
    // The ray misses when it leaves one pair of faces before entering another, or when the box is
    // behind it. Enter stays infinite for a zero direction.
    if (enter > leave || leave < 0.0f || !std::isfinite(enter)) {
        return std::nullopt;
    }
    return enter;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    return Vector3::Min(Vector3::Max(point, Min()), Max());
}

float Bounds::SqrDistance(Vector3 point) const {
    return (point - ClosestPoint(point)).SqrMagnitude();
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
    // Absolute values add up the furthest reach of any corner without visiting all eight. A square
    // with extents of 1 turned by 45 degrees reaches 0.707 + 0.707 = 1.414 along each axis of its
    // plane.
    const auto reach = [&](int axis) { return Vector3::Abs(matrix.columns[axis].XYZ() * extents[axis]); };
    return {matrix.MultiplyPoint3x4(center), reach(0) + reach(1) + reach(2)};
}

FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& worldToClip) {
    const Vector4 w = worldToClip.GetRow(3);
    FrustumPlanes planes;
    for (int axis = 0; axis < 3; ++axis) {
        // A point is inside when -w <= x <= w in clip space, which is w + x >= 0 and w - x >= 0.
        // Each sum of rows is thus a plane already facing inwards; depth uses the same -w to w
        // range.
        planes[2 * axis] = FromCoefficients(w + worldToClip.GetRow(axis));
        planes[2 * axis + 1] = FromCoefficients(w - worldToClip.GetRow(axis));
    }
    return planes;
}

bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
    for (size_t first = 0; first < planes.size(); first += PlaneSet::kMaxPlanes) {
        // Ten planes make batches of 8 and 2; no planes at all leave the result true.
        if (!PlaneSet(planes.subspan(first, std::min(PlaneSet::kMaxPlanes, planes.size() - first))).TestAABB(bounds)) {
            return false;
        }
    }
    return true;
}

PlaneSet::PlaneSet(std::span<const Plane> planes) {
    Require(planes.size() <= kMaxPlanes, "Too many planes for one set");
    for (size_t index = 0; index < planes.size(); ++index) {
        // Planes fill the lanes in order: index 5 lands in group 1, lane 1.
        Group& group = groups[index / kLaneCount];
        const size_t lane = index % kLaneCount;
        const Vector3 normal = planes[index].normal;
        const Vector3 reach = Vector3::Abs(normal);
        group.normalX[lane] = normal.x;
        group.normalY[lane] = normal.y;
        group.normalZ[lane] = normal.z;
        group.reachX[lane] = reach.x;
        group.reachY[lane] = reach.y;
        group.reachZ[lane] = reach.z;
        group.distance[lane] = planes[index].distance;
    }
}

bool PlaneSet::TestAABB(const Bounds& bounds) const {
    static_assert(kMaxPlanes == 2 * kLaneCount, "The test below reads two groups");
    // The sums run in the order of Plane::GetDistanceToPoint and Vector3::Dot.
    const Vector3 center = bounds.center;
    const Vector3 extents = bounds.extents;
    const auto isBehind = [&](const Group& group) {
        const Lanes toCenter =
            group.normalX * center.x + group.normalY * center.y + group.normalZ * center.z + group.distance;
        const Lanes reach = group.reachX * extents.x + group.reachY * extents.y + group.reachZ * extents.z;
        // This sum is the distance of the box corner furthest along the normal; if even that is
        // negative, the whole box is behind. Centre -3 and reach 2 give -1, behind; a sum of 0
        // only touches and passes, as do unused lanes.
        return toCenter + reach < 0.0f;
    };
    const auto behind = isBehind(groups[0]) | isBehind(groups[1]);
    // A lane comparison gives all bits set for true and 0 for false, so the combined lanes are 0
    // only when no plane has the box behind it.
    return (behind[0] | behind[1] | behind[2] | behind[3]) == 0;
}

}  // namespace Vellum
