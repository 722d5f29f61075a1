#pragma once

#include <array>
#include <vector>

#include "base/bytes.h"
#include "engine/graphics/resources/vertex_layout.h"
#include "engine/math/geometry.h"

namespace Vellum {

class FieldArchive;

LIGHTFOOT_ENUM(IndexFormat, uint8_t, UInt16 = 0, UInt32 = 1);
LIGHTFOOT_ENUM(MeshTopology, uint8_t, Triangles = 0, Lines = 3);

/// The steps after a vertex upload that it leaves out. A mesh keeps no bone bounds, and whatever uses it learns of
/// every change from the change stamps, which are raised in any case; so only the first and the last bit do anything.
LIGHTFOOT_FLAGS(MeshUpdateFlags, int, None = 0, DontValidateIndices = 1, DontResetBoneBounds = 2,
                DontNotifyMeshUsers = 4, DontRecalculateBounds = 8);

/// What an upload leaves out unless its caller asks for more: every step, as the hot paths need.
inline constexpr MeshUpdateFlags kSkipMeshUpdateSteps =
    MeshUpdateFlags::DontValidateIndices | MeshUpdateFlags::DontResetBoneBounds | MeshUpdateFlags::DontNotifyMeshUsers |
    MeshUpdateFlags::DontRecalculateBounds;

constexpr size_t GetIndexSize(IndexFormat format) {
    return format == IndexFormat::UInt16 ? sizeof(uint16_t) : sizeof(uint32_t);
}

/// A run of indices that is drawn with one material.
struct SubMesh {
    int indexStart = 0;
    int indexCount = 0;
    MeshTopology topology = MeshTopology::Triangles;

    bool FitsIn(size_t allIndices) const {
        return indexStart >= 0 && indexCount >= 0 && static_cast<size_t>(indexStart) + indexCount <= allIndices;
    }

    friend bool operator==(const SubMesh&, const SubMesh&) = default;
};

/// A mesh as it is stored: plain data, which any thread may use.
struct MeshData {
    std::vector<VertexAttributeDescriptor> attributes;
    int vertexCount = 0;
    std::array<Bytes, kMaxVertexStreams> streams;
    IndexFormat indexFormat = IndexFormat::UInt16;
    Bytes indices;
    std::vector<SubMesh> subMeshes;
    Bounds bounds;
    std::vector<Matrix4x4> bindposes;
    bool isReadable = true;

    /// Whether the streams fit the attributes and the count, and the sub-meshes fit the indices.
    bool IsConsistent() const;
};

void Fields(FieldArchive& archive, MeshData& mesh);

}  // namespace Vellum
