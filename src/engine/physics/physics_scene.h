#pragma once

#include <memory>

#include "engine/physics/collision_world.h"

namespace Vellum {

class Mesh;
class Rigidbody;

/// The enabled colliders and bodies, and the step that moves them. For the physics module only. Changes are just
/// noted as they come, and reach the collision world when somebody asks for it.
class PhysicsScene {
public:
    static void AddOrRefresh(Collider& collider);
    static void Remove(Collider& collider);
    static void Add(Rigidbody& body);
    static void Remove(Rigidbody& body);
    static void MarkAllMoved();

    /// Opens the world if need be, and carries out the noted changes.
    static CollisionWorld& GetWorld();

    /// Brings one enabled collider up to date.
    static void Sync(Collider& collider);

    /// The triangles of the mesh as it is now; the same ones for as long as any collider holds them.
    static std::shared_ptr<CollisionMesh> ShareTriangles(const Mesh& mesh);

    static void Step();
    static void Interpolate();

    /// Puts interpolated objects back where their bodies are, for the physics steps to see.
    static void EndInterpolation();

    static void Reset();
};

}  // namespace Vellum
