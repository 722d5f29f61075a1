/*
 * Creates the meshes of a skeleton, hands them out in rotation and destroys them.
 */
#include "engine/skeleton/skeleton_mesh_buffers.h"

#include "engine/graphics/resources/mesh.h"

namespace Vellum {

SkeletonMeshBuffers::SkeletonMeshBuffers() {
    for (Buffer& buffer : buffers) {
        buffer.mesh = Object::Create<Mesh>();
        buffer.mesh->SetName("Skeleton Mesh");
    }
}

SkeletonMeshBuffers::~SkeletonMeshBuffers() {
    for (const Buffer& buffer : buffers) {
        Object::Destroy(buffer.mesh);
    }
}

SkeletonMeshBuffers::Buffer& SkeletonMeshBuffers::GetNext() {
    // Counting starts at 0, so the first call gives buffer 1, the next buffer 0.
    current = (current + 1) % buffers.size();
    return buffers[current];
}

}  // namespace Vellum
