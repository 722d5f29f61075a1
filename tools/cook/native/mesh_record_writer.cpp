/*
 * Turns a mesh into the bytes of a record: the header, the vertex streams, the indices and, for a
 * skinned mesh, its bind poses. The attribute flags are settled first, because the target vertex
 * layout is derived from the finished header. Each attribute of that layout is then read from the
 * mesh's own layout and written in the target's form.
 */
#include "cook/native/mesh_record_writer.h"

namespace Lightfoot::Cook {
namespace {

using Flag = VertexAttributeFlag;

// Position has no flag here, and Bone is missing because it follows from the bind poses, not from
// an attribute.
constexpr std::pair<VertexAttribute, int> kFlags[] = {
    {VertexAttribute::Normal, Flag::Normal}, {VertexAttribute::Tangent, Flag::Tangent},
    {VertexAttribute::Color, Flag::Color},   {VertexAttribute::TexCoord0, Flag::UV0},
    {VertexAttribute::TexCoord1, Flag::UV1},
};

/// What may be added to reach a vertex that the format has, cheapest first.
constexpr int kFillers[] = {0, Flag::UV0, Flag::UV0 | Flag::Normal, Flag::UV0 | Flag::Normal | Flag::Tangent};

// Attributes that the mesh has are not dropped, only added to. A mesh with just normals tries
// Normal, then Normal with UV0, then those with Tangent. After a false result the header holds the
// last set tried.
bool ChooseAttributes(MeshRecordHeader& header, const VertexLayout& source, bool isSkinned) {
    int ownFlags = isSkinned ? Flag::Bone : 0;
    for (const auto& [attribute, flag] : kFlags) {
        ownFlags |= source.Find(attribute) ? flag : 0;
    }
    for (const int filler : kFillers) {
        header.attributeFlag = ownFlags | filler;
        if (RGUIMeshs::CanStore(header)) {
            return true;
        }
    }
    return false;
}

Vector4 ReadAttribute(const MeshData& mesh, const VertexLayout& layout, VertexAttribute attribute, size_t vertex) {
    const VertexAttributeDescriptor* stored = layout.Find(attribute);
    if (!stored) {
        // Reached for attributes that were added as fillers, which the mesh itself lacks.
        return {};
    }
    // With a stride of 32 and an offset of 12, vertex 2 is read at byte 76.
    const size_t offset = vertex * layout.GetStride(stored->stream) + layout.GetOffset(attribute);
    Vector4 value = stored->Read(&mesh.streams[stored->stream][offset]);
    const bool lacksLastOne = attribute == VertexAttribute::Position || attribute == VertexAttribute::Color;
    // A colour of three components thus gets an alpha of 1 when the target stores four.
    if (lacksLastOne && stored->dimension < 4) {
        value.w = 1;
    }
    return value;
}

void WriteVertices(ByteWriter& writer, const MeshData& mesh, const VertexLayout& source, const VertexLayout& target) {
    const auto vertexCount = static_cast<size_t>(mesh.vertexCount);
    std::array<Bytes, kMaxVertexStreams> streams;
    for (const VertexAttributeDescriptor& descriptor : target.GetAttributes()) {
        const size_t stride = target.GetStride(descriptor.stream);
        Bytes& stream = streams[descriptor.stream];
        // Attributes that share a stream ask for the same size, so a later resize keeps what
        // earlier ones wrote between.
        stream.resize(vertexCount * stride);
        for (size_t vertex = 0; vertex < vertexCount; ++vertex) {
            descriptor.Write(&stream[vertex * stride + target.GetOffset(descriptor.attribute)],
                             ReadAttribute(mesh, source, descriptor.attribute, vertex));
        }
    }
    for (const Bytes& stream : streams) {
        writer.WriteBytes(stream);
    }
}

}  // namespace

std::optional<Bytes> WriteMeshRecord(const MeshData& mesh, VertexFormatType format) {
    const VertexLayout source(mesh.attributes);
    MeshRecordHeader header{
        .vertexCount = mesh.vertexCount,
        .indexCount = static_cast<int32_t>(mesh.indices.size() / GetIndexSize(mesh.indexFormat)),
        .indexFormat = ToUnderlying(mesh.indexFormat),
        .boundsCenter = mesh.bounds.center,
        .boundsSize = mesh.bounds.extents * 2.0f,
        .isReadable = mesh.isReadable ? 1 : 0,
        .vertexFormatType = format,
    };
    if (!ChooseAttributes(header, source, !mesh.bindposes.empty())) {
        return std::nullopt;
    }
    ByteWriter writer;
    WriteRecord(writer, header);
    WriteVertices(writer, mesh, source, RGUIMeshs::GetVertexLayout(header));
    writer.WriteBytes(mesh.indices);
    if (header.IsSkinned()) {
        writer.WriteCount(mesh.bindposes.size());
        writer.WriteArray(mesh.bindposes);
    }
    return writer.TakeBytes();
}

}  // namespace Lightfoot::Cook
