#pragma once

#include <span>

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

    /// Places runs of vertices into a batch. The batch counts as changed once for all of them, which a pass over many
    /// renderers would otherwise pay for each.
    class Writer {
    public:
        /// Good while the batch is neither resized nor drawn.
        explicit Writer(Mesh& batch);

        /// Places the source's vertices in `range` where the batch holds them from `firstVertex` on.
        void Write(int firstVertex, const Mesh& source, Mesh::VertexRange range, const Matrix4x4& pose,
                   const Color& tint);

    private:
        int vertexCount;
        std::span<uint8_t> vertices;
        /// Empty unless the batch has the second stream.
        std::span<uint8_t> extras;
    };

    static Bounds GetBounds(const Mesh& batch);
};

}  // namespace Vellum
