#pragma once

#include <array>
#include <initializer_list>
#include <span>

#include "engine/graphics/shading/material.h"
#include "engine/graphics/view/camera.h"

namespace Vellum {

/// The criteria apply in the order of their bits. What they leave equal is drawn in a steady order.
LIGHTFOOT_FLAGS(SortingCriteria, int, None = 0, SortingLayer = 1, RenderQueue = 2, BackToFront = 4,
                QuantizedFrontToBack = 8, OptimizeStateChanges = 16, CanvasOrder = 32, CommonOpaque = 59,
                CommonTransparent = 23);

/// Which values of its own each object is drawn with. The ambient light is global, and so always there.
LIGHTFOOT_FLAGS(PerObjectData, int, None = 0, LightProbe = 1, ReflectionProbes = 2, Lightmaps = 8, LightData = 16,
                LightIndices = 64, OcclusionProbe = 256, ShadowMask = 1024);

/// Both ends belong to it.
struct RenderQueueRange {
    int lowerBound = 0;
    int upperBound = RenderQueue::kLast;

    static const RenderQueueRange kAll, kOpaque, kTransparent;

    constexpr bool Contains(int queue) const { return queue >= lowerBound && queue <= upperBound; }
};

inline constexpr RenderQueueRange RenderQueueRange::kAll{};
inline constexpr RenderQueueRange RenderQueueRange::kOpaque{0, RenderQueue::kGeometryLast};
inline constexpr RenderQueueRange RenderQueueRange::kTransparent{RenderQueue::kGeometryLast + 1, RenderQueue::kLast};

/// Which of the culled renderers to draw. Those that are forced off never are.
struct FilteringSettings {
    RenderQueueRange renderQueueRange;
    int layerMask = -1;
    uint32_t renderingLayerMask = UINT32_MAX;
};

/// In what order and with which passes to draw them. A new one has no tags, and draws nothing.
struct DrawingSettings {
    static constexpr size_t kMaxPassTags = 8;

    DrawingSettings() = default;
    /// Distances are measured from the camera as it stands now. Throws for too many tags.
    DrawingSettings(const Camera& camera, std::span<const ShaderTagId> tags, SortingCriteria sortingCriteria);

    /// An item is drawn with each of its passes that has one of these tags, in this order. Unused places are empty.
    std::array<ShaderTagId, kMaxPassTags> passTags{};

    SortingCriteria criteria = SortingCriteria::None;
    Vector3 cameraPosition;
    /// When set, distance is measured along this axis, as for an orthographic camera.
    std::optional<Vector3> sortingAxis;

    PerObjectData perObjectData = PerObjectData::None;

    /// Draws each item that has a wanted pass once, with this pass of this material.
    Handle<Material> overrideMaterial;
    int overrideMaterialPassIndex = 0;
};

/// Which casters to draw, with their "ShadowCaster" passes, under the matrices that are set.
struct ShadowDrawingSettings {
    int lightIndex = 0;
    /// Casters whose shadow cannot touch this sphere are left out.
    Vector4 cullingSphere;
    /// Leaves out the casters that share no rendering layer with the light.
    bool useRenderingLayerMaskTest = false;
};

}  // namespace Vellum
