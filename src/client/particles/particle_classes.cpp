#include "client/particles/particle_classes.h"

#include "client/particles/mesh/mesh_particle_renderer.h"
#include "client/particles/mesh/rgui_mesh_particle_renderer.h"
#include "client/particles/multi/mul_particle_renderer_cpu.h"
#include "client/particles/multi/rgui_mul_particle_renderer_cpu.h"
#include "client/particles/system/rgui_particle_system.h"
#include "client/rgui/core/components/rgui_com_table.h"
#include "engine/scene/object_class.h"
#include "script/script_registry.h"

namespace Lightfoot {

void RegisterParticleClasses() {
    ClassRegistry::Register<MeshParticleRenderer, MulParticleRendererCPU, GPUParticle, TimelineEffectPlayer>();
    RGUIData::AddSectionPool<RGUIParticleSystemDataPool>();
    RGUIData::AddSectionPool<RGUIMeshParticleRendererDataPool>();
    RGUIData::AddSectionPool<RGUIMulParticleRendererCPUDataPool>();
    RGUIComTable::Add<RGUIParticleSystem, ParticleComItem>(ComType::ParticleSystem).Key("Vellum.ParticleSystem");
    RGUIComTable::Add<RGUIMeshParticleRenderer, ParticleComItem>(ComType::MeshParticleRenderer);
    RGUIComTable::Add<RGUIMulParticleRendererCPU, ParticleComItem>(ComType::MulParticleRendererCPU)
        .Tag("RGUIMulParticleRendererComDataPool");
}

void BindParticles(ScriptRegistry& registry) {
    using Emitter = MulParticleRendererCPU;
    registry.Class<Emitter, Behaviour>("MulParticleRendererCPU")
        .Property("PassTime", [](const Emitter& emitter) { return emitter.PassTime(); })
        .Method("PlayParticle", &Emitter::PlayParticle)
        .Method("StopParticle", [](Emitter& emitter) { emitter.StopParticle(); })
        .Method("PauseParticle", &Emitter::PauseParticle)
        .Method("ResumeParticle", &Emitter::ResumeParticle);
}

}  // namespace Lightfoot
