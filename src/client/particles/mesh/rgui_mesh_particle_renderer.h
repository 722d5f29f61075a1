#pragma once

#include "client/particles/mesh/mesh_particle.h"
#include "client/particles/records/module_records.h"
#include "client/rgui/core/components/rgui_com.h"
#include "client/rgui/core/data/rgui_data.h"

namespace Lightfoot {

/// A data file's settings for single-mesh particles.
class RGUIMeshParticleRendererDataPool final : public IRGUISectionPool {
public:
    static constexpr auto kSection = RGUIData::SerializeID::MeshParticleRendererPool;

    void UnSerialize(ByteSpan section, size_t offset, const RGUIData& data) override;
    void SetMeshParticleRendererData(MeshParticleSetting& setting, int dataId) const;

private:
    const RGUIData* rguiData = nullptr;
    ModuleRecords records;
};

/// The single-mesh particle on a node that has a mesh renderer. It starts over whenever it is enabled.
class RGUIMeshParticleRenderer final : public RGUICom, public MeshParticle {
public:
    void ReadInPool(int index) override;
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override;
    void OnUpdate() override;

private:
    void SendVector(PropertyId id, const Vector4& value, bool isShared) override;
    void SendColor(PropertyId id, const Color& value, bool isShared) override;
};

}  // namespace Lightfoot
