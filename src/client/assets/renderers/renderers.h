#pragma once

#include "engine/graphics/renderers/renderer.h"

namespace Lightfoot {

/// Knows renderers by what they show, so that a developer can hide all of one kind to measure what they cost in
/// power. Main thread only.
class Renderers {
public:
    LIGHTFOOT_MEMBER_ENUM(RendererTag, int, Actor, Effect, Scene);

    /// A renderer keeps its first tag. It starts hidden when the given one is switched off.
    static void Add(const Handle<Renderer>& renderer, RendererTag rendererTag);

    /// A hidden renderer stays hidden.
    static void Remove(const Handle<Renderer>& renderer);

    static void SetForceRenderingOffInPowerTesting(RendererTag rendererTag, bool isForceRendererOff);
    static void OnGameStop();
};

}  // namespace Lightfoot
