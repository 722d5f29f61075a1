#pragma once

#include "engine/graphics/renderers/renderer.h"

namespace Lightfoot {

/// Lets several parties hide one renderer, each for a reason of its own: it is forced off while any of them holds.
/// Main thread only.
class RendererVisibles {
public:
    /// The numbers of the bits in a renderer's mask.
    LIGHTFOOT_MEMBER_ENUM(RenderingReason, int, None, Culling, Anim, Material, Mesh, MeshParticle, PowerTesting,
                          GPUSkinAnim, Max);

    /// Always writes the renderer's switch, whatever set it before. A dead renderer is ignored. Returns the renderer,
    /// or null when it is dead, so that a caller that goes on with it need not follow the handle again.
    static Renderer* SetForceRenderingOff(const Handle<Renderer>& renderer, bool isForceRendererOff,
                                          RenderingReason reason);

    /// The mask. For an unknown renderer it has the bit of None.
    static int GetForceRenderingOffReason(const Handle<Renderer>& renderer);

    /// Leaves the switch as it is.
    static void UnRegister(const Handle<Renderer>& renderer);
    static void OnGameStop();
};

}  // namespace Lightfoot
