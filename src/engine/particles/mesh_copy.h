#pragma once

#include <vector>

#include "base/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Vellum {

class Mesh;

/// A mesh's vertices and triangles in plain form, for particles that are born on it or look like it.
class MeshCopy {
public:
    struct Vertex {
        Vector3 position;
        Vector3 normal;
        Color color;
        Vector2 uv;
    };

    static constexpr int kAllSubMeshes = -1;

    /// Copies only when something has changed. A mesh that is gone, unreadable or damaged leaves the copy empty.
    void Follow(const Handle<Mesh>& mesh, int subMesh = kAllSubMeshes);

    std::vector<Vertex> vertices;
    std::vector<int> triangles;

private:
    void Copy(const Mesh& mesh);

    uint64_t copiedKey = 0;
    uint32_t copiedVersion = 0;
    int copiedSubMesh = kAllSubMeshes;
};

}  // namespace Vellum
