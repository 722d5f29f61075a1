/*
 * Connects the emitter to an engine object: enabling attaches it the first time, then builds it if
 * needed and starts it over.
 */
#include "client/particles/multi/mul_particle_renderer_cpu.h"

#include "client/particles/particle_renderers.h"
#include "engine/graphics/renderers/line_renderer.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

void MulParticleRendererCPU::PlayParticle() {
    if (!renderMesh) {
        // A mesh that cannot serve leaves renderMesh null, hence the second test; the next call
        // then tries again.
        InitData(mesh, {}, {});
    }
    if (renderMesh) {
        Play();
    }
}

void MulParticleRendererCPU::OnEnable() {
    if (!meshRenderer) {
        Attach(*GetGameObject());
        if (meshRenderer) {
            meshRenderer->SetSortingOrder(setting.sortingOrder);
        }
    }
    SetParticleRendererHidden(meshRenderer, true);
    PlayParticle();
}

void MulParticleRendererCPU::Fields(FieldArchive& archive) {
    archive.Value("setting", setting);
    archive.Value("mesh", mesh);
    archive.Value("trailRendererArray", trailRendererArray);
    archive.Value("forceInvisiblesUpdate", forceInvisiblesUpdate);
}

void MulParticleRendererCPU::SetTrailEnabled(int trailId, bool isEnabled) {
    // The id must be an index into the array, as operator[] does not check it.
    if (const Handle<TrailRenderer>& trail = trailRendererArray[trailId]) {
        trail->SetEnabled(isEnabled);
    }
}

}  // namespace Lightfoot
