#pragma once

#include "client/assets/materials/material_texture.h"
#include "client/loading/load_types.h"
#include "client/loading/memory/webgl_memory.h"
#include "engine/graphics/shading/material.h"

namespace Lightfoot {

/// Keeps the textures of a shared material loaded while anything needs it. They are set on the material and its clones
/// all at once, when the last has arrived; after a failure, never. Main thread only.
class MaterialPools {
public:
    static void Initialize();

    /// Asks the texture pool again for every texture that is still awaited.
    static void Update();

    /// Gives nothing back, since the texture pool stops too.
    static void OnGameStop();

    /// Counts one more user. Only the first one's arguments matter. From RenderSync up, textures that are in memory
    /// are set before the call returns.
    static void TryGetMatAssets(const Handle<Material>& material, MaterialTextures textures, LoadPriority loadPriority,
                                bool isUseLod, WebGLMemory::MemoryTag memoryTag);
    static void ReleaseMatAssets(const Handle<Material>& material);

    /// Also true for a material that nobody has asked for.
    static bool IsMatAssetLoaded(const Handle<Material>& material);

    /// Whether one of its textures has failed, so that it will never be loaded.
    static bool IsMatAssetFailed(const Handle<Material>& material);
    static void TryChangeLoadPriority(const Handle<Material>& material, LoadPriority loadPriority);
};

}  // namespace Lightfoot
