/*
 * Recycles meshes through one stack per kind: Give pushes a mesh while the stack is below its
 * capacity, and Take pops the latest, creating a new one when none is left.
 */
#include "engine/ui/widgets/graphic_mesh_pool.h"

#include "engine/graphics/resources/mesh.h"

namespace Vellum {
namespace {

constexpr int kDefaultCapacity = 1024;

struct Pool {
    std::vector<Handle<Mesh>> meshes;
    int capacity = kDefaultCapacity;
};

std::array<Pool, ToUnderlying(GraphicMeshKind::Other) + 1> pools;

Pool& PoolOf(GraphicMeshKind kind) {
    return pools.at(ToUnderlying(kind));
}

}  // namespace

Handle<Mesh> GraphicMeshPool::Take(GraphicMeshKind kind) {
    std::vector<Handle<Mesh>>& meshes = PoolOf(kind).meshes;
    Handle<Mesh> mesh;
    // Handles that test as null are popped and dropped, so the caller gets a usable mesh.
    while (!mesh && !meshes.empty()) {
        mesh = std::move(meshes.back());
        meshes.pop_back();
    }
    return mesh ? mesh : Object::Create<Mesh>();
}

void GraphicMeshPool::Give(GraphicMeshKind kind, const Handle<Mesh>& mesh) {
    Pool& pool = PoolOf(kind);
    if (mesh && CountOf(pool.meshes) < pool.capacity) {
        pool.meshes.push_back(mesh);
    } else {
        Object::DestroyImmediate(mesh);
    }
}

// Lowering it discards nothing already pooled; just later calls of Give see the new limit.
void GraphicMeshPool::SetCapacity(GraphicMeshKind kind, int capacity) {
    PoolOf(kind).capacity = capacity;
}

void GraphicMeshPool::Stop() {
    pools = {};
}

}  // namespace Vellum
