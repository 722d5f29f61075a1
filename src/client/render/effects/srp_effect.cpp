/*
 * Ties the shared effect logic to a component's life cycle and keeps two totals over all effects,
 * one of awake renderers and one of drawn ones.
 */
#include "client/render/effects/srp_effect.h"

#include "client/assets/materials/material_attach.h"
#include "client/particles/mesh/mesh_particle_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

// The qualified call is needed: without it, this override would call itself.
Handle<GameObject> SRPEffect::GetGameObject() const {
    return Component::GetGameObject();
}

// Missing renderers and objects without either particle component count as looping, so an empty
// list gives true.
bool SRPEffect::IsAllLooping() const {
    return std::ranges::all_of(cullingRendererList, [](const RenderCullingItem& item) {
        if (!item.renderer) {
            return true;
        }
        const Handle<GameObject> object = item.renderer->GetGameObject();
        const Handle<ParticleSystem> system = object->GetComponent<ParticleSystem>();
        const Handle<MeshParticleRenderer> particle = object->GetComponent<MeshParticleRenderer>();
        return (!system || system->main.loop) && (!particle || particle->isLoop);
    });
}

void Fields(FieldArchive& archive, EffectLogic::RenderCullingItem& item) {
    archive.Value("renderer", item.renderer);
    archive.Value("size", item.size);
}

void SRPEffect::Fields(FieldArchive& archive) {
    archive.Value("assetMask", assetMask);
    archive.Value("cullingFlag", cullingFlag);
    archive.Value("cullingNear", cullingNear);
    archive.Value("screenSizeCulling", screenSizeCulling);
    archive.Value("overdraw", overdraw);
    archive.Value("cullingRendererList", cullingRendererList);
}

void SRPEffect::Awake() {
    materialAttach = GetGameObject()->GetComponent<MaterialAttach>();
    totalParticleSystemCount += CountOf(cullingRendererList);
    AwakeEffect();
    MaterialPropertyBlocks::OnEffectAwake(*this);
}

// Added before EnableEffect, so that a change reported during it is not counted twice.
void SRPEffect::OnEnable() {
    totalActParticleSystemCount += GetActParticleSystemCount();
    EnableEffect();
}

// Subtracted after DisableEffect, so that a change already reported is not taken off again.
void SRPEffect::OnDisable() {
    DisableEffect();
    totalActParticleSystemCount -= GetActParticleSystemCount();
}

// An effect that never woke has no states and takes off 0, matching what Awake would have added.
void SRPEffect::OnDestroy() {
    totalParticleSystemCount -= CountOf(GetRendererStates());
    MaterialPropertyBlocks::OnEffectDestroy(*this);
    DestroyEffect();
}

MaterialAttachBase* SRPEffect::GetMaterialAttach() const {
    return materialAttach.Get();
}

// Changes in an inactive effect are left out, because OnEnable adds its whole count.
void SRPEffect::OnActiveCountChanged(int change) {
    if (IsActive()) {
        totalActParticleSystemCount += change;
    }
}

}  // namespace Lightfoot
