#include "engine/graphics/resources/mesh.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "script/engine/bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

void BindColliders(ScriptRegistry& registry) {
    registry.Class<Collider, Behaviour>("Vellum.Collider")
        .Property("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger);

    registry.Class<BoxCollider, Collider>("Vellum.BoxCollider")
        .Property("center", &BoxCollider::GetCenter, &BoxCollider::SetCenter)
        .Property("size", &BoxCollider::GetSize, &BoxCollider::SetSize);

    registry.Class<CapsuleCollider, Collider>("Vellum.CapsuleCollider")
        .Property("center", &CapsuleCollider::GetCenter, &CapsuleCollider::SetCenter)
        .Property("radius", &CapsuleCollider::GetRadius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::GetHeight, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::GetDirection, &CapsuleCollider::SetDirection);

    registry.Class<MeshCollider, Collider>("Vellum.MeshCollider")
        .Property("sharedMesh", &MeshCollider::GetSharedMesh, &MeshCollider::SetSharedMesh)
        .Property("convex", &MeshCollider::IsConvex, &MeshCollider::SetConvex);
}

/// Whether anything was hit, and then the hit.
std::tuple<bool, std::optional<RaycastHit>> Raycast(const Ray& ray, float maxDistance, int layerMask) {
    const std::optional<RaycastHit> hit = Physics::Raycast(ray, maxDistance, layerMask);
    return {hit.has_value(), hit};
}

}  // namespace

void BindPhysics(ScriptRegistry& registry) {
    BindColliders(registry);

    registry.Class<RaycastHit>("Vellum.RaycastHit")
        .ReadOnlyField("point", &RaycastHit::point)
        .ReadOnlyField("normal", &RaycastHit::normal)
        .ReadOnlyField("distance", &RaycastHit::distance)
        .ReadOnlyField("collider", &RaycastHit::collider);

    registry.StaticClass("Vellum.Physics")
        .Static("Raycast", Raycast, kInfinity, Layers::kDefaultRaycastMask)
        .Static("RaycastAll", &Physics::RaycastAll, kInfinity, Layers::kDefaultRaycastMask)
        .Static("SyncTransforms", &Physics::SyncTransforms);
}

}  // namespace Lightfoot
