#pragma once

#include <string_view>

#include "base/record_archive.h"
#include "engine/graphics/resources/mesh.h"

namespace Lightfoot {

/// The attributes that a stored vertex has beside its position.
struct VertexAttributeFlag {
    enum : int32_t { UV0 = 1, UV1 = 2, UV2 = 4, Normal = 8, Tangent = 16, Color = 32, Bone = 64 };
};

/// How a mesh without bones stores its attributes: as halves, with directions in signed bytes, or as floats.
LIGHTFOOT_ENUM(VertexFormatType, int32_t, AllHalf, SNorm, Particle);

/// The sets of attributes that a record may have.
LIGHTFOOT_ENUM(MeshVertexStructType, int32_t, None, MeshVertex_POS, MeshVertex_POS_NORMAL_UV0,
               MeshVertex_POS_NORMAL_UV0_BONE, MeshVertex_POS_NORMAL_UV0_UV1, MeshVertex_POS_NORMAL_UV0_UV1_BONE,
               MeshVertex_POS_NORMAL_TANGENT_UV0, MeshVertex_POS_NORMAL_TANGENT_UV0_BONE,
               MeshVertex_POS_NORMAL_TANGENT_UV0_UV1, MeshVertex_POS_NORMAL_TANGENT_UV0_UV1_BONE,
               MeshVertex_POS_NORMAL_TANGENT_COLOR_UV0, MeshVertex_POS_NORMAL_TANGENT_COLOR_UV0_BONE,
               MeshVertex_POS_NORMAL_TANGENT_COLOR_UV0_UV1, MeshVertex_POS_NORMAL_TANGENT_COLOR_UV0_UV1_BONE,
               MeshVertex_POS_NORMAL_COLOR_UV0, MeshVertex_POS_NORMAL_COLOR_UV0_UV1, MeshVertex_POS_COLOR,
               MeshVertex_POS_COLOR_UV0, MeshVertex_POS_COLOR_UV0_UV1, MeshVertex_POS_UV0, MeshVertex_POS_UV0_BONE,
               MeshVertex_POS_UV0_UV1, MeshVertex_POS_UV0_UV1_BONE, Max);

/// A mesh is stored as this header, its vertex streams one after another, its indices and, when it has bones, its bind
/// poses behind their 32-bit count.
struct MeshRecordHeader {
    bool IsSkinned() const { return (attributeFlag & VertexAttributeFlag::Bone) != 0; }
    IndexFormat GetIndexFormat() const { return indexFormat == 0 ? IndexFormat::UInt16 : IndexFormat::UInt32; }

    int32_t vertexCount = 0;
    int32_t indexCount = 0;
    int32_t attributeFlag = 0;
    int32_t indexFormat = 0;
    Vector3 boundsCenter;
    Vector3 boundsSize;
    int32_t isReadable = 0;  ///< Only 1 keeps the mesh readable.
    VertexFormatType vertexFormatType = VertexFormatType::AllHalf;
};

template <class Archive>
void Fields(Archive& archive, MeshRecordHeader& header) {
    archive.Value("vertexCount", header.vertexCount);
    archive.Value("indexCount", header.indexCount);
    archive.Value("attributeFlag", header.attributeFlag);
    archive.Value("indexFormat", header.indexFormat);
    archive.Value("boundsCenter", header.boundsCenter);
    archive.Value("boundsSize", header.boundsSize);
    archive.Value("isReadable", header.isReadable);
    archive.Value("vertexFormatType", header.vertexFormatType);
}

/// Makes meshes from mesh records, whose vertices are stored as the device reads them.
class RGUIMeshs {
public:
    static constexpr int maxMeshInfoBytes = 48;

    /// Logs a record that is refused, and returns none. `meshByteSize` receives the size of what follows the header.
    /// Main thread only.
    static Handle<Mesh> CreateMesh(ByteSpan nativeData, int offset, std::string_view meshAbName,
                                   std::string_view meshAssetName, bool isLog, int& meshByteSize);

    /// None for a set of flags that no record may have.
    static MeshVertexStructType GetVertexStructType(int attributeFlag);
    /// Whether the format can hold the header's attributes.
    static bool CanStore(const MeshRecordHeader& header);
    static VertexLayout GetVertexLayout(const MeshRecordHeader& header);
};

}  // namespace Lightfoot
