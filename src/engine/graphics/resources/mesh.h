#pragma once

#include <array>
#include <vector>

#include "base/bytes.h"
#include "engine/assets/asset.h"
#include "engine/graphics/resources/mesh_data.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"

namespace Vellum {

/// Vertices in an explicit layout, and the indices that join them; front faces run clockwise. Changes reach the device
/// at the next draw, vertices and indices apart. While an index lies beyond the vertices, nothing is drawn.
///
/// Data that does not fit its buffer throws, and so does reading or changing data once the mesh is not readable.
/// Counts, layout, bounds and bind poses can always be read.
class Mesh : public Asset {
    VELLUM_CLASS(Mesh, Asset)
public:
    ~Mesh() override;

    /// Drops vertices, indices, layout, bounds and bone bounds, and makes the mesh readable again. The memory is kept
    /// for reuse.
    void Clear();

    // Raw buffers. None of these touches the bounds, unless an upload's flags ask for it.

    /// Keeps the indices, and as many of the bytes as still fit.
    void SetVertexBufferParams(int count, const VertexLayout& newLayout);
    /// Then does the steps that `flags` do not leave out, as FinishVertexUpload.
    void SetVertexBufferData(ByteSpan bytes, int stream = 0, int firstVertex = 0,
                             MeshUpdateFlags flags = kSkipMeshUpdateSteps);
    ByteSpan GetVertexBufferData(int stream = 0) const;
    /// For writing in place, which saves a copy. It counts as a change; good until the mesh is next resized or drawn.
    std::span<uint8_t> EditVertexBufferData(int stream = 0);

    /// The steps after an upload of vertices that `flags` do not leave out, for a writer that edited them in place.
    /// Validating logs the first index of a sub-mesh that lies beyond the vertices (such a mesh is not drawn anyway);
    /// recalculating takes the bounds from the positions. Inline, because uploads on the hot path leave out all.
    void FinishVertexUpload(MeshUpdateFlags flags) {
        if (flags != kSkipMeshUpdateSteps) {
            RunUpdateSteps(flags);
        }
    }

    /// Leaves one sub-mesh of triangles that holds all the indices.
    void SetIndexBufferParams(int count, IndexFormat format);
    void SetIndexBufferData(ByteSpan bytes, int firstIndex = 0);
    ByteSpan GetIndexBufferData() const;
    void SetSubMeshes(std::span<const SubMesh> value);

    /// Both steps at once, for vertices in one stream and for indices of 16 or 32 bits.
    template <class Vertex>
    void SetVertexBuffer(const VertexLayout& newLayout, std::span<const Vertex> vertices) {
        SetVertexBufferParams(CountOf(vertices), newLayout);
        SetVertexBufferData({reinterpret_cast<const uint8_t*>(vertices.data()), vertices.size_bytes()});
    }
    void SetIndexBuffer(std::span<const uint16_t> indices);
    void SetIndexBuffer(std::span<const uint32_t> indices);

    // One attribute at a time, for code that is not in a hurry. An attribute that the layout lacks is added as floats.

    /// Sets the vertex count and the bounds. The other attributes must have that many values.
    void SetVertices(std::span<const Vector3> positions);
    void SetNormals(std::span<const Vector3> normals);
    void SetColors(std::span<const Color> colors);
    void SetUVs(int channel, std::span<const Vector2> uvs);
    void SetAttribute(VertexAttribute attribute, int dimension, std::span<const Vector4> values);
    /// One sub-mesh, in the narrowest index format.
    void SetIndices(std::span<const int> indices, MeshTopology topology = MeshTopology::Triangles);

    std::vector<Vector3> GetVertices() const;
    /// Empty when the layout lacks it.
    std::vector<Vector4> GetAttribute(VertexAttribute attribute) const;
    std::vector<int> GetIndices(int subMesh) const;
    /// Of all sub-meshes of triangles.
    std::vector<int> GetTriangles() const;

    int GetVertexCount() const { return vertexCount; }
    const VertexLayout& GetLayout() const { return layout; }
    IndexFormat GetIndexFormat() const { return indexFormat; }
    size_t GetIndexSize() const { return Vellum::GetIndexSize(indexFormat); }
    int GetSubMeshCount() const { return CountOf(subMeshes); }
    // These two are asked for every draw.
    const SubMesh& GetSubMesh(int index) const {
        Require(IsIndexOf(index, subMeshes), "No such sub-mesh");
        return subMeshes[index];
    }
    /// 0 for a sub-mesh that does not exist.
    int GetIndexCount(int subMesh) const { return IsIndexOf(subMesh, subMeshes) ? subMeshes[subMesh].indexCount : 0; }

    const Bounds& GetBounds() const { return bounds; }
    void SetBounds(const Bounds& value) { bounds = value; }
    void RecalculateBounds();

    const std::vector<Matrix4x4>& GetBindposes() const { return bindposes; }
    /// Drops the bone bounds, which were measured at the old ones.
    void SetBindposes(std::vector<Matrix4x4> value) {
        bindposes = std::move(value);
        boneBounds.clear();
    }

    /// As they were cooked. Any change of the vertices' layout, positions, bones or weights drops them, and so does an
    /// upload whose flags do not leave that out, since what would measure them anew may no longer be readable.
    const std::vector<BoneBounds>& GetBoneBounds() const { return boneBounds; }

    /// Differs from an earlier reading when vertices or indices have changed since.
    uint32_t GetVersion() const { return version; }
    /// The same, but stays as it is when only the values of the vertices change.
    uint32_t GetShapeVersion() const { return shapeVersion; }

    /// A run of vertices: `count` from `first`.
    struct VertexRange {
        int first = 0;
        int count = 0;
    };

    /// For a reader that last saw version `since`: the vertices that may differ now. All of them, unless the one
    /// change since then was an edit whose writer said which it touched.
    VertexRange GetChangedVertices(uint32_t since) const;

    /// Said by a writer that edited the vertices in place: of all that changed since `before`, only those in `range`
    /// differ, in every stream. Any later change makes the mesh forget it.
    void NoteChangedVertices(uint32_t before, VertexRange range);

    /// Sends the changes now, if the device is running. The copy in main memory can be given up once they are sent.
    void UploadMeshData(bool markNoLongerReadable);
    bool IsReadable() const { return isReadable; }

    /// For the device: brings its copy up to date and returns the vertex array, or 0 when nothing can be drawn.
    uint32_t PrepareForDrawing();

protected:
    void Fields(FieldArchive& archive) override;

private:
    /// One buffer: its bytes in main memory, and its twin on the device.
    struct Buffer {
        Bytes data;
        bool needsUpload = false;
        uint32_t deviceName = 0;
        size_t deviceBytes = 0;

        ~Buffer();
        void Upload(uint32_t target);
    };

    void RequireReadable() const;
    void RunUpdateSteps(MeshUpdateFlags flags);
    void ValidateIndices() const;
    void Resize(Buffer& buffer, size_t size);
    void Write(Buffer& buffer, size_t offset, ByteSpan bytes);
    void AddAttribute(VertexAttribute attribute, int dimension);
    void UpdateMemorySize();
    uint32_t ReadIndex(size_t position) const;
    MeshData Describe() const;
    void Adopt(MeshData data);
    void Upload();
    void DescribeAttributes();

    VertexLayout layout;
    int vertexCount = 0;
    std::array<Buffer, kMaxVertexStreams> streams;
    IndexFormat indexFormat = IndexFormat::UInt16;
    int indexCount = 0;
    Buffer indexBuffer;
    std::vector<SubMesh> subMeshes;
    Bounds bounds;
    std::vector<Matrix4x4> bindposes;
    std::vector<BoneBounds> boneBounds;
    bool isReadable = true;

    uint32_t version = 1;
    uint32_t shapeVersion = 1;
    uint32_t uploadedVersion = 0;

    // What the last edit in place changed: between these two versions, only these vertices.
    uint32_t editedSince = 0;
    uint32_t editedUpTo = 0;
    VertexRange edited;

    uint32_t highestIndex = 0;
    bool isLayoutDescribed = false;
    uint32_t vertexArray = 0;
};

}  // namespace Vellum
