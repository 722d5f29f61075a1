/*
 * Bakes the pose of a skinned renderer into a mesh and lends it out under an id. `activeDic` finds
 * the lent record by that id, and a mesh given back waits in `bakeMeshPool` under its vertex count
 * until GetBakeMesh lends it again. From Bake to Forget a record also stands in `waitDestroyList`,
 * which Update walks to destroy what has been idle too long.
 */
#include "client/assets/typed/bake_mesh_pools.h"

#include "base/state_text.h"
#include "client/assets/pools/work_lists.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/shell/timing/srp_time.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"

namespace Lightfoot {
namespace {

constexpr float kIdleSeconds = 60;
constexpr int kSuspiciousMeshCount = 40;

// A pass looks at two meshes, or destroys one.
constexpr int kDestroyBudget = 19;
constexpr int kVisitCost = 10;
constexpr int kDestroyCost = 20;

struct BakeMeshItem : Pooled {
    Handle<Mesh> mesh;
    int vertCount = 0;
    int mem = 0;
    std::optional<float> releaseTime;  ///< While it is idle.
    RLinkedListNode<BakeMeshItem*>* scanNode = nullptr;
};

struct State {
    bool isInitialized = false;
    // Raised before it is used, so the first id is 1 and 0 stays free to mean that there is no
    // mesh.
    int bakeIncId = 0;
    int64_t totalMeshSize = 0;
    std::unordered_map<int, BakeMeshItem*> activeDic;

    /// The idle ones by vertex count, oldest first.
    std::unordered_map<int, std::deque<BakeMeshItem*>> bakeMeshPool;
};

State service;
// Its records are recycled across a restart, as every arena's are; the stop empties the list.
Arena<BakeMeshItem> items;
// Holds the lent meshes as well as the idle ones, so its count is that of all living meshes.
ScanList<BakeMeshItem> waitDestroyList;

bool IsAtRest() {
    return !service.isInitialized && service.bakeIncId == 0 && service.totalMeshSize == 0 &&
           service.activeDic.empty() && service.bakeMeshPool.empty() && !waitDestroyList.GetFirst();
}

const Base::ServiceStates::Entry entry{"BakeMeshPools", service, IsAtRest};

BakeMeshItem* TryGetMeshItemInPool(int vertexCount) {
    std::deque<BakeMeshItem*>& idle = service.bakeMeshPool[vertexCount];
    if (idle.empty()) {
        return nullptr;
    }
    BakeMeshItem* item = idle.front();
    idle.pop_front();
    // Without a release time the mesh counts as lent, which keeps VisitForDestroy from destroying
    // it.
    item->releaseTime.reset();
    return item;
}

/// An afterimage is drawn without textures.
void DropUVsAndTangents(Mesh& mesh) {
    // The values to keep are read out before the layout is replaced, and written back under the
    // new one by the same index.
    std::vector<VertexAttributeDescriptor> kept;
    std::vector<std::vector<Vector4>> values;
    for (const VertexAttributeDescriptor& descriptor : mesh.GetLayout().GetAttributes()) {
        if (descriptor.attribute != VertexAttribute::TexCoord0 && descriptor.attribute != VertexAttribute::Tangent) {
            kept.push_back(descriptor);
            values.push_back(mesh.GetAttribute(descriptor.attribute));
        }
    }
    mesh.SetVertexBufferParams(mesh.GetVertexCount(), VertexLayout(kept));
    for (size_t index = 0; index < kept.size(); ++index) {
        mesh.SetAttribute(kept[index].attribute, kept[index].dimension, values[index]);
    }
}

BakeMeshItem* Bake(SkinnedMeshRenderer& renderer, int vertexCount) {
    BakeMeshItem* item = items.Acquire();
    item->vertCount = vertexCount;
    item->mesh = Object::Create<Mesh>();
    renderer.BakeMesh(*item->mesh);
    DropUVsAndTangents(*item->mesh);
    item->mesh->UploadMeshData(false);

    // Measured after the attributes are dropped. The record keeps the figure so that
    // VisitForDestroy takes off exactly what was added here.
    item->mem = WebGLMemory::CalcAssetMemSize(item->mesh);
    service.totalMeshSize += item->mem;
    WebGLMemory::AddGraphicMem(item->mem);
    waitDestroyList.Add(*item);
    if (waitDestroyList.GetCount() > kSuspiciousMeshCount) {
        Log::Error("[BakeMeshPools] GetBakeMesh，BigBug!!!， 内存可能泄漏!!!!，数量为 {0}, {1}, {2}",
                   waitDestroyList.GetCount(), renderer.GetName(), item->mesh->GetName());
    }
    return item;
}

// Ends the record only. Destroying the mesh and taking back its booked size are up to the caller.
void Forget(BakeMeshItem& item) {
    waitDestroyList.Remove(item);
    items.ResetAndRelease(&item);
}

int VisitForDestroy(BakeMeshItem& item) {
    // A mesh released at second 100 is still kept at 160, where the difference is just 60, and
    // goes on the first visit after that.
    if (!item.releaseTime || SRPTime::GetFrameTime() - *item.releaseTime <= kIdleSeconds) {
        return kVisitCost;
    }
    // The record must leave the idle queue before Forget recycles it, or a later request could be
    // lent a record that is no longer its own.
    std::erase(service.bakeMeshPool[item.vertCount], &item);
    Object::DestroyImmediate(item.mesh);
    service.totalMeshSize -= item.mem;
    WebGLMemory::AddGraphicMem(-item.mem);
    Forget(item);
    return kDestroyCost;
}

}  // namespace

void BakeMeshPools::Initialize() {
    service.isInitialized = true;
}

void BakeMeshPools::Update() {
    waitDestroyList.Walk(kDestroyBudget, VisitForDestroy);
}

void BakeMeshPools::OnGameStop() {
    // Forget takes the first record off the list, so the loop ends when none is left, lent ones
    // included.
    while (BakeMeshItem* item = waitDestroyList.GetFirst()) {
        Forget(*item);
    }
    service = {};
}

int BakeMeshPools::GetBakeMesh(const Handle<SkinnedMeshRenderer>& renderer, Handle<Mesh>& mesh) {
    mesh = nullptr;
    if (!service.isInitialized || !renderer || !renderer->GetSharedMesh()) {
        return 0;
    }
    const int vertexCount = renderer->GetSharedMesh()->GetVertexCount();
    BakeMeshItem* item = TryGetMeshItemInPool(vertexCount);
    if (!item) {
        item = Bake(*renderer, vertexCount);
    }
    // Each loan gets a new id, even for a mesh that was lent before, so an id from an earlier loan
    // cannot give back the present one.
    service.activeDic.emplace(++service.bakeIncId, item);
    mesh = item->mesh;
    return service.bakeIncId;
}

void BakeMeshPools::ReleaseBakeMesh(int bakeId) {
    if (!service.isInitialized) {
        return;
    }
    // Taking the id out makes a second release of it end in the error below instead of queueing
    // the mesh twice.
    const auto active = service.activeDic.extract(bakeId);
    if (active.empty()) {
        Log::Error("[BakeMeshPools] ReleaseBakeMesh BigBug!!, 不存在对应的id, {0}", bakeId);
        return;
    }
    BakeMeshItem* item = active.mapped();
    item->releaseTime = SRPTime::GetFrameTime();
    service.bakeMeshPool[item->vertCount].push_back(item);
}

int BakeMeshPools::GetMeshCount() {
    return waitDestroyList.GetCount();
}

int64_t BakeMeshPools::GetMeshSize() {
    return service.totalMeshSize;
}

}  // namespace Lightfoot
