/*
 * Keeps one Bullet object for each collider that has a usable shape, and answers rays, sweeps and
 * contact searches against them. SetShape builds the shape, and Place gives it a pose and puts it
 * in the broad phase; until then no query finds it. Raycast walks the broad phase's trees itself,
 * while Sweep and FindContacts go through Bullet's own queries with a caller's filter. Sweep also
 * uses FindContacts to settle which surface it met. Solids may share a CollisionMesh, which lives
 * as long as one of them holds it.
 */
#include "engine/physics/collision_world.h"

#include <algorithm>
#include <unordered_map>

#include "engine/physics/bullet.h"
#include "engine/physics/colliders.h"

namespace Vellum {
namespace {

/// Stands in for a ray without end.
constexpr float kLongestRay = 1e7f;
/// Shapes that are no farther apart than this touch.
constexpr double kTouchDistance = 0.002;
/// Motion that heads into a surface by less than this cosine is sliding along it.
constexpr float kLeastApproach = 1e-5f;
/// Bullet's compact tree has this many bits for a triangle's number.
constexpr int kCompactTreeBits = 21;

btVector3 ToBullet(Vector3 vector) {
    return {vector.x, vector.y, vector.z};
}

Vector3 FromBullet(const btVector3& vector) {
    return {static_cast<float>(vector.x()), static_cast<float>(vector.y()), static_cast<float>(vector.z())};
}

bool HeadsInto(Vector3 motion, Vector3 normal) {
    // Motion straight against a surface gives 1, motion along it 0, and motion away from it a
    // negative number.
    return -Vector3::Dot(motion.Normalized(), normal) > kLeastApproach;
}

btTransform Shifted(const btTransform& pose, Vector3 offset) {
    return btTransform(pose.getBasis(), pose.getOrigin() + ToBullet(offset));
}

}  // namespace

// Owns a copy of the vertices and indices. Bullet is given bare pointers to both vectors and to
// the triangle array, so the vectors must not change after construction and the object must stay
// at its address.
class CollisionMesh {
public:
    CollisionMesh(std::span<const Vector3> meshVertices, std::span<const int> meshIndices)
        : vertices(meshVertices.begin(), meshVertices.end()), indices(meshIndices.begin(), meshIndices.end()) {
        btIndexedMesh part;
        part.m_numTriangles = CountOf(indices) / 3;
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = CountOf(vertices);
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        part.m_vertexStride = sizeof(Vector3);
        // The vertices are floats although Bullet calculates in doubles here; without this it
        // would read them with the wrong width.
        part.m_vertexType = PHY_FLOAT;
        triangles.addIndexedMesh(part);
    }

    std::span<const Vector3> GetVertices() const { return vertices; }

    /// Built on first use, because a convex collider needs none.
    btBvhTriangleMeshShape& GetTree() {
        if (!tree) {
            // Up to 2,097,151 triangles fit the compact tree; from 2,097,152 on, the larger kind
            // is built.
            const bool compact = indices.size() / 3 < (1u << kCompactTreeBits);
            tree = std::make_unique<btBvhTriangleMeshShape>(&triangles, compact);
        }
        return *tree;
    }

private:
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray triangles;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
};

std::shared_ptr<CollisionMesh> BuildCollisionMesh(std::span<const Vector3> vertices, std::span<const int> indices) {
    // Bullet does not check indices, so one that is out of range would make it read past the
    // vertices. Fewer than three indices make no triangle. The null result ends as a collider
    // without a shape.
    const bool isUsable = indices.size() >= 3 && std::ranges::all_of(vertices, &Vector3::IsFinite) &&
                          std::ranges::all_of(indices, [&](int index) { return IsIndexOf(index, vertices); });
    return isUsable ? std::make_shared<CollisionMesh>(vertices, indices) : nullptr;
}

namespace {

using ShapePointer = std::unique_ptr<btCollisionShape>;

/// Makes Bullet's shapes. Margins are taken off, because they would round the corners.
struct ShapeBuilder {
    // Null from any of these means that the collider gets no solid at all.
    ShapePointer operator()(std::monostate) const { return nullptr; }

    ShapePointer operator()(const BoxShape& box) const {
        if (!box.size.IsFinite()) {
            return nullptr;
        }
        // Bullet takes half sizes, and a mirrored scale may have made a size negative: (2, -4, 6)
        // becomes (1, 2, 3).
        auto shape = std::make_unique<btBoxShape>(ToBullet(box.size).absolute() / 2);
        shape->setMargin(0);
        return shape;
    }

    ShapePointer operator()(const CapsuleShape& capsule) const {
        // The sum is finite only if both numbers are, so one test covers infinity and NaN in
        // either.
        if (!std::isfinite(capsule.radius + capsule.height) || capsule.radius <= 0.0f) {
            return nullptr;
        }
        // Bullet wants the distance between the centres of the two caps. A height of 3 with a
        // radius of 0.5 leaves 2; a height below twice the radius leaves 0, which is a ball.
        const float betweenCaps = std::max(capsule.height - 2 * capsule.radius, 0.0f);
        switch (capsule.axis) {
            case 0:
                return std::make_unique<btCapsuleShapeX>(capsule.radius, betweenCaps);
            case 2:
                return std::make_unique<btCapsuleShapeZ>(capsule.radius, betweenCaps);
            default:
                return std::make_unique<btCapsuleShape>(capsule.radius, betweenCaps);
        }
    }

    ShapePointer operator()(const MeshShape& source) const {
        // The product is not normal if a scale is zero, infinite or NaN. EnterMesh divides by the
        // scale, so none of these may get through.
        if (!source.mesh || !std::isnormal(source.scale.x * source.scale.y * source.scale.z)) {
            return nullptr;
        }
        if (!source.convex) {
            // The wrapper adds only the scale, so colliders of different scales can use one tree.
            // It does not own that tree.
            return std::make_unique<btScaledBvhTriangleMeshShape>(&source.mesh->GetTree(), ToBullet(source.scale));
        }
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3 vertex : source.mesh->GetVertices()) {
            // False puts off the bounds, which would otherwise be worked out again for each point;
            // recalcLocalAabb does it once at the end.
            hull->addPoint(ToBullet(vertex * source.scale), false);
        }
        // Comes before the bounds are worked out, because they include the margin.
        hull->setMargin(0);
        hull->recalcLocalAabb();
        return hull;
    }
};

/// One collider's shape, at its place.
struct Solid : btCollisionObject {
    Collider* collider = nullptr;
    // Keeps alive the tree that the shape may point into. It is declared before the shape so that
    // the shape is destroyed first.
    std::shared_ptr<CollisionMesh> mesh;
    ShapePointer shape;
};

Solid& SolidOf(const btBroadphaseProxy& proxy) {
    // The proxy holds a btCollisionObject as a void pointer, so the cast has to pass through that
    // type. Going on to Solid is valid because Place adds nothing else to the world.
    return *static_cast<Solid*>(static_cast<btCollisionObject*>(proxy.m_clientObject));
}

Collider* ColliderOf(const btCollisionObject* object) {
    return static_cast<const Solid*>(object)->collider;
}

/// Where a segment first enters a shape. The normal need not have unit length.
struct Entrance {
    double fraction = 0.0;
    btVector3 normal;
};

class NearestTriangle : public btTriangleRaycastCallback {
public:
    NearestTriangle(const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}

    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
        entrance = {fraction, normal};
        // The returned fraction becomes the new limit, so a later report can only be nearer and
        // may simply replace this one.
        return fraction;
    }

    std::optional<Entrance> entrance;
};

/// Works in the mesh's own space, where a mirrored mesh still has its front faces in front.
std::optional<Entrance> EnterMesh(const Solid& solid, const btVector3& from, const btVector3& to) {
    const btTransform& pose = solid.getWorldTransform();
    const btVector3& scale = solid.shape->getLocalScaling();
    // Undoes the pose, then the scale, so that the shared unscaled tree can be searched. Fractions
    // along the segment stay the same under this change of space.
    NearestTriangle nearest(pose.invXform(from) / scale, pose.invXform(to) / scale);
    solid.mesh->GetTree().performRaycast(&nearest, nearest.m_from, nearest.m_to);
    if (nearest.entrance) {
        // Normals are divided by the scale where points are multiplied, or they would tilt on an
        // uneven scale. With (2, 1, 1), a normal along (1, 1, 0) turns to (0.5, 1, 0).
        nearest.entrance->normal = pose.getBasis() * (nearest.entrance->normal / scale);
    }
    return nearest.entrance;
}

std::optional<Entrance> EnterConvex(Solid& solid, const btVector3& from, const btVector3& to) {
    const btMatrix3x3& unturned = btMatrix3x3::getIdentity();
    btCollisionWorld::ClosestRayResultCallback nearest(from, to);
    btCollisionWorld::rayTestSingle(btTransform(unturned, from), btTransform(unturned, to), &solid, solid.shape.get(),
                                    solid.getWorldTransform(), nearest);
    if (!nearest.hasHit()) {
        return std::nullopt;
    }
    return Entrance{nearest.m_closestHitFraction, nearest.m_hitNormalWorld};
}

/// Keeps the nearest hits of a ray, in order, in the caller's buffer.
class RayQuery : public btDbvt::ICollide {
public:
    RayQuery(const Ray& ray, std::span<RaycastHit> buffer, float maxDistance, int mask)
        : origin(ToBullet(ray.origin)),
          direction(ToBullet(ray.direction)),
          length(std::min(maxDistance, kLongestRay)),
          layerMask(mask),
          hits(buffer) {}

    /// The stack is the caller's, so that its memory is used again.
    int Run(const btDbvtBroadphase& broadphase, btAlignedObjectArray<const btDbvtNode*>& stack) {
        btVector3 inverse;
        unsigned signs[3];
        for (int axis = 0; axis < 3; ++axis) {
            // An axis along which the ray does not move gets a huge number in place of a division
            // by zero.
            inverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
            signs[axis] = inverse[axis] < 0;
        }
        const btVector3 noWidth(0, 0, 0);
        // The broad phase spreads its shapes over two trees, and a hit may be in either.
        for (const btDbvt& tree : broadphase.m_sets) {
            tree.rayTestInternal(tree.m_root, origin, PointAt(length), inverse, signs, length, noWidth, noWidth, stack,
                                 *this);
        }
        return static_cast<int>(count);
    }

    using ICollide::Process;

    void Process(const btDbvtNode* leaf) override {
        const btDbvtProxy& proxy = *static_cast<const btDbvtProxy*>(leaf->data);
        Solid& solid = SolidOf(proxy);
        if (!Layers::IsInMask(solid.collider->GetLayer(), layerMask)) {
            return;
        }
        // Only the stretch that passes the shape is tested, because the search of a convex one loses its way on
        // a very long ray.
        const double middle = direction.dot((proxy.m_aabbMin + proxy.m_aabbMax) / 2 - origin);
        // The full diagonal of the bounds, twice what is needed to reach from the middle past any
        // corner. A middle at 100 and a diagonal of 4 give the stretch from 96 to 104.
        const double reach = proxy.m_aabbMin.distance(proxy.m_aabbMax);
        const double start = std::max(middle - reach, 0.0);
        const double end = std::min(middle + reach, length);
        const std::optional<Entrance> entrance = solid.shape->isConvex()
                                                     ? EnterConvex(solid, PointAt(start), PointAt(end))
                                                     : EnterMesh(solid, PointAt(start), PointAt(end));
        if (entrance) {
            // The fraction counts along the tested stretch, not the whole ray: 0.25 of 96 to 104
            // is a distance of 98.
            const double distance = std::lerp(start, end, entrance->fraction);
            Keep({FromBullet(PointAt(distance)), FromBullet(entrance->normal.normalized()),
                  static_cast<float>(distance), solid.collider});
        }
    }

private:
    btVector3 PointAt(double distance) const { return origin + direction * distance; }

    void Keep(const RaycastHit& hit) {
        const std::span<RaycastHit> kept = hits.first(count);
        // A hit at the same distance as an earlier one goes behind it.
        const size_t place = std::ranges::upper_bound(kept, hit.distance, {}, &RaycastHit::distance) - kept.begin();
        if (place < hits.size()) {
            // The count grows before the shift, so a full buffer drops its farthest hit: 1, 4, 9
            // and a new 2 become 1, 2, 4. A hit beyond the last place of a full buffer is left
            // out, as is every hit when the buffer is empty.
            count = std::min(count + 1, hits.size());
            std::shift_right(hits.begin() + place, hits.begin() + count, 1);
            hits[place] = hit;
        }
    }

    btVector3 origin;
    btVector3 direction;
    double length;
    int layerMask;
    std::span<RaycastHit> hits;
    size_t count = 0;
};

/// One of Bullet's result callbacks, which is shown only the colliders that a filter accepts.
template <class Callback>
class Filtered : public Callback {
public:
    explicit Filtered(const CollisionWorld::Filter& filter) : accepts(filter) {}

    // Replaces Bullet's test of groups and masks, so the filter alone decides.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return accepts(*SolidOf(*proxy).collider); }

private:
    // Only a reference, so the filter must outlive the query.
    const CollisionWorld::Filter& accepts;
};

class SweepQuery : public Filtered<btCollisionWorld::ConvexResultCallback> {
public:
    SweepQuery(Vector3 sweptMotion, const CollisionWorld::Filter& filter) : Filtered(filter), motion(sweptMotion) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool isInWorldSpace) override {
        const btMatrix3x3& turn = hit.m_hitCollisionObject->getWorldTransform().getBasis();
        // Bullet reports some normals in the space of the object that was hit; those are turned
        // into the world's.
        const Vector3 normal = FromBullet(isInWorldSpace ? hit.m_hitNormalLocal : turn * hit.m_hitNormalLocal);
        if (HeadsInto(motion, normal)) {
            m_closestHitFraction = hit.m_hitFraction;
            nearest = {ColliderOf(hit.m_hitCollisionObject), normal,
                       static_cast<float>(motion.Magnitude() * hit.m_hitFraction)};
        }
        // After a surface that the motion only slides along or leaves, the limit is unchanged, so
        // the search goes on to surfaces farther away.
        return m_closestHitFraction;
    }

    std::optional<CollisionContact> nearest;

private:
    Vector3 motion;
};

class ContactQuery : public Filtered<btCollisionWorld::ContactResultCallback> {
public:
    explicit ContactQuery(const CollisionWorld::Filter& filter) : Filtered(filter) {
        // Makes Bullet report shapes that are close but do not overlap yet. Overlapping ones have
        // a negative distance and pass the test below as well.
        m_closestDistanceThreshold = kTouchDistance;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
        if (point.getDistance() <= kTouchDistance) {
            // Bullet may put the probe on either side of the pair. Its normal points from the
            // second object to the first, so it is negated when the probe is second; the stored
            // normal thus points towards the probe.
            const bool isProbeFirst = first->getCollisionObject() == &probe;
            contacts.push_back({ColliderOf((isProbeFirst ? second : first)->getCollisionObject()),
                                FromBullet(isProbeFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB),
                                static_cast<float>(point.getDistance())});
        }
        return 0;
    }

    // Never added to the world and not a Solid, so ColliderOf must not be called on it.
    btCollisionObject probe;
    std::vector<CollisionContact> contacts;
};

btDefaultCollisionConstructionInfo SmallPools() {
    // Contacts are looked up one pair at a time and never kept.
    constexpr int kPoolSize = 16;
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    return info;
}

}  // namespace

struct CollisionWorld::State {
    /// Null for a collider that has no shape or no place.
    const Solid* FindPlaced(const Collider& collider) const {
        const auto found = solids.find(&collider);
        // The broadphase handle doubles as the sign that a solid is in the world; removing the
        // object clears it.
        return found != solids.end() && found->second.getBroadphaseHandle() ? &found->second : nullptr;
    }

    void TakeOut(Solid& solid) {
        if (solid.getBroadphaseHandle()) {
            world.removeCollisionObject(&solid);
        }
    }

    // The world looks at its objects as it is destroyed, so they come first.
    std::unordered_map<const Collider*, Solid> solids;
    // Each of these is given pointers to ones above it, so their order matters.
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btNullPairCache noPairs;
    btDbvtBroadphase broadphase{&noPairs};
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    btAlignedObjectArray<const btDbvtNode*> rayStack;
};

CollisionWorld::CollisionWorld() : state(std::make_unique<State>()) {
    // Nobody asks which pairs overlap, so the broad phase need not look for them as shapes come and move.
    state->broadphase.m_deferedcollide = true;
}

CollisionWorld::~CollisionWorld() = default;

void CollisionWorld::SetShape(Collider& collider, const CollisionShape& shape) {
    // The old solid goes first, so a shape that cannot be built leaves the collider with none
    // instead of its former one.
    Remove(collider);
    ShapePointer built = std::visit(ShapeBuilder(), shape);
    if (!built) {
        return;
    }
    // Bullet will hold this address. The elements of an unordered_map stay where they are when it
    // grows, so it remains valid.
    Solid& solid = state->solids[&collider];
    solid.collider = &collider;
    solid.shape = std::move(built);
    solid.setCollisionShape(solid.shape.get());
    if (const auto* meshShape = std::get_if<MeshShape>(&shape)) {
        solid.mesh = meshShape->mesh;
    }
}

void CollisionWorld::Place(const Collider& collider, Vector3 position, Quaternion rotation) {
    const auto found = state->solids.find(&collider);
    if (found == state->solids.end()) {
        return;
    }
    Solid& solid = found->second;
    // One test for both position and rotation. A bad pose takes the solid out of the world but
    // keeps its shape, so a later good pose brings it back.
    if (!(position + rotation * Vector3::kOne).IsFinite()) {
        state->TakeOut(solid);
        return;
    }
    const auto [x, y, z, w] = rotation.Normalized();
    // Set before the solid is added, because adding it works out its bounds from this pose.
    solid.setWorldTransform(btTransform(btQuaternion(x, y, z, w), ToBullet(position)));
    if (!solid.getBroadphaseHandle()) {
        state->world.addCollisionObject(&solid);
        // Scenery arrives in rows, which would leave the tree lopsided.
        state->broadphase.m_sets[btDbvtBroadphase::DYNAMIC_SET].optimizeIncremental(1);
    }
    // For a solid that is already in the world, this moves its bounds in the tree.
    state->world.updateSingleAabb(&solid);
}

void CollisionWorld::Remove(const Collider& collider) {
    if (const auto found = state->solids.find(&collider); found != state->solids.end()) {
        state->TakeOut(found->second);
        state->solids.erase(found);
    }
}

int CollisionWorld::GetShapeCount() const {
    // Also counts solids that have a shape but no place at the moment.
    return CountOf(state->solids);
}

int CollisionWorld::Raycast(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask) {
    // An infinite maxDistance passes and is cut to kLongestRay by the query; a NaN fails the
    // comparison.
    const bool isRay = (ray.origin + ray.direction).IsFinite() && ray.direction != Vector3::kZero && maxDistance > 0.0f;
    return isRay ? RayQuery(ray, hits, maxDistance, layerMask).Run(state->broadphase, state->rayStack) : 0;
}

std::optional<CollisionContact> CollisionWorld::Sweep(const Collider& collider, Vector3 offset, Vector3 motion,
                                                      const Filter& accepts) {
    const Solid* solid = state->FindPlaced(collider);
    // Bullet can sweep only convex shapes, and the cast below relies on this check. A collider
    // with plain triangles therefore reports nothing.
    if (!solid || !solid->shape->isConvex()) {
        return std::nullopt;
    }
    const btTransform from = Shifted(solid->getWorldTransform(), offset);
    SweepQuery query(motion, accepts);
    // Both ends have the same rotation, so the shape slides without turning. The collider's own
    // solid is in the world too and is offered to the filter like any other.
    state->world.convexSweepTest(static_cast<btConvexShape*>(solid->shape.get()), from, Shifted(from, motion), query);
    if (!query.nearest) {
        return std::nullopt;
    }
    // A sweep stops up to a millimetre short, so it may report the edge of a triangle beside the one that is really
    // met, with a slanted normal. The surface that is closest where it stopped is the right one.
    const Vector3 stop = offset + motion.Normalized() * query.nearest->distance;
    std::vector<CollisionContact> contacts = FindContacts(collider, stop, accepts);
    // Drops surfaces that are touched but not run into: for motion along x, a floor with its
    // normal along y has a cosine of 0.
    std::erase_if(contacts, [&](const CollisionContact& contact) { return !HeadsInto(motion, contact.normal); });
    if (contacts.empty()) {
        return query.nearest;
    }
    const CollisionContact closest = std::ranges::min(contacts, {}, &CollisionContact::distance);
    // The contact's distance is the gap at the stop, so the distance travelled still comes from
    // the sweep.
    return CollisionContact{closest.other, closest.normal, query.nearest->distance};
}

std::vector<CollisionContact> CollisionWorld::FindContacts(const Collider& collider, Vector3 offset,
                                                           const Filter& accepts) {
    const Solid* solid = state->FindPlaced(collider);
    if (!solid) {
        return {};
    }
    ContactQuery query(accepts);
    // The probe borrows the shape at a shifted pose, so the collider's own solid need not move.
    query.probe.setCollisionShape(solid->shape.get());
    query.probe.setWorldTransform(Shifted(solid->getWorldTransform(), offset));
    state->world.contactTest(&query.probe, query);
    // A member of a local object is not moved on return by itself, so without std::move the vector
    // would be copied.
    return std::move(query.contacts);
}

}  // namespace Vellum
