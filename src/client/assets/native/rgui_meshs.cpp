/*
 * Turns a stored mesh record into an engine mesh without converting its vertices. The header's
 * flags and format select a vertex layout from `kAttributes`, and the layout's strides then tell
 * how many bytes each stream takes, so the layout must be known before the body can be read.
 * `CreateMesh` runs these steps in order: header, `CanStore`, layout, body, and finally the mesh,
 * which is not created until the whole record has been read.
 */
#include "client/assets/native/rgui_meshs.h"

#include <unordered_set>

#include "base/log.h"

namespace Lightfoot {
namespace {

using enum VertexAttributeFormat;
using Flag = VertexAttributeFlag;

// 8 | 1 = 9, and with Tangent below 25. Both always include UV0.
constexpr int kLit = Flag::Normal | Flag::UV0;
constexpr int kBumped = kLit | Flag::Tangent;

/// In the order of MeshVertexStructType, from the first after None.
constexpr int kAcceptedFlags[] = {
    0,
    kLit,
    kLit | Flag::Bone,
    kLit | Flag::UV1,
    kLit | Flag::UV1 | Flag::Bone,
    kBumped,
    kBumped | Flag::Bone,
    kBumped | Flag::UV1,
    kBumped | Flag::UV1 | Flag::Bone,
    kBumped | Flag::Color,
    kBumped | Flag::Color | Flag::Bone,
    kBumped | Flag::Color | Flag::UV1,
    kBumped | Flag::Color | Flag::UV1 | Flag::Bone,
    kLit | Flag::Color,
    kLit | Flag::Color | Flag::UV1,
    Flag::Color,
    Flag::Color | Flag::UV0,
    Flag::Color | Flag::UV0 | Flag::UV1,
    Flag::UV0,
    Flag::UV0 | Flag::Bone,
    Flag::UV0 | Flag::UV1,
    Flag::UV0 | Flag::UV1 | Flag::Bone,
};
// The table has no entry for None, hence the 1. This catches a missing entry but not a wrong
// order, which would give flags the wrong type.
static_assert(std::size(kAcceptedFlags) + 1 == ToUnderlying(MeshVertexStructType::Max));

/// How each of the four layouts stores one attribute.
struct AttributeRow {
    // Dimension 0, the default, means that the layout has no place for the attribute;
    // `GetVertexLayout` then leaves it out.
    struct Storage {
        VertexAttributeFormat format = Float32;
        int dimension = 0;
        int stream = 0;
    };

    // Bones come first: a skinned record uses its own layout whatever its `vertexFormatType` says.
    const Storage& Choose(const MeshRecordHeader& header) const {
        if (header.IsSkinned()) {
            return skinned;
        }
        if (header.vertexFormatType == VertexFormatType::Particle) {
            return particle;
        }
        return header.vertexFormatType == VertexFormatType::SNorm ? signedNormal : allHalf;
    }

    // The bit that calls for this attribute. Position has 0, which passes the mask test for any
    // header.
    int flag = 0;
    VertexAttribute attribute;
    Storage allHalf;
    Storage signedNormal;
    Storage particle;
    Storage skinned;
};

// Columns follow the `Storage` members: allHalf, signedNormal, particle, skinned. Just the skinned
// one uses more than stream 0: colour and UVs lie in stream 1, bones in stream 2. The order of the
// rows is the order in which the attributes are described, so it has to agree with the stored
// vertices.
constexpr AttributeRow kAttributes[] = {
    {0, VertexAttribute::Position, {Float16, 4}, {Float16, 4}, {Float32, 3}, {Float32, 3}},
    {Flag::Normal, VertexAttribute::Normal, {Float16, 4}, {SNorm8, 4}, {Float32, 3}, {Float32, 3}},
    {Flag::Tangent, VertexAttribute::Tangent, {Float16, 4}, {SNorm8, 4}, {}, {Float32, 4}},
    {Flag::Color, VertexAttribute::Color, {Float16, 4}, {Float16, 4}, {Float32, 4}, {Float16, 4, 1}},
    {Flag::UV0, VertexAttribute::TexCoord0, {Float16, 2}, {Float16, 2}, {Float32, 2}, {Float16, 2, 1}},
    {Flag::UV1, VertexAttribute::TexCoord1, {Float16, 2}, {Float16, 2}, {}, {Float16, 2, 1}},
    {Flag::Bone, VertexAttribute::BlendWeight, {}, {}, {}, {Float32, 4, 2}},
    {Flag::Bone, VertexAttribute::BlendIndices, {}, {}, {}, {UInt32, 4, 2}},
};

/// What follows the header. Vertices and indices stay where they lie.
struct MeshBody {
    // Views into the caller's bytes, which must outlive this body. An empty view marks an unused
    // stream.
    std::array<ByteSpan, kMaxVertexStreams> streams;
    ByteSpan indices;
    std::vector<Matrix4x4> bindposes;
};

ByteSpan ReadElements(ByteReader& reader, int count, size_t sizeOfEach) {
    // The stored count goes through `CheckCount` before it is multiplied into a byte length.
    return reader.ReadBytes(reader.CheckCount(count, sizeOfEach) * sizeOfEach);
}

MeshBody ReadBody(ByteReader& reader, const MeshRecordHeader& header, const VertexLayout& layout) {
    MeshBody body;
    // Ends at the first stream without a stride, so streams may not leave gaps. The skinned layout
    // keeps to this because each accepted set with Bone also has UV0, which fills stream 1 ahead
    // of the bones in stream 2.
    for (int stream = 0; stream < kMaxVertexStreams && layout.GetStride(stream) > 0; ++stream) {
        body.streams[stream] = ReadElements(reader, header.vertexCount, layout.GetStride(stream));
    }
    body.indices = ReadElements(reader, header.indexCount, GetIndexSize(header.GetIndexFormat()));
    // A record without bones does not store even the count, so reading one here would take bytes
    // that are not its own.
    if (header.IsSkinned()) {
        body.bindposes = reader.ReadArray<Matrix4x4>(reader.ReadCount());
    }
    return body;
}

Handle<Mesh> Build(const MeshRecordHeader& header, const VertexLayout& layout, MeshBody body) {
    const Handle<Mesh> mesh = Object::Create<Mesh>();
    mesh->SetVertexBufferParams(header.vertexCount, layout);
    // Stops at the first empty stream, as `ReadBody` does when it fills them.
    for (int stream = 0; stream < kMaxVertexStreams && !body.streams[stream].empty(); ++stream) {
        mesh->SetVertexBufferData(body.streams[stream], stream);
    }
    mesh->SetIndexBufferParams(header.indexCount, header.GetIndexFormat());
    mesh->SetIndexBufferData(body.indices);
    mesh->SetBindposes(std::move(body.bindposes));
    // The record stores the full size, and the bounds take half of it: a width of 4 becomes an
    // extent of 2.
    mesh->SetBounds({header.boundsCenter, header.boundsSize * 0.5f});
    mesh->UploadMeshData(/*markNoLongerReadable=*/header.isReadable != 1);
    return mesh;
}

// Tells two refusals apart. If the flags form a known set, it was the particle format that could
// not hold them, and this is logged each time. An unknown set is logged once for each flag value,
// since `insert` reports true only for a new one.
void LogRefusal(const MeshRecordHeader& header, std::string_view abName, std::string_view assetName) {
    static std::unordered_set<int> reportedFlags;
    const MeshVertexStructType type = RGUIMeshs::GetVertexStructType(header.attributeFlag);
    if (type != MeshVertexStructType::None) {
        Log::Error("[RGUIMeshs] InternalSetParticleVertexBufferData, 未正确处理对应的类型：{0}", type);
        Log::Error("[RGUIMeshs] CreateMesh BigBug!!!!  未正确设置SetVertexBufferData: {0}, {1}, {2}", abName, assetName,
                   type);
    } else if (reportedFlags.insert(header.attributeFlag).second) {
        Log::Error("[RGUIMeshs] GetVertexStructType BigBug!!!!  未指定对应的结构体 {0}, {1}, {2}", abName, assetName,
                   header.attributeFlag);
    }
}

}  // namespace

Handle<Mesh> RGUIMeshs::CreateMesh(ByteSpan nativeData, int offset, std::string_view meshAbName,
                                   std::string_view meshAssetName, bool isLog, int& meshByteSize) {
    // Set first, so that a refused record leaves 0.
    meshByteSize = 0;
    ByteReader reader(nativeData);
    reader.Seek(reader.CheckCount(offset));
    MeshRecordHeader header;
    const bool hasHeader = ReadRecord(reader, header);
    // Comes before the checks, so a record that is refused below is traced too.
    if (isLog) {
        Log::Error("[RGUIMeshs] CreateMesh: {0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}", meshAbName, meshAssetName,
                   reader.GetPosition(), header.vertexCount, header.indexCount, header.attributeFlag,
                   header.GetIndexFormat(), header.vertexFormatType, GetVertexStructType(header.attributeFlag));
    }
    // A header that was cut short skips this test, since its flags may not have been read, and is
    // reported by the failure check after the body.
    if (hasHeader && !CanStore(header)) {
        LogRefusal(header, meshAbName, meshAssetName);
        return nullptr;
    }
    const VertexLayout layout = GetVertexLayout(header);
    MeshBody body = ReadBody(reader, header, layout);
    // One check covers the seek, the header and the body.
    if (reader.IsFailed()) {
        Log::Error("[RGUIMeshs] CreateMesh: the record does not fit its bundle: {0}, {1}", meshAbName, meshAssetName);
        return nullptr;
    }
    // The position counts from the start of `nativeData`, so the offset and the 48 header bytes
    // come off. Three AllHalf vertices with normal and UV0 take 3 * (8 + 8 + 4) = 60 bytes and
    // three 16-bit indices 6, which gives 66.
    meshByteSize = static_cast<int>(reader.GetPosition()) - offset - maxMeshInfoBytes;
    return Build(header, layout, std::move(body));
}

MeshVertexStructType RGUIMeshs::GetVertexStructType(int attributeFlag) {
    const int* found = std::ranges::find(kAcceptedFlags, attributeFlag);
    // Needs an exact match, so a set with UV2 gives None. The 1 skips None: UV0 alone is at index
    // 18 and becomes 19, MeshVertex_POS_UV0.
    return found == std::end(kAcceptedFlags) ? MeshVertexStructType::None
                                             : static_cast<MeshVertexStructType>(found - kAcceptedFlags + 1);
}

bool RGUIMeshs::CanStore(const MeshRecordHeader& header) {
    if (header.vertexFormatType == VertexFormatType::Particle && !header.IsSkinned()) {
        // UV0 is required, Normal and Color are optional, and any other bit refuses the record. So
        // 1, 9, 33 and 41 pass, while 3, which adds UV1, does not.
        return (header.attributeFlag & ~(Flag::Normal | Flag::Color)) == Flag::UV0;
    }
    return GetVertexStructType(header.attributeFlag) != MeshVertexStructType::None;
}

VertexLayout RGUIMeshs::GetVertexLayout(const MeshRecordHeader& header) {
    // Has room for every row, so `count` cannot run past its end.
    std::array<VertexAttributeDescriptor, std::size(kAttributes)> descriptors;
    size_t count = 0;
    for (const AttributeRow& row : kAttributes) {
        const auto& [format, dimension, stream] = row.Choose(header);
        // The Bone bit matches two rows and so adds both weights and indices. The dimension test
        // drops attributes that the chosen layout cannot hold.
        if ((header.attributeFlag & row.flag) == row.flag && dimension > 0) {
            descriptors[count++] = {row.attribute, format, dimension, stream};
        }
    }
    return VertexLayout(std::span(descriptors).first(count));
}

}  // namespace Lightfoot
