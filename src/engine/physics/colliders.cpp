/*
 * Turns the settings of colliders into shapes and poses in the collision world. Setters that
 * affect the shape store their value and call MarkShapeChanged, which forgets the synced scale and
 * hands an active collider to PhysicsScene. Sync then asks the subclass for a shape through
 * MakeShape if needed, and places it.
 */
#include "engine/physics/colliders.h"

#include "engine/graphics/resources/mesh.h"
#include "engine/physics/physics_scene.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Vellum {

void Collider::SetTrigger(bool value) {
    isTrigger = value;
    MarkShapeChanged();
}

SurfaceProperties Collider::GetSurface() const {
    if (material) {
        return *material;
    }
    return {};
}

int Collider::GetLayer() const {
    return GetGameObject()->GetLayer();
}

bool Collider::CanTouch(const Collider& other) const {
    return GetGameObject() != other.GetGameObject() && !Physics::GetIgnoreLayerCollision(GetLayer(), other.GetLayer());
}

void Collider::Fields(FieldArchive& archive) {
    archive.Value("isTrigger", isTrigger);
    archive.Value("material", material);
}

void Collider::OnEnable() {
    MarkShapeChanged();
}

void Collider::OnDisable() {
    PhysicsScene::Remove(*this);
}

void Collider::MarkShapeChanged() {
    // Done for inactive colliders too, so that the next Sync builds a new shape.
    syncedScale.reset();
    if (IsActiveAndEnabled()) {
        PhysicsScene::AddOrRefresh(*this);
    }
}

void Collider::Sync(CollisionWorld& world) {
    const Transform& transform = *GetTransform();
    if (syncedScale && syncedPoseVersion == transform.GetPoseVersion()) {
        return;
    }
    syncedPoseVersion = transform.GetPoseVersion();
    // An empty syncedScale differs from every scale, so a reset always leads to a new shape. A
    // mere move keeps the shape and only places it again.
    if (const Vector3 scale = transform.GetLossyScale(); syncedScale != scale) {
        syncedScale = scale;
        world.SetShape(*this, MakeShape(scale));
    }
    // Has to follow SetShape, which takes the old solid out of the world and leaves the new one
    // without a place.
    world.Place(*this, transform.TransformPoint(GetCenter()), transform.GetRotation());
}

void BoxCollider::SetCenter(Vector3 value) {
    center = value;
    MarkShapeChanged();
}

void BoxCollider::SetSize(Vector3 value) {
    size = value;
    MarkShapeChanged();
}

void BoxCollider::Fields(FieldArchive& archive) {
    Collider::Fields(archive);
    archive.Value("center", center);
    archive.Value("size", size);
}

CollisionShape BoxCollider::MakeShape(Vector3 scale) {
    return BoxShape{size * scale};
}

void CapsuleCollider::SetCenter(Vector3 value) {
    center = value;
    MarkShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    direction = value;
    MarkShapeChanged();
}

void CapsuleCollider::Fields(FieldArchive& archive) {
    Collider::Fields(archive);
    archive.Value("center", center);
    archive.Value("radius", radius);
    archive.Value("height", height);
    archive.Value("direction", direction);
}

CollisionShape CapsuleCollider::MakeShape(Vector3 scale) {
    const int axis = direction >= 0 && direction < 3 ? direction : kUpright;
    const Vector3 stretch = Vector3::Abs(scale);
    // The two axes across the capsule, wrapping around: for y they are z and x. A scale of (2, 3,
    // -4) widens the radius by 4 and the height by 3.
    const float across = std::max(stretch[(axis + 1) % 3], stretch[(axis + 2) % 3]);
    return CapsuleShape{radius * across, height * stretch[axis], axis};
}

void MeshCollider::SetSharedMesh(const Handle<Mesh>& value) {
    sharedMesh = value;
    // Fetched before the shape is marked, since MakeShape passes on these triangles and not the
    // mesh.
    triangles = value ? PhysicsScene::ShareTriangles(*value) : nullptr;
    MarkShapeChanged();
}

void MeshCollider::SetConvex(bool value) {
    convex = value;
    MarkShapeChanged();
}

void MeshCollider::Fields(FieldArchive& archive) {
    Collider::Fields(archive);
    archive.Value("sharedMesh", sharedMesh);
    archive.Value("convex", convex);
    archive.Value("cookingOptions", cookingOptions);
}

void MeshCollider::Awake() {
    // Fields fills in sharedMesh without the setter, so the triangles may still have to be fetched
    // here.
    if (!triangles) {
        SetSharedMesh(sharedMesh);
    }
}

CollisionShape MeshCollider::MakeShape(Vector3 scale) {
    return MeshShape{triangles, scale, convex};
}

}  // namespace Vellum
