/*
 * Gives physics tests short ways to place an object with one component and to lay a mesh as
 * ground.
 */
#pragma once

#include "engine/graphics/resources/mesh.h"
#include "engine/physics/colliders.h"
#include "engine/scene/game_object.h"
#include "tests/support/engine_test.h"
#include "tests/support/terrain_mesh.h"

namespace Vellum {

class PhysicsTest : public EngineTest {
protected:
    template <class T>
    static Handle<T> Add(Vector3 position, int layer = Layers::kDefault) {
        // Position and layer are set before the component is added, so a collider starts out in
        // its final place.
        const Handle<GameObject> object = GameObject::Create();
        object->GetTransform()->SetPosition(position);
        object->SetLayer(layer);
        return object->AddComponent<T>();
    }

    /// Forty units wide, rising along x.
    static Handle<Mesh> MakeGround(float slope = 0.0f) {
        // The ground is centred on its origin, so x runs from -20 to 20 and the height at x is x *
        // slope.
        const TerrainMesh terrain(40, [slope](float x, float) { return x * slope; });
        const Handle<Mesh> mesh = Object::Create<Mesh>();
        mesh->SetVertices(terrain.vertices);
        mesh->SetIndices(terrain.indices);
        return mesh;
    }

    static Handle<MeshCollider> AddGround(Vector3 position = {}, float slope = 0.0f) {
        const Handle<MeshCollider> ground = Add<MeshCollider>(position);
        ground->SetSharedMesh(MakeGround(slope));
        return ground;
    }
};

}  // namespace Vellum
