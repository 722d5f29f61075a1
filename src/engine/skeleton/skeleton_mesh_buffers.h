#pragma once

#include <array>

#include "base/handle.h"
#include "engine/skeleton/skeleton_mesh_generator.h"

namespace Vellum {

/// Two meshes that are filled in turn, so that none is rewritten while the previous frame may still be drawing it.
/// The meshes are destroyed with this object.
class SkeletonMeshBuffers {
public:
    struct Buffer {
        Handle<Mesh> mesh;
        /// What the mesh was last filled with.
        SkeletonRenderInstruction instructionUsed;
    };

    SkeletonMeshBuffers();
    SkeletonMeshBuffers(const SkeletonMeshBuffers&) = delete;
    SkeletonMeshBuffers& operator=(const SkeletonMeshBuffers&) = delete;
    ~SkeletonMeshBuffers();

    Buffer& GetNext();

private:
    std::array<Buffer, 2> buffers;
    size_t current = 0;
};

}  // namespace Vellum
