#pragma once

#include <cstdint>

#include "base/enum_names.h"
#include "base/handle.h"
#include "base/service_states.h"

namespace Vellum {
class Object;
}

namespace Lightfoot {

/// Once a second compares the memory in use with the thresholds of the device's class, and publishes the few values by
/// which every pool decides how eagerly to unload. Main thread only.
class WebGLMemory {
public:
    LIGHTFOOT_MEMBER_ENUM(MemoryCapacity, int, Big, Normal, Low);
    LIGHTFOOT_MEMBER_ENUM(MemoryState, int, Safe, Warm, Dangerous, Crash);
    LIGHTFOOT_MEMBER_ENUM(MemoryTag, int, Defualt, SceneTexture, SceneMesh, ActorTexture, ActorMesh, UIRawImage,
                          UIIconSpriteAtlas, GpuSkinTexture, MaxCount);
    LIGHTFOOT_MEMBER_ENUM(AssetUnloadPolicy, int, Normal, UnloadInMemWarm, UnloadInMemDangerous, NotUnload);
    LIGHTFOOT_MEMBER_ENUM(GoDestroyPolicy, int, Normal, DestroyInMemWarm, DestroyInMemDangerous, NotDestroy);

    /// Chooses the thresholds by `memoryCapacity`, which the device facade has set before.
    static void Initialize();
    static void Update();
    static void OnGameStop();

    /// In megabytes: where each state begins, and where each tag counts as warming.
    static void SetMemoryThreshold(int mem0, int mem1, int mem2, int mem3);
    static void SetMemoryTagWarmingSizeMbs(int sceneTextureMem, int sceneMeshMem, int actorTextureMem, int actorMeshMem,
                                           int uiRawimageMem, int uiIconAtlasMem);

    /// Whether an asset whose life has run out is to go now.
    static bool IsNeedUnloadAsset(AssetUnloadPolicy policy);

    /// In bytes. The default tag is not counted.
    static void IncMemoryTagSize(MemoryTag tag, int size);
    static void DecMemoryTagSize(MemoryTag tag, int size);
    static int64_t GetMemoryTagSize(MemoryTag tag);
    static bool IsMemoryTagWarming(MemoryTag tag);

    /// An estimate in bytes for textures, sprites and meshes, else 0. Keep it, to subtract what was added.
    static int CalcAssetMemSize(const Handle<Object>& asset);

    /// The pools add their estimates as they load, and subtract them as they unload.
    static void AddGraphicMem(int64_t bytes);

    /// The device facade's judgement, before Initialize.
    static void SetMemoryCapacity(MemoryCapacity capacity) { memoryCapacity = capacity; }

private:
    /// What a stop resets. The capacity, the thresholds, the tag counters and the last readings stay until the next
    /// Initialize.
    struct State {
        bool isInitialized = false;
        float nextCheckMemTime = 0;
        bool isNeedUnloadAsset = false;
        float unloadEndTime = 0;

        /// 0 outside the crash state.
        float nextUnloadAllUnUseTime = 0;
        int unloadAllUnUseTimes = 0;

        int64_t graphicMem = 0;
        MemoryState memoryState = MemoryState::Safe;
        float curKillLessHpPercent = 0;

        bool operator==(const State&) const = default;
    };

    static State state;
    static const ServiceStates::Entry stateEntry;

    static void UpdateState();
    static void UpdateUnloadFlag(float now);
    static void UpdateCrash(float now);

public:
    /// Outside the state: a stop leaves it, and the device facade sets it again before the next Initialize.
    static inline MemoryCapacity memoryCapacity = MemoryCapacity::Low;

    // The state's fields that other services read, under their own names.
    static constexpr const int64_t& graphicMem = state.graphicMem;
    static constexpr const float& curKillLessHpPercent = state.curKillLessHpPercent;
    /// In the game only the poll writes it.
    static constexpr MemoryState& memoryState = state.memoryState;

    // What the last poll found.
    static inline int64_t reserveMem = 0;
    static inline int64_t heapMem = 0;
    static inline int curMemMb = 0;
};

}  // namespace Lightfoot
