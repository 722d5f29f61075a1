#pragma once

#include "client/rgui/scene/wrappers/rgui_record_wrapper.h"
#include "engine/physics/colliders.h"
#include "engine/physics/polygon_collider_2d.h"

namespace Lightfoot {

struct BoxColliderItem {
    Vector3 center;
    Vector3 size = Vector3::kOne;
};

struct CapsuleColliderItem {
    Vector3 center;
    float radius = 0.5f;
    float height = 1.0f;
    uint8_t direction = 1;  ///< The axis, of which x is 0.
};

struct MeshColliderItem {
    bool convex = false;
    uint8_t cookingOptions = MeshCollider::kDefaultCookingOptions;
};

void Fields(RGUIArchive& archive, BoxColliderItem& item);
void Fields(RGUIArchive& archive, CapsuleColliderItem& item);
void Fields(RGUIArchive& archive, MeshColliderItem& item);

/// Sets the node's box collider from its record.
class RGUIBoxCollider final : public RGUIRecordWrapper<BoxCollider, BoxColliderItem> {
    void Apply(BoxCollider& collider, const BoxColliderItem& item) override;
};

/// Sets the node's capsule collider from its record.
class RGUICapsuleCollider final : public RGUIRecordWrapper<CapsuleCollider, CapsuleColliderItem> {
    void Apply(CapsuleCollider& collider, const CapsuleColliderItem& item) override;
};

/// Sets the node's mesh collider from its record. The mesh comes later, from the mesh attach component.
class RGUIMeshCollider final : public RGUIRecordWrapper<MeshCollider, MeshColliderItem> {
    void Apply(MeshCollider& collider, const MeshColliderItem& item) override;
    void Clean(MeshCollider& collider) override { collider.SetSharedMesh({}); }
};

/// Empties the node's polygon, which has no record: the component that needs it gives it an outline.
class RGUIPolygonCollider2D final : public RGUIWrapper<PolygonCollider2D> {
public:
    void NoneReadInPool() override;
};

}  // namespace Lightfoot
