#include "engine/graphics/resources/mesh_data.h"

#include "engine/scene/field_archive.h"

namespace Vellum {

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

void Fields(FieldArchive& archive, MeshData& mesh) {
    archive.Value("attributes", mesh.attributes);
    archive.Value("vertexCount", mesh.vertexCount);
    archive.Value("streams", mesh.streams);
    archive.Value("indexFormat", mesh.indexFormat);
    archive.Value("indices", mesh.indices);
    archive.Value("subMeshes", mesh.subMeshes);
    archive.Value("bounds", mesh.bounds);
    archive.Value("bindposes", mesh.bindposes);
    archive.Value("isReadable", mesh.isReadable);
}

}  // namespace Vellum
