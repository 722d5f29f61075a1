#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "engine/physics/physics.h"

namespace Vellum {

/// A mesh's triangles and the tree that finds them, shared by all colliders of that mesh.
class CollisionMesh;

/// Null when there is no triangle, an index is out of range or a vertex is not finite.
std::shared_ptr<CollisionMesh> BuildCollisionMesh(std::span<const Vector3> vertices, std::span<const int> indices);

struct BoxShape {
    Vector3 size;
};

struct CapsuleShape {
    float radius = 0.0f;
    /// From tip to tip.
    float height = 0.0f;
    int axis = 0;
};

struct MeshShape {
    std::shared_ptr<CollisionMesh> mesh;
    Vector3 scale;
    bool convex = false;
};

/// A solid in world units around the origin, or nothing.
using CollisionShape = std::variant<std::monostate, BoxShape, CapsuleShape, MeshShape>;

/// A collider that a shape touches or runs into.
struct CollisionContact {
    Collider* other = nullptr;
    /// Points out of the other collider.
    Vector3 normal;
    /// How far the shape travels until it touches; below zero, how deep it is inside already.
    float distance = 0.0f;
};

/// The colliders' shapes in space, and all geometric questions about them. The only code that knows Bullet, which it
/// runs in double precision: a float cannot hold a millimetre of a ray that is ten kilometres long.
class CollisionWorld {
public:
    using Filter = std::function<bool(const Collider&)>;

    CollisionWorld();
    ~CollisionWorld();

    /// Replaces the collider's shape. The new one counts from the next Place.
    void SetShape(Collider& collider, const CollisionShape& shape);
    void Place(const Collider& collider, Vector3 position, Quaternion rotation);
    void Remove(const Collider& collider);
    int GetShapeCount() const;

    int Raycast(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask);

    /// The first accepted collider that this one would run into, starting `offset` from its place. A mesh that is not
    /// convex runs into nothing.
    std::optional<CollisionContact> Sweep(const Collider& collider, Vector3 offset, Vector3 motion,
                                          const Filter& accepts);

    /// The accepted colliders that this one would touch, `offset` from its place; each may come several times.
    std::vector<CollisionContact> FindContacts(const Collider& collider, Vector3 offset, const Filter& accepts);

private:
    struct State;

    std::unique_ptr<State> state;
};

}  // namespace Vellum
