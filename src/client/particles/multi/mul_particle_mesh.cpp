/*
 * Turns a base mesh into plain shared data, and that data into one large mesh with a copy of the
 * base for each particle slot. A mesh must pass CheckParticleMeshVaild before GetMeshData is
 * called with it; the result then goes to a MulParticleRenderMesh, which sizes its buffers and
 * writes the first contents. The map holds weak pointers, so its holders decide how long the data
 * lives, and the data's destructor removes the entry and gives back the pooled mesh.
 */
#include "client/particles/multi/mul_particle_mesh.h"

#include <unordered_map>

#include "base/format.h"
#include "base/log.h"
#include "base/state_text.h"
#include "client/assets/typed/mesh_pools.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/system_infos.h"

namespace Lightfoot {
namespace {

enum VertexAttributeFlag { kNormal = 1, kColor = 2, kTangent = 4, kUV0 = 8, kUV1 = 16 };

// Each set contains kUV0, so a mesh without texture coordinates is refused. Normal with UV0 is 1 |
// 8 = 9, for instance.
constexpr int kSupportedFlags[] = {
    kNormal | kUV0,
    kNormal | kTangent | kUV0,
    kNormal | kTangent | kUV0 | kUV1,
    kNormal | kTangent | kColor | kUV0,
    kNormal | kColor | kUV0,
    kColor | kUV0,
    kUV0,
};

constexpr VertexAttributeDescriptor kPosition{VertexAttribute::Position, VertexAttributeFormat::Float32, 3};

/// In the order in which they follow the position.
constexpr std::pair<VertexAttributeFlag, VertexAttributeDescriptor> kOptionalAttributes[] = {
    {kNormal, {VertexAttribute::Normal, VertexAttributeFormat::Float32, 3}},
    {kTangent, {VertexAttribute::Tangent, VertexAttributeFormat::Float32, 4}},
    {kColor, {VertexAttribute::Color, VertexAttributeFormat::Float32, 4}},
    {kUV0, {VertexAttribute::TexCoord0, VertexAttributeFormat::Float32, 2}},
    {kUV1, {VertexAttribute::TexCoord1, VertexAttributeFormat::Float32, 2}},
};

int CalcAttributeFlag(const Mesh& mesh) {
    int flags = 0;
    for (const auto& [flag, descriptor] : kOptionalAttributes) {
        flags |= mesh.GetLayout().Find(descriptor.attribute) ? flag : 0;
    }
    return flags;
}

// Follows the order of the table, not of the bits, so the same flags give the same layout for
// checking a base mesh and for building the render mesh.
VertexLayout MakeLayout(int flags) {
    std::vector attributes{kPosition};
    for (const auto& [flag, descriptor] : kOptionalAttributes) {
        if (flags & flag) {
            attributes.push_back(descriptor);
        }
    }
    return VertexLayout(attributes);
}

/// Empty when nothing is wrong.
std::string DescribeFault(const Mesh& mesh) {
    const int flags = CalcAttributeFlag(mesh);
    if (std::ranges::find(kSupportedFlags, flags) == std::end(kSupportedFlags)) {
        WebGLLogs::LogError(
            WebGLLogType::Error_One,
            Log::Line("[MulParticleMeshData] GetVertexStructType BigBug!!!!  未指定对应的结构体 {0},", flags));
        return Format("不支持该顶点格式 {0}, {1}", mesh.GetName(), "None");
    }
    if (mesh.GetIndexFormat() != IndexFormat::UInt16) {
        return Format("仅支持UInt16: {0}", mesh.GetName());
    }
    if (!mesh.IsReadable()) {
        return Format("未开启readable {0}", mesh.GetName());
    }
    // The flags tell only which attributes exist. Comparing whole layouts also catches a wrong
    // format or order, such as colours stored as bytes where four floats are expected.
    return mesh.GetLayout() == MakeLayout(flags) ? "" : Format("BigBug!!! 顶点布局不对 {0}", mesh.GetName());
}

/// Shared data, and the reference that it may hold in the mesh pool.
struct PooledMeshData : MulParticleMeshData {
    ~PooledMeshData();

    Handle<Mesh> baseMesh;
    std::string abName;
    std::string assetName;
    bool holdsPooledMesh = false;
};

/// Never destroyed, because an emitter may outlive the statics.
auto& dic = *new std::unordered_map<Handle<Mesh>, std::weak_ptr<PooledMeshData>>();
const Base::ServiceStates::Entry entry{"MulParticleMeshDataPool", dic, [] { return dic.empty(); }};

// By the time this runs, weak pointers to the object have expired. A live entry under the same
// mesh thus belongs to newer data and has to stay in the map.
PooledMeshData::~PooledMeshData() {
    // After a restart the mesh may have new data.
    if (const auto entry = dic.find(baseMesh); entry != dic.end() && entry->second.expired()) {
        dic.erase(entry);
    }
    if (holdsPooledMesh) {
        MeshPools::ReleaseMesh(abName, assetName);
    }
}

// A mismatch is only logged. The flag depends on whether the pool returned a mesh at all, so even
// a different one is released later under the same names.
void HoldPooledMesh(PooledMeshData& data) {
    const Handle<Mesh> pooled = MeshPools::TryGetMesh(data.abName, data.assetName);
    data.holdsPooledMesh = static_cast<bool>(pooled);
    if (pooled != data.baseMesh) {
        WebGLLogs::LogError(
            WebGLLogType::Error_One,
            Log::Line("[MulParticleMeshDataPool] BigBug!!! mesh不一致, {0}, {1}", data.abName, data.assetName));
    }
}

}  // namespace

bool MulParticleMeshData::CheckParticleMeshVaild(const Handle<Mesh>& mesh) {
    if (!mesh) {
        return false;
    }
    const std::string fault = DescribeFault(*mesh);
    if (!fault.empty()) {
        WebGLLogs::LogError(WebGLLogType::Error_One,
                            Log::Line("[MulParticleMeshData] CheckParticleMeshVaild失败，{0}", fault));
    }
    return fault.empty();
}

std::shared_ptr<const MulParticleMeshData> MulParticleMeshDataPool::GetMeshData(const Handle<Mesh>& mesh,
                                                                                const std::string& abName,
                                                                                const std::string& assetName) {
    // The first caller's names stay with the data; later callers with the same mesh share it
    // whatever names they pass. A new or expired entry locks to null and is filled below.
    if (const std::shared_ptr<PooledMeshData> shared = dic[mesh].lock()) {
        return shared;
    }
    const auto data = std::make_shared<PooledMeshData>();
    data->Follow(mesh);
    data->name = mesh->GetName();
    data->hasNormal = CalcAttributeFlag(*mesh) & kNormal;
    data->baseMesh = mesh;
    data->abName = abName;
    data->assetName = assetName;
    if (SystemInfos::GetIsAssetBundle() && !assetName.empty()) {
        HoldPooledMesh(*data);
    }
    dic[mesh] = data;
    return data;
}

// Data that outlives the stop must not release its mesh to the pool any more, so the flag is
// cleared. With the map emptied, the next GetMeshData for the same mesh builds new data.
void MulParticleMeshDataPool::OnGameStop() {
    for (const auto& [mesh, entry] : std::exchange(dic, {})) {
        if (const std::shared_ptr<PooledMeshData> data = entry.lock()) {
            data->holdsPooledMesh = false;
        }
    }
}

MulParticleRenderMesh::MulParticleRenderMesh(std::shared_ptr<const MulParticleMeshData> data, const Bounds& bounds,
                                             double wantedCapacity)
    : meshData(std::move(data)), bakeMesh(Object::Create<Mesh>()) {
    // Each index has to fit in 16 bits: with 4 vertices there can be 65535 / 4 = 16383 slots, and
    // the last vertex is number 65531. The max avoids a division by zero for an empty mesh.
    const int mostSlots = UINT16_MAX / std::max(GetVertexCount(), 1);
    // The limit is applied while the number is still a double, so a huge wish cannot overflow the
    // int. Zero, negative and NaN give no slots.
    maxParticleCount = wantedCapacity > 0 ? ToInt(std::min<double>(wantedCapacity, mostSlots)) : 0;
    BuildVertices();
    BuildIndices();
    bakeMesh->SetBounds(bounds);
    if (const int total = bakeMesh->GetVertexCount(); total >= kWarningVertexCount) {
        WebGLLogs::LogError(
            WebGLLogType::Error_One,
            Log::Line(
                "[MulParticleData] 顶点总数超过3000，建议不要使用多粒子系统制作：{0}, 粒子:{1}, 顶点:{2}, 总数:{3}",
                meshData->name, maxParticleCount, GetVertexCount(), total));
    }
}

MulParticleRenderMesh::~MulParticleRenderMesh() {
    if (bakeMesh) {
        Object::DestroyImmediate(bakeMesh);
    }
}

void MulParticleRenderMesh::BuildVertices() {
    constexpr int kFloatSize = sizeof(float);
    // There is a colour even if the base mesh has none, since each particle's tint is written
    // there. With a normal, a vertex takes 3 + 3 + 4 + 2 = 12 floats, with the colour at 6 and the
    // UV at 10; without one it takes 9, with them at 3 and 7.
    const VertexLayout layout = MakeLayout((meshData->hasNormal ? kNormal : 0) | kColor | kUV0);
    const int normalOffset = layout.GetOffset(VertexAttribute::Normal) / kFloatSize;
    colorOffset = layout.GetOffset(VertexAttribute::Color) / kFloatSize;
    uvOffset = layout.GetOffset(VertexAttribute::TexCoord0) / kFloatSize;
    dataStride = layout.GetStride(0) / kFloatSize;
    slotFloats = GetVertexCount() * dataStride;
    baseVertices = meshData->vertices;
    bakeMesh->SetVertexBufferParams(maxParticleCount * GetVertexCount(), layout);
    // Has to come between sizing the buffer and the loop, because ForEachVertex does nothing while
    // vertexData is null.
    UpdateMeshData();
    for (int slot = 0; slot < maxParticleCount; ++slot) {
        ForEachVertex(slot, [&](const MeshCopy::Vertex& base, float* vertex) {
            if (meshData->hasNormal) {
                Store(vertex + normalOffset, base.normal);
            }
            Store(vertex + uvOffset, base.uv);
        });
    }
}

void MulParticleRenderMesh::BuildIndices() {
    std::vector<uint16_t> indices;
    for (int slot = 0; slot < maxParticleCount; ++slot) {
        for (const int index : meshData->triangles) {
            // With 4 vertices, index 3 of slot 2 becomes 2 * 4 + 3 = 11. The cast loses nothing,
            // because the constructor limited the slots.
            indices.push_back(static_cast<uint16_t>(slot * GetVertexCount() + index));
        }
    }
    bakeMesh->SetIndexBuffer(indices);
}

// Starts from the base coordinates, so repeated calls do not add up. With tiles (4, 2) the corner
// (1, 1) becomes (0.25, 0.5) plus the offset.
void MulParticleRenderMesh::CalcVertUV(int slot, Vector2 tiles, Vector2 offset) {
    ForEachVertex(
        slot, [&](const MeshCopy::Vertex& base, float* vertex) { Store(vertex + uvOffset, base.uv / tiles + offset); });
}

// Only positions change, so the next CalcVertPosColor on the slot brings it back.
void MulParticleRenderMesh::SetSubParticleHide(int slot) {
    ForEachVertex(slot, [](const MeshCopy::Vertex&, float* vertex) { Store(vertex, Vector3::kZero); });
}

void MulParticleRenderMesh::UpdateMeshData() {
    vertexData = bakeMesh ? reinterpret_cast<float*>(bakeMesh->EditVertexBufferData().data()) : nullptr;
}

}  // namespace Lightfoot
