/*
 * Describes stored meshes to an archive, checks that their parts fit together, and measures a box
 * for each bone that moves vertices. The Fields functions check nothing themselves; Mesh::Fields
 * calls IsConsistent on loaded data before the mesh takes it in. MeasureBoneBounds makes the same
 * check before it reads a vertex.
 */
#include "engine/graphics/resources/mesh_data.h"

#include <optional>

#include "base/numbers.h"
#include "engine/scene/field_archive.h"

namespace Vellum {

// The attributes are checked before a layout is built from them, and the count before its cast,
// which would make -1 huge. Each stream must match exactly: 4 vertices at a stride of 32 need 128
// bytes, and a stride of 0 needs an empty stream. Index values are not compared with the vertex
// count.
bool MeshData::IsConsistent() const {
    const size_t indexSize = GetIndexSize(indexFormat);
    if (!VertexLayout::IsValid(attributes) || vertexCount < 0 || indices.size() % indexSize != 0) {
        return false;
    }
    const VertexLayout layout(attributes);
    for (int stream = 0; stream < kMaxVertexStreams; ++stream) {
        if (streams[stream].size() != static_cast<size_t>(vertexCount) * layout.GetStride(stream)) {
            return false;
        }
    }
    // Without attributes no bytes would vouch for the count.
    return (vertexCount == 0 || !attributes.empty()) &&
           std::ranges::all_of(subMeshes, [&](const SubMesh& run) { return run.FitsIn(indices.size() / indexSize); });
}

void Fields(FieldArchive& archive, VertexAttributeDescriptor& descriptor) {
    archive.Value("attribute", descriptor.attribute);
    archive.Value("format", descriptor.format);
    archive.Value("dimension", descriptor.dimension);
    archive.Value("stream", descriptor.stream);
}

void Fields(FieldArchive& archive, SubMesh& subMesh) {
    archive.Value("indexStart", subMesh.indexStart);
    archive.Value("indexCount", subMesh.indexCount);
    archive.Value("topology", subMesh.topology);
}

void Fields(FieldArchive& archive, BoneBounds& bounds) {
    archive.Value("bone", bounds.bone);
    archive.Value("bounds", bounds.bounds);
}

// One list serves both directions: Mesh::Fields hands in a description of the mesh and, when
// loading, adopts what comes back.
void Fields(FieldArchive& archive, MeshData& mesh) {
    archive.Value("attributes", mesh.attributes);
    archive.Value("vertexCount", mesh.vertexCount);
    archive.Value("streams", mesh.streams);
    archive.Value("indexFormat", mesh.indexFormat);
    archive.Value("indices", mesh.indices);
    archive.Value("subMeshes", mesh.subMeshes);
    archive.Value("bounds", mesh.bounds);
    archive.Value("bindposes", mesh.bindposes);
    archive.Value("boneBounds", mesh.boneBounds);
    archive.Value("isReadable", mesh.isReadable);
}

std::vector<BoneBounds> MeasureBoneBounds(const MeshData& mesh) {
    if (mesh.attributes.empty() || mesh.bindposes.empty() || !mesh.IsConsistent()) {
        return {};
    }
    const VertexLayout layout(mesh.attributes);
    const VertexAttributeDescriptor* positions = layout.Find(VertexAttribute::Position);
    const VertexAttributeDescriptor* joints = layout.Find(VertexAttribute::BlendIndices);
    const VertexAttributeDescriptor* weights = layout.Find(VertexAttribute::BlendWeight);
    if (!positions || !joints || !weights) {
        return {};
    }
    const auto read = [&](const VertexAttributeDescriptor& descriptor, int vertex) {
        // Widened before multiplying, so a large mesh does not overflow an int.
        const size_t start =
            static_cast<size_t>(vertex) * layout.GetStride(descriptor.stream) + layout.GetOffset(descriptor.attribute);
        return descriptor.Read(&mesh.streams[descriptor.stream][start]);
    };
    // Optional, so that a bone without vertices differs from one whose box is a single point.
    std::vector<std::optional<Bounds>> boxes(mesh.bindposes.size());
    // An index counts only with its weight: 4 indices and 2 weights give 2 slots.
    const int slots = std::min(joints->dimension, weights->dimension);
    for (int vertex = 0; vertex < mesh.vertexCount; ++vertex) {
        const Vector3 position = read(*positions, vertex).XYZ();
        const Vector4 bones = read(*joints, vertex);
        const Vector4 shares = read(*weights, vertex);
        for (int slot = 0; slot < slots; ++slot) {
            const int bone = ToInt(bones[slot]);
            // Written as a negation so that a NaN weight is skipped as well. An index without a
            // bind pose is passed over, and the vertex's other slots still count.
            if (!(shares[slot] > 0.0f) || !IsIndexOf(bone, boxes)) {
                continue;
            }
            // The bind pose takes the vertex into the bone's space. The weight does not scale it:
            // shares of 0.7 and 0.3 put the vertex fully into both boxes.
            const Vector3 placed = mesh.bindposes[bone].MultiplyPoint3x4(position);
            if (boxes[bone]) {
                boxes[bone]->Encapsulate(placed);
            } else {
                // Starts as a box of no size at the first vertex; growing a default box could draw
                // in a point that no vertex has.
                boxes[bone] = Bounds{placed, Vector3::kZero};
            }
        }
    }
    std::vector<BoneBounds> measured;
    for (int bone = 0; bone < CountOf(boxes); ++bone) {
        if (boxes[bone]) {
            // Bones without a box are left out, so an entry's place is not its bone number: with
            // boxes for bones 0 and 2, the second entry is bone 2.
            measured.push_back({bone, *boxes[bone]});
        }
    }
    return measured;
}

}  // namespace Vellum
