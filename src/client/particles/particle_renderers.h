#pragma once

#include "client/assets/renderers/renderer_visibles.h"

namespace Lightfoot {

/// Particles neither cast nor take shadows, and use no probes.
inline void PrepareParticleRenderer(const Handle<Renderer>& renderer) {
    if (renderer) {
        renderer->SetShadowCastingMode(ShadowCastingMode::Off);
        renderer->receiveShadows = false;
        renderer->lightProbeUsage = LightProbeUsage::Off;
        renderer->SetReflectionProbeUsage(ReflectionProbeUsage::Off);
    }
}

inline void SetParticleRendererHidden(const Handle<Renderer>& renderer, bool isHidden) {
    RendererVisibles::SetForceRenderingOff(renderer, isHidden, RendererVisibles::RenderingReason::MeshParticle);
}

/// What nobody sees is not worth computing.
inline bool IsParticleRendererShown(const Handle<Renderer>& renderer, bool forceInvisiblesUpdate) {
    return renderer && !renderer->IsForceRenderingOff() && (forceInvisiblesUpdate || renderer->IsVisible());
}

}  // namespace Lightfoot
