/*
 * Measures memory once a second and derives from it a state, a kill fraction and an unload flag
 * that other services read. Update adds the engine's reserved bytes to the graphics estimates
 * reported through AddGraphicMem, then runs the three steps in order, as the later ones depend on
 * the state set by the first. Separate counters per tag are compared with their own limits on
 * demand, independent of the poll.
 */
#include "client/loading/memory/webgl_memory.h"

#include <array>

#include "base/log.h"
#include "base/numbers.h"
#include "base/state_text.h"
#include "client/shell/timing/srp_time.h"
#include "engine/assets/memory_counters.h"
#include "engine/assets/resources.h"

namespace Lightfoot {
namespace {

using MemoryState = WebGLMemory::MemoryState;
using MemoryTag = WebGLMemory::MemoryTag;

constexpr int kStateCount = ToUnderlying(MemoryState::Crash) + 1;
constexpr int kTagCount = ToUnderlying(MemoryTag::MaxCount);
constexpr int64_t kMegabyte = 1 << 20;

/// In megabytes, by state and by tag.
struct Limits {
    std::array<int, kStateCount> memThresholds{};
    std::array<int, kTagCount> memoryTagWarmingSizeMbs{};
};

/// By capacity.
constexpr std::array<Limits, 3> kLimits = {{
    {{0, 600, 800, 1200}, {999, 60, 80, 60, 40, 60, 100, 0}},
    {{0, 350, 450, 600}, {999, 30, 40, 30, 30, 50, 60, 0}},
    {{0, 240, 310, 370}, {999, 15, 20, 10, 10, 10, 25, 0}},
}};

/// Over the first megabytes of a state, the kill fraction rises from the state's entry to the next.
constexpr std::array<float, kStateCount + 1> kKillLessHpPercents = {0, 0, 0.3f, 0.8f, 0.95f};
constexpr float kKillRampMb = 30;

constexpr float kPollSeconds = 1;
constexpr float kUnloadLingerSeconds = 5;
constexpr float kFirstCrashUnloadSeconds = 5;
constexpr float kNextCrashUnloadSeconds = 15;

// Live copy of one row of the table, which the setters may change. Initialize overwrites it, so
// values set earlier are lost.
Limits limits;
std::array<int64_t, kTagCount> memoryTagSizeBytes{};

void AddToTag(MemoryTag tag, int64_t size) {
    if (tag != MemoryTag::Defualt) {
        memoryTagSizeBytes.at(ToUnderlying(tag)) += size;
    }
}

}  // namespace

WebGLMemory::State WebGLMemory::state;
const ServiceStates::Entry WebGLMemory::stateEntry("WebGLMemory", state);

// Searches from the highest state down and takes the first whose threshold is reached, so the
// thresholds must ascend. With low capacity, 325 MB lies 15 MB into Dangerous (310): half the
// ramp, so the fraction is halfway between 0.3 and 0.8, which is 0.55.
void WebGLMemory::UpdateState() {
    int level = kStateCount - 1;
    while (level > 0 && curMemMb < limits.memThresholds[level]) {
        --level;
    }
    const float excessMb = static_cast<float>(int64_t{curMemMb} - limits.memThresholds[level]);
    state.memoryState = MemoryState{level};
    state.curKillLessHpPercent =
        Lerp(kKillLessHpPercents[level], kKillLessHpPercents[level + 1], excessMb / kKillRampMb);
}

// Each poll above Safe pushes the end time forward, so unloading goes on for a while after memory
// has recovered. If the last such poll was at 100 s, the flag drops at the first poll from 105 s
// on.
void WebGLMemory::UpdateUnloadFlag(float now) {
    if (state.memoryState > MemoryState::Safe) {
        state.unloadEndTime = now + kUnloadLingerSeconds;
    }
    state.isNeedUnloadAsset = now < state.unloadEndTime;
}

// Full unloads are spaced out while the crash state lasts: entered at 100 s, the first comes at
// about 105 s and the next at about 120 s. Leaving the state clears the timer, so a new entry
// waits five seconds again.
void WebGLMemory::UpdateCrash(float now) {
    if (state.memoryState < MemoryState::Crash) {
        state.nextUnloadAllUnUseTime = 0;
    } else if (state.nextUnloadAllUnUseTime == 0) {
        state.nextUnloadAllUnUseTime = now + kFirstCrashUnloadSeconds;
    } else if (now >= state.nextUnloadAllUnUseTime) {
        state.nextUnloadAllUnUseTime = now + kNextCrashUnloadSeconds;
        Resources::UnloadUnusedAssets();
        ++state.unloadAllUnUseTimes;
        Log::Error("[WebGLMemory] UpdateCrash，达到崩溃值 {0}/{1}，Resources::UnloadUnusedAssets：{2}次", curMemMb,
                   limits.memThresholds.back(), state.unloadAllUnUseTimes);
    }
}

void WebGLMemory::Initialize() {
    state.isInitialized = true;
    limits = kLimits.at(ToUnderlying(memoryCapacity));
    memoryTagSizeBytes = {};
}

void WebGLMemory::Update() {
    if (!state.isInitialized || SRPTime::GetFrameTime() < state.nextCheckMemTime) {
        return;
    }
    const float now = SRPTime::GetFrameTime();
    state.nextCheckMemTime = now + kPollSeconds;
    reserveMem = MemoryCounters::GetTotalReserved();
    heapMem = MemoryCounters::GetScriptHeapSize();
    // The script heap is published but not added here. The division drops the fraction of a
    // megabyte.
    curMemMb = static_cast<int>((reserveMem + graphicMem) / kMegabyte);
    UpdateState();
    UpdateUnloadFlag(now);
    UpdateCrash(now);
}

void WebGLMemory::OnGameStop() {
    state = {};
}

// A negative value takes an earlier estimate away. The poll picks up the sum, so the state doesn't
// change at once.
void WebGLMemory::AddGraphicMem(int64_t bytes) {
    state.graphicMem += bytes;
}

void WebGLMemory::SetMemoryThreshold(int mem0, int mem1, int mem2, int mem3) {
    limits.memThresholds = {mem0, mem1, mem2, mem3};
}

void WebGLMemory::SetMemoryTagWarmingSizeMbs(int sceneTextureMem, int sceneMeshMem, int actorTextureMem,
                                             int actorMeshMem, int uiRawimageMem, int uiIconAtlasMem) {
    const std::array sizes = {sceneTextureMem, sceneMeshMem,  actorTextureMem,
                              actorMeshMem,    uiRawimageMem, uiIconAtlasMem};
    // The order of the sizes must match the enumerators from SceneTexture to UIIconSpriteAtlas, as
    // they are copied by position. The remaining tags keep their limits.
    std::ranges::copy(sizes, limits.memoryTagWarmingSizeMbs.begin() + ToUnderlying(MemoryTag::SceneTexture));
}

bool WebGLMemory::IsNeedUnloadAsset(AssetUnloadPolicy policy) {
    if (!state.isNeedUnloadAsset) {
        return false;
    }
    switch (policy) {
        case AssetUnloadPolicy::Normal:
            return true;
        case AssetUnloadPolicy::UnloadInMemWarm:
            // Stricter than the flag alone: once the state is back at Safe, this policy stops
            // unloading at once, while Normal continues until the flag drops.
            return memoryState >= MemoryState::Warm;
        case AssetUnloadPolicy::UnloadInMemDangerous:
            return memoryState >= MemoryState::Dangerous;
        default:
            return false;
    }
}

void WebGLMemory::IncMemoryTagSize(MemoryTag tag, int size) {
    AddToTag(tag, size);
}

void WebGLMemory::DecMemoryTagSize(MemoryTag tag, int size) {
    // Widened before the negation, because the smallest int has no positive counterpart.
    AddToTag(tag, -int64_t{size});
}

int64_t WebGLMemory::GetMemoryTagSize(MemoryTag tag) {
    return memoryTagSizeBytes.at(ToUnderlying(tag));
}

// A limit of 15 is reached at exactly 15 * 1048576 = 15728640 bytes.
bool WebGLMemory::IsMemoryTagWarming(MemoryTag tag) {
    return tag != MemoryTag::Defualt &&
           GetMemoryTagSize(tag) >= limits.memoryTagWarmingSizeMbs.at(ToUnderlying(tag)) * kMegabyte;
}

}  // namespace Lightfoot
