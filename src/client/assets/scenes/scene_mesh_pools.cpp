/*
 * Keeps a record of each scene mesh under its bundle and asset name, and books its size with
 * WebGLMemory. OnLoadMesh opens the record as in use, ReleaseMesh stores the handle and puts the
 * record at the back of `waitDestroyList`, and GetMesh takes it out again. Update destroys from
 * the front of that list while memory is tight.
 */
#include "client/assets/scenes/scene_mesh_pools.h"

#include "base/ordered_map.h"
#include "base/state_text.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {
namespace {

constexpr auto kMemoryTag = WebGLMemory::MemoryTag::SceneMesh;
constexpr float kRestSeconds = 5.0f;
constexpr int kBudgetPerPass = 20;
// The loop in Update runs at costs 0, 6, 12 and 18, so a pass destroys four meshes at most.
constexpr int kDestroyCost = 6;

/// In use unless it stands in `waitDestroyList`.
struct MeshItem {
    std::string abName;
    std::string assetName;
    /// Known from its first release on.
    Handle<Mesh> mesh;
    // The size booked last, which SetMemSize needs to book only the change.
    int memSize = 0;
    float lastReleaseTime = 0;
};

struct State {
    bool isInitialized = false;
    OrderedMap<std::string, OrderedMap<std::string, MeshItem>> meshAbDic;
    // Points into `meshAbDic`, so a record has to leave this list before it leaves the map.
    OrderedSet<MeshItem*> waitDestroyList;
};

State state;

bool IsAtRest() {
    return !state.isInitialized && state.meshAbDic.empty() && state.waitDestroyList.empty();
}

const Base::ServiceStates::Entry entry{"SceneMeshPools", state, IsAtRest};

MeshItem* TryGetMeshItem(std::string_view abName, std::string_view assetName) {
    auto* items = state.meshAbDic.Find(abName);
    return items ? items->Find(assetName) : nullptr;
}

// Going from 100 to 40 adds -60 to the graphics memory, while the tag loses 100 and gains 40. A
// size of 0 takes the whole booking back.
void SetMemSize(MeshItem& item, int memSize) {
    WebGLMemory::AddGraphicMem(memSize - item.memSize);
    WebGLMemory::DecMemoryTagSize(kMemoryTag, item.memSize);
    WebGLMemory::IncMemoryTagSize(kMemoryTag, memSize);
    item.memSize = memSize;
}

void DestroyMesh(MeshItem& item) {
    SetMemSize(item, 0);
    state.waitDestroyList.Remove(&item);
    // A copy, since the names and the handle are still needed once the record is gone from the
    // map.
    const MeshItem removed = item;
    auto& items = state.meshAbDic.At(removed.abName);
    items.Remove(removed.assetName);
    if (items.empty()) {
        state.meshAbDic.Remove(removed.abName);
    }
    Object::DestroyImmediate(removed.mesh);
}

bool IsMemoryTight() {
    return WebGLMemory::IsMemoryTagWarming(kMemoryTag) || WebGLMemory::memoryState == WebGLMemory::MemoryState::Crash;
}

}  // namespace

void SceneMeshPools::Initialize() {
    OnGameStop();
    state.isInitialized = true;
}

void SceneMeshPools::Update() {
    if (!state.isInitialized || !IsMemoryTight()) {
        return;
    }
    for (int cost = 0; cost < kBudgetPerPass && !state.waitDestroyList.empty(); cost += kDestroyCost) {
        // The list is in the order of release, so all behind a young mesh are younger still.
        MeshItem& oldest = **state.waitDestroyList.begin();
        if (SRPTime::GetFrameTime() - oldest.lastReleaseTime < kRestSeconds) {
            return;
        }
        DestroyMesh(oldest);
    }
}

void SceneMeshPools::OnGameStop() {
    state = {};
}

void SceneMeshPools::OnLoadMesh(std::string_view abName, std::string_view assetName, const Handle<Mesh>& mesh) {
    if (!mesh) {
        return;
    }
    MeshItem& item = state.meshAbDic[abName][assetName];
    item.abName = abName;
    item.assetName = assetName;
    state.waitDestroyList.Remove(&item);
    SetMemSize(item, WebGLMemory::CalcAssetMemSize(mesh));
}

Handle<Mesh> SceneMeshPools::GetMesh(std::string_view abName, std::string_view assetName) {
    MeshItem* item = TryGetMeshItem(abName, assetName);
    if (!item) {
        return {};
    }
    // A record outside the list is in use already. Its handle goes out even so, and is empty if
    // the mesh was never released.
    if (!state.waitDestroyList.Remove(item)) {
        WebGLLogs::LogError(
            WebGLLogType::Error_One,
            Log::Line("[SceneMeshPols] GetMesh BigBug!!当前mesh已被使用 :{0}, {1}, Active", abName, assetName));
    }
    return item->mesh;
}

void SceneMeshPools::ReleaseMesh(std::string_view abName, std::string_view assetName, const Handle<Mesh>& mesh) {
    MeshItem* item = TryGetMeshItem(abName, assetName);
    if (!item) {
        return;
    }
    // A second release is logged and then handled like a first. The record moves to the back with
    // a new time, which keeps the order of release that Update relies on.
    if (state.waitDestroyList.Remove(item)) {
        WebGLLogs::LogError(
            WebGLLogType::Error_One,
            Log::Line("[SceneMeshPols] ReleaseMesh BigBug!!当前mesh没有被使用 :{0}, {1}, Active", abName, assetName));
    }
    item->mesh = mesh;
    item->lastReleaseTime = SRPTime::GetFrameTime();
    state.waitDestroyList.Add(item);
}

}  // namespace Lightfoot
