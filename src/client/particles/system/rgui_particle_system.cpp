/*
 * Copies the settings of one data record into an engine particle system and decides when that
 * system plays. UnSerialize fills the pool. A component then takes its record id and pool in
 * ReadInPool, applies the record in OnLinkInNodeTree, plays from a late update, and puts the
 * defaults back in Release. Applying and resetting share UpdateAllModule, where a null node means
 * reset. The pool keeps a pointer to the RGUIData it was read from, so that data must outlive it.
 */
#include "client/particles/system/rgui_particle_system.h"

#include "client/assets/materials/material_mgr.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"

namespace Lightfoot {
namespace {

using StructType = RGUIParticleSystemCore::StructType;

constexpr int kDefaultDataId = 0;

}  // namespace

void RGUIParticleSystemDataPool::UnSerialize(ByteSpan section, size_t offset, const RGUIData& data) {
    rguiData = &data;
    ByteReader reader(section);
    records.Read(reader);
    subEmitterPool = ReadEntries(reader, [&reader] {
        // A braced list is evaluated from left to right, so the four values come off the reader in
        // field order; plain function arguments would not guarantee that.
        return SubEmitterItem{reader.Read<float>(), reader.Read<SubEmitterProperties>(), reader.Read<int16_t>(),
                              reader.Read<SubEmitterType>()};
    });
    CheckSectionEnd(reader, offset, "RGUIParticleSystemDataPool", "UnSerialize");
}

void RGUIParticleSystemDataPool::SetParticleSystemData(const RGUINode& node, ParticleSystem& system, int dataId) const {
    const ModuleRecord* record = records.FindRecord(dataId);
    if (!record) {
        return;
    }
    // Off in the record turns the module off; on leaves it as the system had it. If the record
    // also holds the module's struct, SetModule then overwrites the switch with the record's own.
    system.emission.enabled &= record->IsEnabled(ToUnderlying(StructType::EmissionModule));
    system.shape.enabled &= record->IsEnabled(ToUnderlying(StructType::ShapeModule));
    // Must come before UpdateAllModule, which starts from the renderer's current state and writes
    // it back at the end.
    if (!record->IsEnabled(ToUnderlying(StructType::RendererModule))) {
        system.GetRenderer()->SetEnabled(false);
    }
    UpdateAllModule(&node, system, *record);
}

void RGUIParticleSystemDataPool::ResetParticleSystemData(ParticleSystem& system) const {
    system.Stop(ParticleStopBehavior::StopEmittingAndClear);
    if (const ModuleRecord* defaults = records.FindRecord(kDefaultDataId)) {
        UpdateAllModule(nullptr, system, *defaults);
    }
    system.emission.bursts.clear();
    system.collision.planes.clear();
    system.subEmitters.items.clear();
    system.GetRenderer()->sendsCustomData = false;
}

void RGUIParticleSystemDataPool::UpdateAllModule(const RGUINode* node, ParticleSystem& system,
                                                 const ModuleRecord& record) const {
    ParticleSystemRenderer& renderer = *system.GetRenderer();
    // The keys write the renderer's switch, order and mask into this copy. It starts from the
    // present values, so one without a key goes back unchanged after the loop.
    ParticleSystemTarget target{.settings = system,
                                .look = renderer,
                                .node = node,
                                .isRendererEnabled = renderer.IsEnabled(),
                                .sortingOrder = renderer.GetSortingOrder(),
                                .renderingLayerMask = static_cast<int>(renderer.GetRenderingLayerMask())};
    for (const StructItem* item : records.GetStructs(record)) {
        if (StructType{item->structType} <= StructType::RendererModule) {
            SetModule(*item, node && record.IsEnabled(item->structType), target);
        }
    }
    renderer.SetEnabled(target.isRendererEnabled);
    renderer.SetSortingOrder(target.sortingOrder);
    renderer.SetRenderingLayerMask(static_cast<uint32_t>(target.renderingLayerMask));
}

void RGUIParticleSystemDataPool::SetModule(const StructItem& item, bool isEnabled, ParticleSystemTarget& target) const {
    const StructType type{item.structType};
    std::vector<Burst>& bursts = target.settings.emission.bursts;
    KeyList keys;
    if (bool* enabled = ListKeys(keys, type, target)) {
        *enabled = isEnabled;
    }
    // Both presets come before the keys, so a key for the same field has the last word and old
    // bursts do not mix with new ones.
    if (type == StructType::MainModule) {
        target.settings.main.useAutoRandomSeed = true;
    } else if (type == StructType::EmissionModule) {
        bursts.clear();
    }

    keys.Apply(item, {.values = *rguiData, .structs = records.structPool});

    // Both steps need counts that the keys have just set. The burst list is cut, not grown: 3
    // bursts with a count of 2 leave 2, and 1 burst with a count of 4 leaves 1.
    if (type == StructType::EmissionModule) {
        bursts.resize(std::min<size_t>(bursts.size(), target.burstCount));
    } else if (type == StructType::SubEmittersModule && target.node) {
        AddSubEmitters(target);
    }
}

void RGUIParticleSystemDataPool::AddSubEmitters(const ParticleSystemTarget& target) const {
    // Added in 64 bits, so a large first index cannot overflow. First 2 and count 3 visit 2, 3 and
    // 4; with a pool of 4 items the loop ends after 3.
    const int64_t end = int64_t{target.firstSubEmitter} + target.subEmitterCount;
    for (int64_t index = target.firstSubEmitter; index < end && IsIndexOf(index, subEmitterPool); ++index) {
        const SubEmitterItem& item = subEmitterPool[index];
        const auto* linked = target.node->GetLinkCom<RGUIParticleSystem>(item.linkId, ComType::ParticleSystem);
        if (const Handle<ParticleSystem> system = linked ? linked->GetWrapped() : nullptr) {
            target.settings.subEmitters.items.push_back({system, item.type, item.properties, item.probability});
        }
    }
}

void RGUIParticleSystem::FindSystem() {
    particleSystem = GetWrapped();
    renderer = particleSystem ? particleSystem->GetRenderer() : nullptr;
}

void RGUIParticleSystem::NoneReadInPool() {
    FindSystem();
    if (renderer) {
        renderer->SetRenderingLayerMask(1);
    }
}

void RGUIParticleSystem::ReadInPool(int index) {
    dataId = GetItem<ParticleComItem>(index).dataId;
    dataPool = rguiData->GetSectionPool<RGUIParticleSystemDataPool>();
    FindSystem();
}

void RGUIParticleSystem::OnLinkInNodeTree() {
    if (!particleSystem) {
        return;
    }
    particleSystem->Stop(ParticleStopBehavior::StopEmittingAndClear);
    if (dataPool) {
        dataPool->SetParticleSystemData(*node, *particleSystem, dataId);
    }
}

void RGUIParticleSystem::OnEnableInNodeTree() {
    // A node disabled before its late update keeps waitPlay and registers again at the next
    // enabling; once played, later enablings register nothing.
    if (waitPlay) {
        RGUIRunners::AddLateUpdate(this);
    }
}

void RGUIParticleSystem::OnDisableInNodeTree() {
    if (waitPlay) {
        RGUIRunners::RemoveLateUpdate(this);
    }
}

void RGUIParticleSystem::OnLateUpdate() {
    if (particleSystem) {
        particleSystem->Play();
    }
    RGUIRunners::RemoveLateUpdate(this);
    waitPlay = false;
}

void RGUIParticleSystem::Release() {
    if (renderer) {
        MaterialMgr::TryDestroyCloneMats(renderer);
        renderer->SetSharedMaterials({});
        renderer->SetPropertyBlock(nullptr);
        renderer->SetForceRenderingOff(false);
        renderer->meshes.clear();
    }
    // The defaults live in the pool, so a system without one keeps its settings.
    if (particleSystem && renderer && dataPool) {
        dataPool->ResetParticleSystemData(*particleSystem);
    }
}

}  // namespace Lightfoot
