#pragma once

#include <memory>

#include "engine/physics/collision_world.h"
#include "engine/physics/physics_material.h"
#include "engine/scene/behaviour.h"

namespace Vellum {

class Mesh;

/// For the components of an object whose collider is a trigger or touches one. Calls come in the physics step.
class ITriggerListener {
public:
    virtual void OnTriggerEnter(const Handle<Collider>& other) = 0;

    /// Also when either collider was switched off or destroyed, so the handle may be dead.
    virtual void OnTriggerExit(const Handle<Collider>& other) = 0;

protected:
    ~ITriggerListener() = default;
};

/// A shape that rays hit and bodies run into while it is enabled. It follows its object's pose, scale and layer.
class Collider : public Behaviour {
    VELLUM_CLASS(Collider, Behaviour)
public:
    /// A trigger stops no body. It reports the colliders that enter and leave it, with or without a body.
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);

    const Handle<PhysicsMaterial>& GetMaterial() const { return material; }
    void SetMaterial(const Handle<PhysicsMaterial>& value) { material = value; }

    /// Those of the material, or the usual ones without it.
    SurfaceProperties GetSurface() const;

    int GetLayer() const;

    /// Whether the two are on different objects, in layers that do not ignore each other.
    bool CanTouch(const Collider& other) const;

protected:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override;
    void OnDisable() override;

    void MarkShapeChanged();

private:
    friend class PhysicsScene;

    virtual CollisionShape MakeShape(Vector3 scale) = 0;
    virtual Vector3 GetCenter() const { return {}; }

    /// Brings the collider's shape and place in the world up to date.
    void Sync(CollisionWorld& world);

    bool isTrigger = false;
    Handle<PhysicsMaterial> material;
    /// The scale for which the world has the shape; nothing when it needs a new one.
    std::optional<Vector3> syncedScale;
    uint32_t syncedPoseVersion = 0;
};

class BoxCollider : public Collider {
    VELLUM_CLASS(BoxCollider, Collider)
public:
    Vector3 GetCenter() const override { return center; }
    void SetCenter(Vector3 value);
    Vector3 GetSize() const { return size; }
    void SetSize(Vector3 value);

protected:
    void Fields(FieldArchive& archive) override;

private:
    CollisionShape MakeShape(Vector3 scale) override;

    Vector3 center;
    Vector3 size = Vector3::kOne;
};

/// Stays round under an uneven scale, taking the larger of the two scales across its axis.
class CapsuleCollider : public Collider {
    VELLUM_CLASS(CapsuleCollider, Collider)
public:
    Vector3 GetCenter() const override { return center; }
    void SetCenter(Vector3 value);
    float GetRadius() const { return radius; }
    void SetRadius(float value);

    /// From tip to tip.
    float GetHeight() const { return height; }
    void SetHeight(float value);

    /// The axis: 0 for x, 1 for y, 2 for z. Any other number counts as y.
    int GetDirection() const { return direction; }
    void SetDirection(int value);

protected:
    void Fields(FieldArchive& archive) override;

private:
    static constexpr int kUpright = 1;

    CollisionShape MakeShape(Vector3 scale) override;

    Vector3 center;
    float radius = 0.5f;
    float height = 1.0f;
    int direction = kUpright;
};

/// The triangles of a mesh, or the hull around them. Without a mesh it is no obstacle.
class MeshCollider : public Collider {
    VELLUM_CLASS(MeshCollider, Collider)
public:
    static constexpr int kDefaultCookingOptions = 30;

    const Handle<Mesh>& GetSharedMesh() const { return sharedMesh; }

    /// Takes the triangles as they are now, so the mesh must be readable, and be set again if it changes.
    void SetSharedMesh(const Handle<Mesh>& value);

    bool IsConvex() const { return convex; }
    void SetConvex(bool value);

    /// Kept for the records that carry them; every mesh is prepared in the same way.
    int GetCookingOptions() const { return cookingOptions; }
    void SetCookingOptions(int value) { cookingOptions = value; }

protected:
    void Fields(FieldArchive& archive) override;
    void Awake() override;

private:
    CollisionShape MakeShape(Vector3 scale) override;

    Handle<Mesh> sharedMesh;
    bool convex = false;
    int cookingOptions = kDefaultCookingOptions;
    std::shared_ptr<CollisionMesh> triangles;
};

}  // namespace Vellum
