#pragma once

#include "client/particles/multi/mul_particle_emitter.h"
#include "client/particles/records/module_records.h"
#include "client/rgui/core/components/rgui_com.h"
#include "client/rgui/core/data/rgui_data.h"

namespace Lightfoot {

/// A data file's settings for multi-particle emitters.
class RGUIMulParticleRendererCPUDataPool final : public IRGUISectionPool {
public:
    static constexpr auto kSection = RGUIData::SerializeID::MulParticleRendererPool;

    void UnSerialize(ByteSpan section, size_t offset, const RGUIData& data) override;
    void SetMulParticleRendererData(MulParticleSetting& setting, std::vector<int>& trailLinkIds, int dataId) const;

private:
    const RGUIData* rguiData = nullptr;
    std::vector<Bounds> boundsPool;
    std::vector<ParticleColorArrayValue> colorValuePool;
    std::vector<ParticleMinMaxCurveValue> minMaxValuePool;
    ModuleRecords records;
};

/// The multi-particle emitter on a node that has a mesh renderer. It shows nothing until its mesh has arrived.
class RGUIMulParticleRendererCPU final : public RGUICom, public MulParticleEmitter {
public:
    /// For the mesh attach. Only the first call counts.
    void OnMeshLoad(const Handle<Mesh>& mesh, const std::string& abName, const std::string& assetName);

    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnAwakeInNodeTree() override { Attach(*GetGameObject()); }
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override { Dismantle(); }
    void OnUpdate() override { UpdateEmitter(setting.forceInvisiblesUpdate); }

private:
    void SetTrailEnabled(int trailId, bool isEnabled) override;

    bool isMeshLoad = false;
    std::vector<int> trailRendererLinkIDArray;
    std::vector<Ref<RGUICom>> rguiTrailRendererArray;
};

}  // namespace Lightfoot
