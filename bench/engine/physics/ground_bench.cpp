/*
 * Times 800 downward rays against the same hilly terrain twice: through the engine's Physics
 * interface and straight through a Bullet collision world. Both sides take their terrain from
 * MakeHills and their origins from MakeRayOrigins, so the path of the query is what differs. All
 * building comes before the timed loops.
 */
#include "bench/support/bench.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/physics/bullet.h"
#include "engine/physics/colliders.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "tests/support/terrain_mesh.h"

namespace Vellum {
namespace {

/// A little over 100,000 triangles.
constexpr int kCells = 224;
constexpr int kRayCount = 800;
constexpr float kRayHeight = 10000.0f;

TerrainMesh MakeHills() {
    return TerrainMesh(kCells, [](float x, float z) { return 8 * std::sin(x / 11) * std::cos(z / 17); });
}

/// Actors scattered over the hills.
std::vector<Vector3> MakeRayOrigins() {
    // Fixed strides, wrapped into the terrain's width, scatter the points yet give the same ones
    // in each call. For i = 1, x is 37.31 - 112 = -74.69 and z is 91.73 - 112 = -20.27.
    std::vector<Vector3> origins;
    for (int i = 0; i < kRayCount; ++i) {
        origins.push_back(
            {Repeat(i * 37.31f, kCells) - kCells / 2, kRayHeight, Repeat(i * 91.73f, kCells) - kCells / 2});
    }
    return origins;
}

void CastThroughPhysics(benchmark::State& state) {
    Engine::Start();
    const TerrainMesh hills = MakeHills();
    const Handle<Mesh> mesh = Object::Create<Mesh>();
    mesh->SetVertices(hills.vertices);
    mesh->SetIndices(hills.indices);
    GameObject::Create("Hills")->AddComponent<MeshCollider>()->SetSharedMesh(mesh);

    const std::vector<Vector3> origins = MakeRayOrigins();
    std::array<RaycastHit, 8> hits;
    Require(Physics::Raycast(Ray(origins.back(), Vector3::kDown)).has_value(), "The rays miss the hills");
    for (auto _ : state) {
        // Timed as well, but paid once for 800 rays.
        Physics::SyncTransforms();
        for (const Vector3 origin : origins) {
            benchmark::DoNotOptimize(Physics::RaycastNonAlloc(Ray(origin, Vector3::kDown), hits));
        }
    }
    Engine::Stop();
}

void CastThroughBullet(benchmark::State& state) {
    const TerrainMesh hills = MakeHills();
    btTriangleMesh triangles;
    // With false, equal vertices are not merged, so each keeps the position that hills.indices
    // refers to.
    for (const Vector3 vertex : hills.vertices) {
        triangles.findOrAddVertex({vertex.x, vertex.y, vertex.z}, false);
    }
    for (size_t i = 0; i < hills.indices.size(); i += 3) {
        triangles.addTriangleIndices(hills.indices[i], hills.indices[i + 1], hills.indices[i + 2]);
    }
    // The shape keeps a pointer to the triangles, and the world one to the object, so each is
    // declared after what it uses and destroyed before it.
    btBvhTriangleMeshShape shape(&triangles, true);
    btCollisionObject object;
    object.setCollisionShape(&shape);
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    world.addCollisionObject(&object);

    const std::vector<Vector3> origins = MakeRayOrigins();
    for (auto _ : state) {
        for (const Vector3 origin : origins) {
            const btVector3 from(origin.x, kRayHeight, origin.z);
            const btVector3 to(origin.x, -kRayHeight, origin.z);
            // The callback keeps the nearest hit so far, so each ray needs a new one.
            btCollisionWorld::ClosestRayResultCallback nearest(from, to);
            world.rayTest(from, to, nearest);
            benchmark::DoNotOptimize(nearest.m_hitPointWorld);
        }
    }
}

const Benchmark ground("physics/ground", 1.3, CastThroughPhysics, CastThroughBullet);

}  // namespace
}  // namespace Vellum
