/*
 * Tracks for each material of a group whether its textures are held, and turns changes of that
 * state into acquire and release calls on MaterialPools. The entries sit in a vector, with a
 * dictionary from material to index for calls that name one material. Those calls keep trigger
 * bits, while the calls for the whole group go by state alone and leave the bits as they are.
 */
#include "client/assets/materials/attach_item.h"

#include "client/assets/materials/material_datas.h"

namespace Lightfoot {

void AttachMaterial::TakeSharedMaterial() {
    material = MaterialDatas::GetSharedMaterial(materialId);
    properties = MaterialDatas::GetSharedMaterialAttachTextures(materialId);
}

void AttachItem::Entry::Enable(LoadPriority priority, bool isUseLod, MemoryTag memoryTag) {
    state = MatState::Enable;
    MaterialPools::TryGetMatAssets(item.material, item.properties, priority, isUseLod, memoryTag);
}

void AttachItem::Entry::Disable() {
    state = MatState::Disable;
    MaterialPools::ReleaseMatAssets(item.material);
}

void AttachItem::Initialize(std::span<const AttachMaterial> materials) {
    Clear();
    for (const AttachMaterial& item : materials) {
        if (item.material) {
            // The index is taken before the push, so it is that of the new entry. For a material
            // listed twice, emplace keeps the first index: calls by material reach the first
            // entry, calls for the group reach both.
            matIndexDic.emplace(item.material, entries.size());
            entries.push_back({item});
        }
    }
}

void AttachItem::Clear() {
    entries.clear();
    matIndexDic.clear();
}

void AttachItem::EnableMaterial(const Handle<Material>& material, EnableTriggerFlag flag, LoadPriority priority,
                                bool isUseLod, MemoryTag memoryTag) {
    if (Entry* entry = Find(material); entry && entry->state != MatState::Enable) {
        entry->triggerFlags |= ToUnderlying(flag);
        entry->Enable(priority, isUseLod, memoryTag);
    }
}

void AttachItem::DisableMaterial(const Handle<Material>& material, EnableTriggerFlag flag) {
    if (Entry* entry = Find(material); entry && entry->state == MatState::Enable) {
        // An entry that was enabled with Actor and Scene together has 2 | 8 = 10; dropping Actor
        // leaves 8 and keeps the textures, and dropping Scene gives 0 and releases them. An
        // automatically enabled entry may have no bits at all, so whichever flag comes first
        // disables it.
        entry->triggerFlags &= ~ToUnderlying(flag);
        if (entry->triggerFlags == 0) {
            entry->Disable();
        }
    }
}

void AttachItem::TryEnableMatAttach(LoadPriority priority, bool isUseLod, MemoryTag memoryTag) {
    for (Entry& entry : entries) {
        // An entry in state None that is not automatic stays untouched until EnableMaterial names
        // it.
        if (entry.state == MatState::Disable || (entry.state == MatState::None && entry.item.isAutoEnable)) {
            entry.Enable(priority, isUseLod, memoryTag);
        }
    }
}

void AttachItem::TryDisableMatAttach() {
    for (Entry& entry : entries) {
        if (entry.state == MatState::Enable) {
            entry.Disable();
        }
    }
}

bool AttachItem::IsMaterialCanRendering(const Handle<Material>& material) const {
    const auto found = matIndexDic.find(material);
    return found == matIndexDic.end() ||
           (entries[found->second].state == MatState::Enable && MaterialPools::IsMatAssetLoaded(material));
}

void AttachItem::TryChangePriority(LoadPriority priority) const {
    for (const Entry& entry : entries) {
        if (entry.state == MatState::Enable) {
            MaterialPools::TryChangeLoadPriority(entry.item.material, priority);
        }
    }
}

AttachItem::Entry* AttachItem::Find(const Handle<Material>& material) {
    const auto found = matIndexDic.find(material);
    // Points into the vector, so it holds only until the next Initialize or Clear.
    return found == matIndexDic.end() ? nullptr : &entries[found->second];
}

}  // namespace Lightfoot
