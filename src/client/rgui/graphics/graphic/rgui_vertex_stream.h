#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "base/handle.h"
#include "base/prelude.h"
#include "engine/graphics/resources/mesh_data.h"
#include "engine/text/text_generator.h"
#include "engine/ui/canvas/canvas_vertex.h"
#include "engine/ui/meshes/image_mesh.h"

namespace Vellum {
class Mesh;
}

namespace Lightfoot {

using RGUIVertex = CanvasVertex;

/// Which of a generator's vertices a text last flushed into its mesh, so that the next flush can rewrite only the quads
/// that the generator noted as changed since. It holds only while the mesh has not changed since.
struct FlushedCorners {
    /// The generator's stamp of the vertices; 0 for none.
    uint64_t stamp = 0;
    Handle<Mesh> mesh;
    uint32_t version = 0;
    float scale = 0.0f;
    Vector2 offset;
};

/// The writer through which a graphic fills its mesh: BeginWrite, the writes, then Flush. It allocates nothing once it
/// has grown, so each drawing class keeps one for all its instances.
class RGUIVertexStream {
public:
    static constexpr int kQuadVertexCount = 4;

    /// The upload flags of a flush outside the developers' own network: every step after the upload is left out, as
    /// the budget of a flush requires. Inside it, each flush has the mesh validate its indices and bounds.
    static constexpr MeshUpdateFlags meshUpdateFlags = kSkipMeshUpdateSteps;

    /// Replaces `to` by the position, colour and first uv of each engine vertex.
    static void CopyVertexs(std::span<const UIVertex> from, std::vector<RGUIVertex>& to);

    void BeginWrite();

    void WriteUIVertex(const RGUIVertex& vertex);
    void WriteVertPosColorUV0(Vector3 position, const Color& color, const Vector4& uv0);
    void WriteTriangleIndices(int idx0, int idx1, int idx2);
    void WriteTriangleIndices(std::span<const int> triangles);

    // Each quad gets the triangles (0, 1, 2) and (2, 3, 0). Of a span, the first four vertices are taken.
    void WriteQuad(Vector2 posMin, Vector2 posMax, const Color& color, Vector2 uvMin, Vector2 uvMax);
    void WriteQuads(std::span<const ImageQuad> quads, const Color& color);
    void WriteUIVertexQuadPosColorUV0(std::span<const UIVertex> quad);
    void WriteRGUIVertexQuadPosColorUV0(std::span<const RGUIVertex> quad);

    /// Every four vertices are a quad, which is scaled and then moved in its plane. They may not lie in this stream.
    void WriteScaledQuads(std::span<const RGUIVertex> corners, float scale, Vector2 offset);

    /// The same for the generator's own vertices, which are converted on the way: position z is kept, w is 0, the
    /// colour is divided into floats and the uv has z and w 0.
    void WriteScaledQuads(std::span<const TextVertex> corners, float scale, Vector2 offset);

    /// Writes quads as WriteQuads does after BeginWrite, and flushes them, straight into the mesh's own storage: for
    /// the images, whose vertices no modifier rewrites. The mesh is told that every vertex changed.
    void FlushQuads(std::span<const ImageQuad> quads, const Color& color, Mesh& mesh);

    /// Writes quads as WriteScaledQuads does after BeginWrite, and flushes them, straight into the mesh's own
    /// storage: for vertices that no modifier rewrites, which are then not copied once more.
    void FlushScaledQuads(std::span<const RGUIVertex> corners, float scale, Vector2 offset, Mesh& mesh);
    void FlushScaledQuads(std::span<const TextVertex> corners, float scale, Vector2 offset, Mesh& mesh);

    /// The same for the generator's vertices, writing only the quads that it noted as changed since `last`, which it
    /// then brings up to date. Where the notes do not reach back to `last`, it writes and compares every quad.
    void FlushScaledQuads(const TextGenerator& generator, float scale, Vector2 offset, Mesh& mesh,
                          FlushedCorners& last);

    /// The bounds only ever grow within one write.
    void CalcBounds(Vector2 position);

    /// An index out of range is ignored.
    void SetVertex(int index, const RGUIVertex& vertex);

    /// The indices are sent only when the vertex count has changed: all writers of quads make the same ones for the
    /// same count.
    void Flush(Mesh& mesh);

    /// For a modifier that adds triangles of its own.
    std::vector<int>& GetIndices();

    /// Whoever changes a position here calls CalcBounds.
    std::vector<RGUIVertex> vertices;

private:
    static constexpr float kLargest = std::numeric_limits<float>::max();

    /// Begins a write of that many quads straight into the mesh's vertices, which `store` fills and of which it
    /// returns those it changed.
    template <class Store>
    void WriteInto(Mesh& mesh, size_t quadCount, Store store);
    void Resize(Mesh& mesh, int count);
    void SetBounds(Mesh& mesh, bool isEmpty) const;

    void WriteQuadIndices(size_t firstVertex, size_t quadCount);
    void WritePendingIndices();

    std::vector<int> indices;

    // The last run of quads. Its indices are written only when someone wants them, which most flushes do not.
    size_t firstPendingVertex = 0;
    size_t pendingQuadCount = 0;

    Vector2 min{kLargest, kLargest};
    Vector2 max{-kLargest, -kLargest};
};

}  // namespace Lightfoot
