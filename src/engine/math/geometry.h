#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/math/matrix.h"
#include "engine/math/vector.h"

namespace Vellum {

/// A half-line. The constructor gives the direction unit length.
struct Ray {
    Vector3 origin;
    Vector3 direction;

    Ray() = default;
    Ray(Vector3 from, Vector3 along) : origin(from), direction(along.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// The points p with dot(normal, p) + distance = 0. The normal points to the positive side.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    static Plane FromNormalAndPoint(Vector3 normal, Vector3 point);
    /// Seen from the positive side, the points run clockwise.
    static Plane FromPoints(Vector3 a, Vector3 b, Vector3 c);

    constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    constexpr bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    constexpr Vector3 ClosestPoint(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }

    /// How far along the ray the plane lies; nothing when it is parallel or not ahead.
    std::optional<float> Raycast(const Ray& ray) const;
};

/// A box along the axes, by its centre and HALF its size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    static constexpr Bounds FromCenterSize(Vector3 center, Vector3 size) { return {center, size * 0.5f}; }
    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) {
        const Vector3 extents = (max - min) * 0.5f;
        return {min + extents, extents};
    }
    /// The least box around the points; all zeros for none.
    static Bounds Around(std::span<const Vector3> points);

    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr Vector3 Size() const { return extents * 2.0f; }

    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    /// Adds to the size, half on each side.
    void Expand(Vector3 amount) { extents += amount * 0.5f; }

    /// The faces belong to the box.
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    /// How far along the ray it enters the box, negative when it starts inside; nothing when it misses.
    std::optional<float> IntersectRay(const Ray& ray) const;
    Vector3 ClosestPoint(Vector3 point) const;
    float SqrDistance(Vector3 point) const;

    /// The least box around this one after the transform.
    Bounds Transformed(const Matrix4x4& matrix) const;

    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

/// Left, right, bottom, top, near and far, with unit normals that point inwards.
using FrustumPlanes = std::array<Plane, 6>;

FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& worldToClip);

/// True unless the box lies wholly behind one of the planes.
bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);

/// Up to eight planes kept a component at a time, so that a box is tested against all of them at once, as culling
/// does for every drawable. Tests as TestPlanesAABB does, by the same arithmetic.
class PlaneSet {
public:
    static constexpr size_t kMaxPlanes = 8;

    /// Throws for too many planes.
    explicit PlaneSet(std::span<const Plane> planes);

    bool TestAABB(const Bounds& bounds) const;

private:
    /// As wide as the vector registers that every target has.
    static constexpr size_t kLaneCount = 4;
    using Lanes = float __attribute__((vector_size(kLaneCount * sizeof(float))));

    /// The planes of one group of lanes. A place without a plane has a zero normal and distance, which no box lies
    /// behind.
    struct Group {
        Lanes normalX{}, normalY{}, normalZ{};
        Lanes reachX{}, reachY{}, reachZ{};
        Lanes distance{};
    };

    std::array<Group, kMaxPlanes / kLaneCount> groups;
};

}  // namespace Vellum
