#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/ui/canvas/canvas_vertex.h"

namespace Vellum {

class Mesh;
struct ImageQuad;

/// The geometry of one graphic while it is being built and modified.
struct VertexHelper {
    void Clear();
    void AddVert(Vector3 position, Color32 color, Vector2 uv);
    void AddTriangle(int first, int second, int third);

    /// Four vertices that run round the quad.
    void AddQuad(std::span<const UIVertex, 4> corners);
    void AddQuad(const ImageQuad& quad, Color32 color);
    /// Room for this many quads with their triangles, for a caller that writes the corners in place. The vertices
    /// start as a default vertex.
    std::span<UIVertex> AddQuads(int count);

    /// Three vertices for each triangle, for modifiers that copy or drop whole triangles; and back again.
    std::vector<UIVertex> GetTriangleStream() const;
    /// Into a list that is kept, which then allocates nothing once it has grown.
    void GetTriangleStream(std::vector<UIVertex>& stream) const;

    /// For modifiers that run one after another, without a copy between them: the geometry's vertices trade places
    /// with the list when they are a triangle stream already, and are copied into it otherwise. Returns whether they
    /// traded, which leaves the geometry without its vertices until GiveTriangleStream brings them back.
    bool TakeTriangleStream(std::vector<UIVertex>& stream);
    /// Trades the list in as the geometry's triangle stream; the list gets what the geometry held.
    void GiveTriangleStream(std::vector<UIVertex>& stream);
    void SetTriangleStream(std::span<const UIVertex> stream);

    void FillMesh(Mesh& mesh) const;

    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;

private:
    bool IsTriangleStream() const;

    /// Of the last four vertices.
    void AddQuadTriangles();
};

}  // namespace Vellum
