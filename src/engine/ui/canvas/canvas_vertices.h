#pragma once

#include <array>
#include <climits>
#include <vector>

#include "engine/graphics/resources/mesh.h"
#include "engine/ui/canvas/canvas_vertex.h"

namespace Vellum {

/// The vertices of a batch in main memory. The attributes that few shaders want are a second stream, which is left out
/// unless it is asked for.
class CanvasVertices {
public:
    /// Whether the mesh has any attribute of the second stream.
    static bool HasExtras(const Mesh& mesh);

    /// Keeps the vertices that are there. Returns false when it cannot, because the second stream has just come.
    bool Resize(int count, bool withExtras);

    void Write(int firstVertex, const Mesh& source, const Matrix4x4& pose, const Color& tint);

    /// Copies what was written since the last call.
    void Flush(Mesh& target);

    Bounds GetBounds() const;

private:
    struct Extras {
        Vector3 normal;
        Vector4 tangent;
        std::array<Vector4, 3> uvs;
    };

    void WriteConverted(int firstVertex, const Mesh& source, const Matrix4x4& pose, const Color& tint);
    void WriteExtras(int firstVertex, const Mesh& source, const Matrix4x4& pose);

    std::vector<CanvasVertex> vertices;
    std::vector<Extras> extras;
    int firstWritten = INT_MAX;
    int endOfWritten = 0;
};

}  // namespace Vellum
