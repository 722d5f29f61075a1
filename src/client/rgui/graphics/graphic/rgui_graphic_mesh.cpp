/*
 * Recycles the meshes of graphics and lets graphics with equal inputs share one. A key collects
 * the ints and floats that determine a mesh, and a dictionary finds the shared mesh for it. Shared
 * meshes are counted by reference and stay findable after the last release, until Update has seen
 * them rest long enough and moves them to the spare buckets. Private meshes go there as soon as
 * they are released. Buckets are sorted by vertex count, so that a request tends to get a mesh of
 * its own size.
 */
#include "client/rgui/graphics/graphic/rgui_graphic_mesh.h"

#include <algorithm>
#include <array>
#include <bit>
#include <unordered_map>
#include "base/state_text.h"

#include "base/log.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/shell/timing/srp_time.h"
#include "engine/graphics/resources/mesh.h"

namespace Lightfoot {
namespace {

constexpr int kQuadVertices = 4;
constexpr int kMostVerticesWithOwnBucket = 160;
// Between the two limits lies 164: such a mesh keeps its data but goes into the first bucket,
// while one of 160 has its own and one of 168 is cleared.
constexpr int kFewestVerticesCleared = 168;
constexpr int kMostMeshesKeptFilled = 2000;

/// Single quads are asked for so often that their bucket lends only when it is this full.
constexpr size_t kQuadsKeptBack = 1000;

// Limits the work of one Update. Looking at a mesh that stays costs 1, so a call passes at most
// ten of them; releases take the budget from 10 to 4 to -2, so it makes at most two.
constexpr int kWalkBudget = 10;
constexpr int kReleaseCost = 6;

/// By WebGLMemory::MemoryCapacity.
constexpr std::array kReleaseSeconds{60.0f, 45.0f, 30.0f};

using Bucket = std::vector<RGUIGraphicMesh*>;
using Key = const RGUIGraphicMeshIdentifier*;

struct KeyHash {
    size_t operator()(Key key) const { return key->GetHashCode(); }
};

// The dictionary stores pointers, so keys are compared by content to let a freshly built key find
// an older, equal one.
struct KeyEqual {
    // A key that holds a NaN equals no other, and must still be found when its mesh goes.
    bool operator()(Key first, Key second) const { return first == second || first->Equals(*second); }
};

struct State {
    std::unordered_map<Key, RGUIGraphicMesh*, KeyHash, KeyEqual> sharedGraphicMeshDic;

    /// Every shared mesh, oldest first, and where the walk over them goes on.
    std::vector<RGUIGraphicMesh*> waitReleaseList;
    size_t releaseIter = 0;

    /// One for each number of quads. The first takes all other meshes.
    std::array<Bucket, kMostVerticesWithOwnBucket / kQuadVertices + 1> vertMeshPools;

    /// The buckets that lend to a request for any vertex count.
    std::vector<Bucket*> waitCanGetVertMeshPools;
    // The shortest time holds until Initialize picks one by memory class.
    float releaseTime = kReleaseSeconds.back();
    int totalIdentifierCount = 0;
    int totalPoolGraphicMeshCount = 0;
    int totalUsingGraphicMeshCount = 0;
    int totalSharedGraphicMeshCount = 0;
    int totalUseSharedSuccCount = 0;
};

State state;
/// Outside the state: a stop leaves the switch as it was, so that a game that turned sharing off keeps it off.
bool isSharingOn = true;
// Their records are recycled across a restart, as every arena's are.
Arena<RGUIGraphicMeshIdentifier> meshIdentifierPool;
Arena<RGUIGraphicMesh> meshRecords;

// Compares every field of State with its starting value, so a field added there needs a line here
// too.
bool IsAtRest() {
    const bool areBucketsEmpty =
        std::ranges::all_of(state.vertMeshPools, [](const Bucket& bucket) { return bucket.empty(); });
    return state.sharedGraphicMeshDic.empty() && state.waitReleaseList.empty() && state.releaseIter == 0 &&
           areBucketsEmpty && state.waitCanGetVertMeshPools.empty() && state.releaseTime == kReleaseSeconds.back() &&
           state.totalIdentifierCount == 0 && state.totalPoolGraphicMeshCount == 0 &&
           state.totalUsingGraphicMeshCount == 0 && state.totalSharedGraphicMeshCount == 0 &&
           state.totalUseSharedSuccCount == 0;
}

const Base::ServiceStates::Entry entry{"RGUIGraphicMeshPool", state, IsAtRest};

Bucket& BucketFor(int vertCount) {
    // Only whole numbers of quads from 4 to 160 vertices have a bucket: 8 goes to index 2 and 160
    // to index 40, while 0, 6 and 164 go to index 0.
    const bool hasOwn = vertCount > 0 && vertCount <= kMostVerticesWithOwnBucket && vertCount % kQuadVertices == 0;
    return state.vertMeshPools[hasOwn ? vertCount / kQuadVertices : 0];
}

void DropIdentifier(RGUIGraphicMesh& graphicMesh) {
    if (RGUIGraphicMeshIdentifier* identifier = std::exchange(graphicMesh.identifier, nullptr)) {
        RGUIGraphicMeshPool::ReleaseMeshIdentifier(*identifier);
    }
}

void PutInBucket(RGUIGraphicMesh& graphicMesh) {
    const int vertCount = graphicMesh.mesh->GetVertexCount();
    // Large meshes, and all meshes once the pool holds 2000, are emptied so that spares do not tie
    // up vertex data.
    const bool keepsData =
        vertCount < kFewestVerticesCleared && state.totalPoolGraphicMeshCount < kMostMeshesKeptFilled;
    if (!keepsData) {
        graphicMesh.mesh->Clear();
    }
    DropIdentifier(graphicMesh);
    graphicMesh.refCount = 0;
    graphicMesh.lastReleaseTime = 0.0f;
    graphicMesh.InvalidateRefs();
    ++state.totalPoolGraphicMeshCount;
    --state.totalUsingGraphicMeshCount;

    Bucket& bucket = BucketFor(keepsData ? vertCount : 0);
    bucket.push_back(&graphicMesh);
    std::vector<Bucket*>& lenders = state.waitCanGetVertMeshPools;
    // A bucket joins the lenders with its first mesh, but the bucket of single quads only with its
    // 1001st. Until then its meshes are kept for requests of 4 vertices.
    const bool lends = vertCount != kQuadVertices || bucket.size() > kQuadsKeptBack;
    if (lends && std::ranges::find(lenders, &bucket) == lenders.end()) {
        lenders.push_back(&bucket);
    }
}

bool HasRested(const RGUIGraphicMesh& shared) {
    // A time of 0 marks a mesh that was not released since it was last handed out. With a release
    // time of 45, one whose last user left at 100 may go from 145 on.
    return shared.refCount < 1 && shared.lastReleaseTime != 0.0f &&
           SRPTime::GetFrameTime() - shared.lastReleaseTime >= state.releaseTime;
}

void DestroyMeshes(const std::vector<RGUIGraphicMesh*>& graphicMeshes) {
    for (RGUIGraphicMesh* graphicMesh : graphicMeshes) {
        DropIdentifier(*graphicMesh);
        Object::DestroyImmediate(graphicMesh->mesh);
        meshRecords.RebuildAndRelease(graphicMesh);
    }
}

uint32_t HashOf(float value) {
    constexpr uint32_t kNaNHash = 0x7F800000;
    if (std::isnan(value)) {
        return kNaNHash;
    }
    // Zero and negative zero compare equal but differ in their bits, so both must hash to the same
    // value.
    return value == 0.0f ? 0 : std::bit_cast<uint32_t>(value);
}

}  // namespace

// These public views are bound to the state's fields. They survive a stop because the state is
// then assigned to in place, not replaced by another object.
const bool& RGUIGraphicMeshPool::isUseSharedMesh = isSharingOn;
const int& RGUIGraphicMeshPool::totalIdentifierCount = state.totalIdentifierCount;
const int& RGUIGraphicMeshPool::totalPoolGraphicMeshCount = state.totalPoolGraphicMeshCount;
const int& RGUIGraphicMeshPool::totalUsingGraphicMeshCount = state.totalUsingGraphicMeshCount;
const int& RGUIGraphicMeshPool::totalSharedGraphicMeshCount = state.totalSharedGraphicMeshCount;
const int& RGUIGraphicMeshPool::totalUseSharedSuccCount = state.totalUseSharedSuccCount;

void RGUIGraphicMeshIdentifier::Clear() {
    ints.clear();
    floats.clear();
}

void RGUIGraphicMeshIdentifier::AddVec2(Vector2 value) {
    floats.insert(floats.end(), {value.x, value.y});
}

void RGUIGraphicMeshIdentifier::AddRect(const Rect& value) {
    floats.insert(floats.end(), {value.x, value.y, value.width, value.height});
}

void RGUIGraphicMeshIdentifier::AddColor(const Color& value) {
    floats.insert(floats.end(), {value.r, value.g, value.b, value.a});
}

// Mixes the ints first and then the floats, with unsigned arithmetic that may wrap. A single int 1
// gives 17 * 23 + 1 = 392, and a float 0 after it gives 392 * 23 = 9016.
uint32_t RGUIGraphicMeshIdentifier::GetHashCode() const {
    constexpr uint32_t kSeed = 17;
    constexpr uint32_t kFactor = 23;
    uint32_t hash = kSeed;
    for (const int value : ints) {
        hash = hash * kFactor + static_cast<uint32_t>(value);
    }
    for (const float value : floats) {
        hash = hash * kFactor + HashOf(value);
    }
    return hash;
}

bool RGUIGraphicMeshIdentifier::Equals(const RGUIGraphicMeshIdentifier& other) const {
    // Ints must match exactly and floats approximately; lists of different lengths are unequal.
    return ints == other.ints && std::ranges::equal(floats, other.floats, Approximately);
}

bool RGUIGraphicMesh::IsEmpty() const {
    return !mesh || mesh->GetVertexCount() < 1;
}

void RGUIGraphicMeshPool::Initialize() {
    // Class 0 gives 60 seconds, 1 gives 45 and 2 gives 30. Any other value, including a negative
    // one that turns huge in the cast, leaves the time as it is.
    if (const auto memoryClass = static_cast<size_t>(WebGLMemory::memoryCapacity);
        memoryClass < kReleaseSeconds.size()) {
        state.releaseTime = kReleaseSeconds[memoryClass];
    }
}

void RGUIGraphicMeshPool::Update() {
    std::vector<RGUIGraphicMesh*>& meshes = state.waitReleaseList;
    // Each call goes on where the last one stopped, and starts over once the end was reached.
    if (state.releaseIter >= meshes.size()) {
        state.releaseIter = 0;
    }
    int budget = kWalkBudget;
    while (budget > 0 && state.releaseIter < meshes.size()) {
        RGUIGraphicMesh& shared = *meshes[state.releaseIter];
        if (HasRested(shared)) {
            // Erasing moves the next mesh into this position, so the index does not advance.
            meshes.erase(meshes.begin() + static_cast<ptrdiff_t>(state.releaseIter));
            // Must come before PutInBucket, which clears the key: the dictionary needs the key's
            // contents to find the entry.
            state.sharedGraphicMeshDic.erase(shared.identifier);
            PutInBucket(shared);
            --state.totalSharedGraphicMeshCount;
            budget -= kReleaseCost;
        } else {
            ++state.releaseIter;
            --budget;
        }
    }
}

void RGUIGraphicMeshPool::OnGameStop() {
    // Shared meshes, used or not, are all in this list, and spares are all in the buckets. Both
    // have to be destroyed before the reset below forgets them.
    DestroyMeshes(state.waitReleaseList);
    for (const Bucket& bucket : state.vertMeshPools) {
        DestroyMeshes(bucket);
    }
    // Also puts the release time back to 30 seconds, so Initialize has to run again for another.
    state = {};
}

void RGUIGraphicMeshPool::OnDebugUseSharedSucc() {
    ++state.totalUseSharedSuccCount;
}

void RGUIGraphicMeshPool::SetUseSharedMesh(bool isUse) {
    isSharingOn = isUse;
}

// The caller owns the key until it passes it to CreateSharedMesh or releases it.
RGUIGraphicMeshIdentifier& RGUIGraphicMeshPool::AllocateMeshIdentifier() {
    ++state.totalIdentifierCount;
    return *meshIdentifierPool.Acquire();
}

void RGUIGraphicMeshPool::ReleaseMeshIdentifier(RGUIGraphicMeshIdentifier& identifier) {
    --state.totalIdentifierCount;
    identifier.Clear();
    meshIdentifierPool.Release(&identifier);
}

RGUIGraphicMesh& RGUIGraphicMeshPool::CreateGraphicMesh(int vertCount) {
    ++state.totalUsingGraphicMeshCount;
    std::vector<Bucket*>& lenders = state.waitCanGetVertMeshPools;
    Bucket& own = BucketFor(vertCount);
    // A request whose own bucket is empty borrows from the first lender, whatever the size of its
    // meshes. Lenders are never empty, because a bucket leaves the list with its last mesh.
    Bucket& bucket = own.empty() && !lenders.empty() ? *lenders.front() : own;
    if (bucket.empty()) {
        RGUIGraphicMesh& created = *meshRecords.Acquire();
        created.mesh = Object::Create<Mesh>();
        return created;
    }
    --state.totalPoolGraphicMeshCount;
    RGUIGraphicMesh& spare = *bucket.back();
    bucket.pop_back();
    if (bucket.empty()) {
        std::erase(lenders, &bucket);
    }
    // A spare may still hold its last user's vertices, so the caller has to write its data anew.
    return spare;
}

RGUIGraphicMesh* RGUIGraphicMeshPool::TryGetSharedMesh(const RGUIGraphicMeshIdentifier& identifier) {
    const auto found = state.sharedGraphicMeshDic.find(&identifier);
    if (found == state.sharedGraphicMeshDic.end()) {
        return nullptr;
    }
    RGUIGraphicMesh* shared = found->second;
    ++shared->refCount;
    // Takes the mesh out of its rest, so that a later release starts the wait afresh.
    shared->lastReleaseTime = 0.0f;
    return shared;
}

RGUIGraphicMesh& RGUIGraphicMeshPool::CreateSharedMesh(RGUIGraphicMeshIdentifier& identifier, int vertCount) {
    Require(!state.sharedGraphicMeshDic.contains(&identifier), "A mesh is already shared under that key");
    RGUIGraphicMesh& shared = CreateGraphicMesh(vertCount);
    // The mesh takes over the key, and the dictionary points to the same object, so its contents
    // must not change while the mesh is shared.
    shared.identifier = &identifier;
    shared.refCount = 1;
    state.sharedGraphicMeshDic.emplace(&identifier, &shared);
    state.waitReleaseList.push_back(&shared);
    ++state.totalSharedGraphicMeshCount;
    return shared;
}

void RGUIGraphicMeshPool::ReleaseMesh(RGUIGraphicMesh* graphicMesh) {
    if (!graphicMesh) {
        return;
    }
    if (!graphicMesh->IsSharedMesh()) {
        PutInBucket(*graphicMesh);
        return;
    }
    // A shared mesh stays in the dictionary here, even without users, so that an equal graphic can
    // pick it up again. Each release restarts the clock, but the wait counts only once no
    // references are left.
    graphicMesh->lastReleaseTime = SRPTime::GetFrameTime();
    if (--graphicMesh->refCount < 0) {
        Log::Error("[RGUIGraphicMeshPool] ReleaseMesh BigBug!!!, 引用计数小于0, {0}", graphicMesh->refCount);
    }
}

}  // namespace Lightfoot
