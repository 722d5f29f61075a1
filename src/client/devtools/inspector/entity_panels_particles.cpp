// The panels of the particle renderers, whose rows the particle panels draw.

#include "client/devtools/inspector/rgui_runtime_entity_edtior.h"
#include "client/devtools/inspector/rgui_runtime_particle_renderer_gui.h"
#include "client/particles/mesh/rgui_mesh_particle_renderer.h"
#include "client/particles/multi/rgui_mul_particle_renderer_cpu.h"

namespace Lightfoot {
namespace {

using Layout = RGUIRuntimeDebugWindow::EditorGUILayout;

}  // namespace

// Find runs first, so an entity without this renderer gets no panel. OnGUI draws its rows inside
// the foldout callback, while ModuleGUI draws after the panel call has returned.
void RGUIRuntimeEntityEdtior::MeshParticleRendererGUI() {
    if (const auto* particle = Find<RGUIMeshParticleRenderer>(ComType::MeshParticleRenderer)) {
        Layout::FoldoutPanel(meshParticleRendererIsFoldout.value, "MeshParticleRenderer",
                             [particle] { RGUIRuntimeMeshParticleRendererGUI::OnGUI(*particle); });
        // The test comes after FoldoutPanel, so a change the panel makes to this value counts in
        // the same pass.
        if (meshParticleRendererIsFoldout.value) {
            RGUIRuntimeMeshParticleRendererGUI::ModuleGUI(*particle);
        }
    }
}

// Works like MeshParticleRendererGUI, with its own foldout field, so the two panels open and close
// separately.
void RGUIRuntimeEntityEdtior::MulParticleRendererCPUGUI() {
    if (const auto* particles = Find<RGUIMulParticleRendererCPU>(ComType::MulParticleRendererCPU)) {
        Layout::FoldoutPanel(mulParticleRendererCPUIsFoldout.value, "MulParticleRendererCPU",
                             [particles] { RGUIRuntimeMulParticleRendererGUI::OnGUI(*particles); });
        if (mulParticleRendererCPUIsFoldout.value) {
            RGUIRuntimeMulParticleRendererGUI::ModuleGUI(*particles);
        }
    }
}

}  // namespace Lightfoot
