/*
 * Registers the collider classes, the ray hit record and the ray queries with the script registry.
 * BindPhysics is the entry point: it has BindColliders register the shapes, then adds the hit type
 * whose collider field refers to them, then the queries that hand out such hits. The registrations
 * are chains in which a Describe call documents the entry just before it. A small wrapper reshapes
 * the single-ray query for scripts, while the other queries are bound straight to the engine.
 */
#include "engine/graphics/resources/mesh.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "script/engine/bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

void BindColliders(ScriptRegistry& registry) {
    // Behaviour, the base named here, is registered by BindObjects in the scene bindings; its
    // enabled switch is separate from isTrigger.
    registry.Class<Collider, Behaviour>("Vellum.Collider")
        .Describe("A shape that rays and other colliders can hit, placed by its object's transform.")
        .Property("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger)
        .Describe("whether the collider only reports contact instead of blocking.");

    registry.Class<BoxCollider, Collider>("Vellum.BoxCollider")
        .Describe("A box-shaped collider.")
        .Property("center", &BoxCollider::GetCenter, &BoxCollider::SetCenter)
        .Describe("the centre of the box in the object's own space.")
        .Property("size", &BoxCollider::GetSize, &BoxCollider::SetSize)
        .Describe("the full size of the box in the object's own space.");

    // Since height includes the round ends, a height of 2 with a radius of 0.5 leaves a straight
    // middle part of length 1.
    registry.Class<CapsuleCollider, Collider>("Vellum.CapsuleCollider")
        .Describe("A capsule-shaped collider: a cylinder with round ends, as for characters.")
        .Property("center", &CapsuleCollider::GetCenter, &CapsuleCollider::SetCenter)
        .Describe("the centre of the capsule in the object's own space.")
        .Property("radius", &CapsuleCollider::GetRadius, &CapsuleCollider::SetRadius)
        .Describe("the radius of the capsule and its round ends.")
        .Property("height", &CapsuleCollider::GetHeight, &CapsuleCollider::SetHeight)
        .Describe("the full height of the capsule, ends included.")
        .Property("direction", &CapsuleCollider::GetDirection, &CapsuleCollider::SetDirection)
        .Describe("the axis along which the capsule lies: 0 for x, 1 for y (the default), 2 for z.");

    registry.Class<MeshCollider, Collider>("Vellum.MeshCollider")
        .Describe("A collider shaped like a mesh.")
        .Property("sharedMesh", &MeshCollider::GetSharedMesh, &MeshCollider::SetSharedMesh)
        .Describe("the mesh that gives the shape, or nil.")
        .Property("convex", &MeshCollider::IsConvex, &MeshCollider::SetConvex)
        .Describe("whether the shape is taken as the mesh's convex hull rather than its triangles.");
}

/// Whether anything was hit, and then the hit.
std::tuple<bool, std::optional<RaycastHit>> Raycast(const Ray& ray, float maxDistance, int layerMask) {
    // Splits the optional into two results so that a script can test a plain boolean first. With a
    // collider 3 units along the ray, a maxDistance of 10 gives true and the hit, while a
    // maxDistance of 2 gives false and an empty optional.
    const std::optional<RaycastHit> hit = Physics::Raycast(ray, maxDistance, layerMask);
    return {hit.has_value(), hit};
}

}  // namespace

void BindPhysics(ScriptRegistry& registry) {
    BindColliders(registry);

    // No base class is named: a hit is a plain record, not an engine Object, and its fields can be
    // read but not assigned by scripts.
    registry.Class<RaycastHit>("Vellum.RaycastHit")
        .Describe("Where a ray met a collider.")
        .ReadOnlyField("point", &RaycastHit::point)
        .Describe("the point hit, in world space.")
        .ReadOnlyField("normal", &RaycastHit::normal)
        .Describe("the normal of the surface at the point hit.")
        .ReadOnlyField("distance", &RaycastHit::distance)
        .Describe("the distance from the ray's origin to the point hit.")
        .ReadOnlyField("collider", &RaycastHit::collider)
        .Describe("the collider that was hit.");

    // The values after a function are defaults for its last parameters, in order: kInfinity for
    // maxDistance, then the mask. The ray has none and must be given. Reordering the parameters of
    // Raycast or RaycastAll means reordering these values too.
    registry.StaticClass("Vellum.Physics")
        .Describe("Rays cast against the colliders of the scene.")
        .Static("Raycast", Raycast, kInfinity, Layers::kDefaultRaycastMask)
        .Describe(
            "true and the nearest hit of a ray within a distance (default no limit) on the layers of a mask (default "
            "all but Ignore Raycast), or false and nil.")
        .Static("RaycastAll", &Physics::RaycastAll, kInfinity, Layers::kDefaultRaycastMask)
        .Describe(
            "every hit of a ray within a distance on the layers of a mask, nearest first; empty when nothing is hit.")
        .Static("SyncTransforms", &Physics::SyncTransforms)
        .Describe("makes the next ray see where the colliders' objects are now, rather than at the last physics step.");
}

}  // namespace Lightfoot
