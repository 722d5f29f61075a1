#pragma once

#include "engine/graphics/resources/mesh.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"

namespace Vellum {

/// Writes the vertices of a batch straight into its mesh. The attributes that few shaders want are a second stream,
/// which is left out unless it is asked for.
class CanvasVertices {
public:
    /// Whether the mesh has any attribute of the second stream.
    static bool HasExtras(const Mesh& mesh);

    /// Keeps the vertices that are there. Returns false when all must be written anew, because the layout has changed.
    static bool Resize(Mesh& batch, int count, bool withExtras);

    /// Places the source's vertices in `range` where the batch holds them from `firstVertex` on.
    static void Write(Mesh& batch, int firstVertex, const Mesh& source, Mesh::VertexRange range, const Matrix4x4& pose,
                      const Color& tint);

    static Bounds GetBounds(const Mesh& batch);
};

}  // namespace Vellum
