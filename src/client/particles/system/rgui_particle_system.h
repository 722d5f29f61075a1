#pragma once

#include "client/particles/system/particle_system_keys.h"
#include "client/rgui/core/components/rgui_wrapper.h"
#include "client/rgui/core/data/rgui_data.h"
#include "engine/particles/particle_system.h"

namespace Lightfoot {

/// A data file's settings for the engine's particle systems. Its first record holds the default of every key.
class RGUIParticleSystemDataPool final : public IRGUISectionPool {
public:
    static constexpr auto kSection = RGUIData::SerializeID::ParticleSystemPool;

    struct SubEmitterItem {
        float probability = 1;
        SubEmitterProperties properties = SubEmitterProperties::InheritNothing;
        int16_t linkId = -1;
        SubEmitterType type = SubEmitterType::Birth;
    };

    void UnSerialize(ByteSpan section, size_t offset, const RGUIData& data) override;

    /// A module that the record lacks stays as it is, except that emission, shape and renderer may be switched off.
    void SetParticleSystemData(const RGUINode& node, ParticleSystem& system, int dataId) const;

    /// Stops and clears the system, and gives it the defaults with every module switched off.
    void ResetParticleSystemData(ParticleSystem& system) const;

private:
    /// Without a node it resets.
    void UpdateAllModule(const RGUINode* node, ParticleSystem& system, const ModuleRecord& record) const;
    void SetModule(const StructItem& item, bool isEnabled, ParticleSystemTarget& target) const;
    void AddSubEmitters(const ParticleSystemTarget& target) const;

    const RGUIData* rguiData = nullptr;
    ModuleRecords records;
    std::vector<SubEmitterItem> subEmitterPool;
};

/// Configures the particle system of its node, and plays it once at the end of the frame in which it is first shown.
class RGUIParticleSystem final : public RGUIWrapper<ParticleSystem> {
public:
    void Release() override;
    void NoneReadInPool() override;
    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnAwakeInNodeTree() override { waitPlay = true; }
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnLateUpdate() override;

    Handle<Renderer> GetRenderer() const override { return renderer; }
    Handle<ParticleSystemRenderer> GetParticleSystemRenderer() const { return renderer; }

private:
    void FindSystem();

    int dataId = 0;
    Handle<ParticleSystem> particleSystem;
    Handle<ParticleSystemRenderer> renderer;
    const RGUIParticleSystemDataPool* dataPool = nullptr;
    bool waitPlay = false;
};

}  // namespace Lightfoot
