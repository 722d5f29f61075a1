#pragma once

#include "engine/graphics/resources/mesh.h"

namespace Vellum {
class SkinnedMeshRenderer;
}

namespace Lightfoot {

/// Lends frozen copies of skinned meshes, for afterimages. Baking is what costs, so a mesh that was given back goes to
/// the next request of the same vertex count as it is, in its earlier pose. Main thread only.
class BakeMeshPools {
public:
    static void Initialize();

    /// Destroys a mesh that has been idle for over a minute.
    static void Update();
    static void OnGameStop();

    /// Returns the id to give the mesh back by; 0, and no mesh, when there is nothing to bake.
    static int GetBakeMesh(const Handle<SkinnedMeshRenderer>& renderer, Handle<Mesh>& mesh);
    static void ReleaseBakeMesh(int bakeId);

    static int GetMeshCount();
    static int64_t GetMeshSize();
};

}  // namespace Lightfoot
