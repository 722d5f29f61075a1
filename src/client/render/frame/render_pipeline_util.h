#pragma once

#include "client/render/frame/pipeline_context.h"

namespace Lightfoot {

/// The culling, drawing and copying that all passes and features share, and the debug views. Main thread only.
class RenderPipelineUtil {
public:
    /// For the context's camera, with all per-object data. Without tags it logs an error and draws nothing.
    static DrawingSettings CreateDrawingSettings(const PipelineContext& context, std::span<const ShaderTagId> tags,
                                                 SortingCriteria criteria);

    /// A mask with the Default layer also gets those of the limited layers that the quality level allows.
    static FilteringSettings CreateFilteringSettings(const PipelineContext& context, RenderQueueRange renderQueueRange,
                                                     int layerMask, RenderingLayerMask renderingLayerMask);

    /// For the context's camera. A simple culling finds no lights and no shadow casters.
    static CullingResults GetCullingResults(PipelineContext& context, bool isSimpleCull);

    /// Among the context's visible lights: the sun, else the brightest directional one, else -1.
    static int GetMainLightIndex(const PipelineContext& context);

    /// Both add to the buffer and run it. The first binds the camera's target; the second draws into what is bound.
    static void BlitToBackBuffer(PipelineContext& context, CommandBuffer& cmd, const RenderTargetIdentifier& colorRT,
                                 const Handle<Material>& material);
    static void BlitInDrawMesh(PipelineContext& context, CommandBuffer& cmd, const RenderTargetIdentifier& colorRT,
                               const Handle<Material>& material);

    static void SetKeyword(PipelineContext& context, std::string_view cmdName, PropertyId keyword, bool isOn);

    /// Both log an error, so that a debug view is not left on unnoticed.
    static void SetOverrideMaterial(const Handle<Material>& opaque, const Handle<Material>& transparent);
    static void SetOverdrawMaterial(const Handle<Material>& material);

    /// Outlines every renderer that has an edge pass, not only those of the ToonEdge layer.
    static void SetIsForceAllToonEdge(bool value) { isForceAllToonEdge = value; }

    static inline Handle<Material> overrideOpaqueMaterial;
    static inline Handle<Material> overrideTransparentMaterial;
    static inline Handle<Material> overdrawMaterial;
    static inline bool isForceAllToonEdge = false;
};

/// Geometry that passes share.
class RenderingUtils {
public:
    /// A square over all of clip space.
    static Handle<Mesh> GetFullscreenMesh();
};

}  // namespace Lightfoot
