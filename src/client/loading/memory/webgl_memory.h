#pragma once

#include <cstdint>

#include "base/enum_names.h"
#include "base/handle.h"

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

    static inline MemoryCapacity memoryCapacity = MemoryCapacity::Low;

    /// The pools add and subtract their estimates themselves.
    static inline int64_t graphicMem = 0;

    // What the last poll found.
    static inline MemoryState memoryState = MemoryState::Safe;
    static inline int64_t reserveMem = 0;
    static inline int64_t heapMem = 0;
    static inline int curMemMb = 0;

    /// What nobody holds may go once no more than this share of its life is left.
    static inline float curKillLessHpPercent = 0;
};

}  // namespace Lightfoot
