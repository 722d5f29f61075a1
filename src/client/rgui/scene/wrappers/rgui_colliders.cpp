/*
 * Reads the settings of the 3D colliders and copies them to the pooled engine objects through the
 * record wrapper, which calls Apply with the record or with a default item. The 2D polygon has no
 * record and is reset instead.
 */
#include "client/rgui/scene/wrappers/rgui_colliders.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, BoxColliderItem& item) {
    archive.Value("center", item.center);
    archive.Value("size", item.size);
}

void Fields(RGUIArchive& archive, CapsuleColliderItem& item) {
    archive.Value("center", item.center);
    archive.Value("radius", item.radius);
    archive.Value("height", item.height);
    archive.Value("direction", item.direction);
}

void Fields(RGUIArchive& archive, MeshColliderItem& item) {
    archive.Value("convex", item.convex);
    archive.Value("cookingOptions", item.cookingOptions);
}

void RGUIBoxCollider::Apply(BoxCollider& collider, const BoxColliderItem& item) {
    collider.SetCenter(item.center);
    collider.SetSize(item.size);
}

void RGUICapsuleCollider::Apply(CapsuleCollider& collider, const CapsuleColliderItem& item) {
    collider.SetCenter(item.center);
    collider.SetRadius(item.radius);
    collider.SetHeight(item.height);
    collider.SetDirection(item.direction);
}

// Only the options are set here, so they are already in place when the mesh is attached.
void RGUIMeshCollider::Apply(MeshCollider& collider, const MeshColliderItem& item) {
    collider.SetConvex(item.convex);
    collider.SetCookingOptions(item.cookingOptions);
}

// With no record to read, this is where the outline of a previous user is removed. Auto tiling
// goes off too, so that the outline is left to the component that sets it.
void RGUIPolygonCollider2D::NoneReadInPool() {
    if (const Handle<PolygonCollider2D> polygon = GetWrapped()) {
        polygon->SetAutoTiling(false);
        polygon->SetPoints({});
    }
}

}  // namespace Lightfoot
