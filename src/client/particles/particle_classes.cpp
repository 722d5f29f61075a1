/*
 * Ties the particle code to the engine's class registry, to the node components of data files and
 * to the script registry. RegisterParticleClasses lists the scene classes, adds a section pool for
 * each kind of node component, and then ties each component type to its class and to a record type
 * that they share. BindParticles gives scripts MulParticleRendererCPU alone, with its playback
 * methods and a readable time.
 */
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
    // The shared record holds just an id, which leads into the section pool of the component's own
    // kind, so a new kind needs both a pool above and an entry here.
    RGUIComTable::Add<RGUIParticleSystem, ParticleComItem>(ComType::ParticleSystem);
    RGUIComTable::Add<RGUIMeshParticleRenderer, ParticleComItem>(ComType::MeshParticleRenderer);
    RGUIComTable::Add<RGUIMulParticleRendererCPU, ParticleComItem>(ComType::MulParticleRendererCPU)
        .Tag("RGUIMulParticleRendererComDataPool");
}

void BindParticles(ScriptRegistry& registry) {
    using Emitter = MulParticleRendererCPU;
    // Each Describe belongs to the entry named just before it, so a new entry goes after the
    // Describe of the one above.
    registry.Class<Emitter, Behaviour>("MulParticleRendererCPU")
        .Describe(
            "Simulates a few dozen copies of a small mesh and draws them as one mesh; it starts over whenever it is "
            "enabled.")
        .Property("PassTime", [](const Emitter& emitter) { return emitter.PassTime(); })
        .Describe("the seconds passed within the present loop.")
        .Method("PlayParticle", &Emitter::PlayParticle)
        .Describe("starts emitting, building the emitter the first time; without a mesh that can serve, nothing.")
        .Method("StopParticle", [](Emitter& emitter) { emitter.StopParticle(); })
        .Describe("removes every particle and hides the mesh until the next play.")
        .Method("PauseParticle", &Emitter::PauseParticle)
        .Describe("freezes the particles where they are.")
        .Method("ResumeParticle", &Emitter::ResumeParticle)
        .Describe("goes on as before the pause.");
}

}  // namespace Lightfoot
