#pragma once

#include <unordered_map>
#include <vector>

#include "client/assets/materials/material_pools.h"

namespace Lightfoot {

/// Who needs a material's textures.
LIGHTFOOT_FLAGS(EnableTriggerFlag, int, SRPEffect = 1, Actor = 2, Scene = 8);

/// A material whose textures are loaded on demand.
struct AttachMaterial {
    /// Takes a reference of the id's shared material, which the caller gives back to MaterialDatas.
    void TakeSharedMaterial();

    Handle<Material> material;
    int materialId = 0;
    MaterialTextures properties;
    /// Whether it needs no trigger.
    bool isAutoEnable = true;
};

/// A group of materials, each of which is one user of MaterialPools while it is enabled. Materials that it does not
/// list are ignored.
class AttachItem {
public:
    using MemoryTag = WebGLMemory::MemoryTag;

    /// Copies the items.
    void Initialize(std::span<const AttachMaterial> materials);

    /// Forgets the items and releases nothing, so disable them first.
    void Clear();

    /// A material that is enabled already does not note the further trigger.
    void EnableMaterial(const Handle<Material>& material, EnableTriggerFlag flag, LoadPriority priority, bool isUseLod,
                        MemoryTag memoryTag);

    /// Releases the textures when no other trigger holds them.
    void DisableMaterial(const Handle<Material>& material, EnableTriggerFlag flag);

    /// Enables the automatic materials, and all that were ever enabled.
    void TryEnableMatAttach(LoadPriority priority, bool isUseLod, MemoryTag memoryTag);
    void TryDisableMatAttach();

    /// False only for a listed material whose textures are not in place.
    bool IsMaterialCanRendering(const Handle<Material>& material) const;
    void TryChangePriority(LoadPriority priority) const;

private:
    enum class MatState { None, Disable, Enable };

    struct Entry {
        void Enable(LoadPriority priority, bool isUseLod, MemoryTag memoryTag);
        void Disable();

        AttachMaterial item;
        MatState state = MatState::None;
        int triggerFlags = 0;
    };

    Entry* Find(const Handle<Material>& material);

    std::vector<Entry> entries;
    std::unordered_map<Handle<Material>, size_t> matIndexDic;
};

}  // namespace Lightfoot
