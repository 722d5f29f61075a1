#pragma once

#include "base/handle.h"

namespace Vellum {

class Mesh;

/// Meshes of like size are pooled together, so that a small graphic does not sit on a large buffer.
enum class GraphicMeshKind { Skeleton, Text, Other };

/// Keeps the meshes of graphics that are switched off, for the next ones that are switched on.
class GraphicMeshPool {
public:
    static Handle<Mesh> Take(GraphicMeshKind kind);

    /// Destroys the mesh when the pool of its kind is full.
    static void Give(GraphicMeshKind kind, const Handle<Mesh>& mesh);

    static void SetCapacity(GraphicMeshKind kind, int capacity);
    static void Stop();
};

}  // namespace Vellum
