#pragma once

#include <span>

#include "engine/graphics/pipeline/command_buffer.h"
#include "engine/graphics/pipeline/culling.h"
#include "engine/graphics/pipeline/drawing_settings.h"
#include "engine/graphics/renderers/drawable.h"

namespace Vellum {

/// What a pipeline draws through. Every call takes effect at once, on the one device, so contexts are interchangeable
/// and one can be made wherever there is something to draw. Main thread only.
class RenderContext {
public:
    /// Makes the camera's target the camera target and binds it, and sets its matrices and its uniforms.
    void SetupCameraProperties(Camera& camera);

    CullingResults Cull(const CullingParameters& parameters) { return CullingResults(parameters); }

    /// Runs the commands and leaves them in the buffer.
    void ExecuteCommandBuffer(const CommandBuffer& buffer) { buffer.Execute(); }

    void DrawRenderers(const CullingResults& results, const DrawingSettings& drawing,
                       const FilteringSettings& filtering, const RenderStateBlock& stateBlock = {});
    void DrawShadows(const CullingResults& results, const ShadowDrawingSettings& settings);

    /// Draws the sky material, if there is one, on a box around the point from which the view is taken.
    void DrawSkybox(const Camera& camera);

    /// Draws the items with all their passes, in order, on the screen and over all else. Their matrices lead to pixels.
    void DrawOverlay(std::span<const DrawItem> items);

    /// Hands what has been drawn so far to the device.
    void Submit();
};

}  // namespace Vellum
