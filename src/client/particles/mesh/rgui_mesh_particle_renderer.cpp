/*
 * Runs the mesh particle on an interface node, with settings taken from a section of a data file.
 * The pool reads the section's records once, and ReadInPool then copies the record with the
 * component's data id into the component, which must happen before the first play for it to take
 * effect. Awaking attaches the renderer, enabling restarts the particle and joins the update list,
 * and disabling leaves that list.
 */
#include "client/particles/mesh/rgui_mesh_particle_renderer.h"

#include "base/log.h"
#include "client/assets/renderers/renderer_visibles.h"
#include "client/particles/records/key_list.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/graphics/effects/rgui_material_property_blocks.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/scene/time.h"

namespace Lightfoot {

void RGUIMeshParticleRendererDataPool::UnSerialize(ByteSpan section, size_t offset, const RGUIData& data) {
    // The pointer is kept because the values are looked up through it later, so the data must
    // outlive the pool.
    rguiData = &data;
    ByteReader reader(section);
    records.Read(reader);
    CheckSectionEnd(reader, offset, "RGUIMeshParticleRendererDataPool", "ReadBuffer");
}

void RGUIMeshParticleRendererDataPool::SetMeshParticleRendererData(MeshParticleSetting& setting, int dataId) const {
    using StructType = RGUIMeshParticleRendererCore::StructType;
    const ModuleRecord* record = records.FindRecord(dataId);
    // An unknown id leaves the setting as it was.
    if (!record) {
        return;
    }
    for (const StructItem* item : records.GetStructs(*record)) {
        const StructType type{item->structType};
        // Checked before the shift below, which keeps the bit within the mask.
        if (type >= StructType::Max) {
            Log::Error("[RGUIMeshParticleRendererDataPool] No module reads the struct type {0}, so it is skipped",
                       type);
            continue;
        }
        // The bit says that the data holds the module, even if its switch is off.
        setting.moduleMask |= 1u << item->structType;
        KeyList keys;
        // ListKeys resets the module, so the switch and the values can be written only after it.
        if (bool* enable = ListKeys(keys, type, setting)) {
            *enable = record->IsEnabled(item->structType);
        }
        keys.Apply(*item, {.values = *rguiData});
    }
}

void RGUIMeshParticleRenderer::ReadInPool(int index) {
    if (const auto* pool = rguiData->GetSectionPool<RGUIMeshParticleRendererDataPool>()) {
        pool->SetMeshParticleRendererData(*this, GetItem<ParticleComItem>(index).dataId);
    }
}

void RGUIMeshParticleRenderer::OnAwakeInNodeTree() {
    Attach(GetTransform(), GetGameObject()->GetComponent<MeshRenderer>());
}

void RGUIMeshParticleRenderer::OnEnableInNodeTree() {
    PlayParticle();
    RGUIRunners::AddUpdate(this);
}

void RGUIMeshParticleRenderer::OnDisableInNodeTree() {
    // The particle's state stays as it is, since enabling starts it over anyway.
    RGUIRunners::RemoveUpdate(this);
}

void RGUIMeshParticleRenderer::OnDestroyInNodeTree() {
    RendererVisibles::UnRegister(GetMeshRenderer());
    // This must be the same table that SendVector and SendColor write to.
    RGUIMaterialPropertyBlocks::UnRegister(GetMeshRenderer());
}

void RGUIMeshParticleRenderer::OnUpdate() {
    UpdateParticle(Time::GetDeltaTime());
}

void RGUIMeshParticleRenderer::SendVector(PropertyId id, const Vector4& value, bool isShared) {
    RGUIMaterialPropertyBlocks::SetPropertyBlockVector(GetMeshRenderer(), id, value, isShared);
}

void RGUIMeshParticleRenderer::SendColor(PropertyId id, const Color& value, bool isShared) {
    RGUIMaterialPropertyBlocks::SetPropertyBlockColor(GetMeshRenderer(), id, value, isShared);
}

}  // namespace Lightfoot
