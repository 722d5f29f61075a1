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

/// The steps after a vertex upload that it leaves out. Whatever uses a mesh learns of every change from the change
/// stamps, which are raised in any case; so the third bit does nothing.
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

/// The box around the vertices that one bone moves, in the bone's own space at the bind pose, where it stays as the
/// bone moves them.
struct BoneBounds {
    int bone = 0;
    Bounds bounds;

    friend bool operator==(const BoneBounds&, const BoneBounds&) = default;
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
    /// For each bind pose that moves a vertex, in the order of the bind poses.
    std::vector<BoneBounds> boneBounds;
    bool isReadable = true;

    /// Whether the streams fit the attributes and the count, and the sub-meshes fit the indices.
    bool IsConsistent() const;
};

void Fields(FieldArchive& archive, MeshData& mesh);

/// The boxes of the bones that move the mesh's vertices by a weight above 0; none unless it has bind poses, bone
/// indices and weights, and fits them.
std::vector<BoneBounds> MeasureBoneBounds(const MeshData& mesh);

}  // namespace Vellum
