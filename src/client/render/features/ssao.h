#pragma once

#include "client/render/passes/scriptable_render.h"

namespace Lightfoot {

/// Screen-space ambient occlusion: finds the creases in the camera's depth map, for the opaque shaders to darken. It
/// runs after them, so they use what it found in the frame before.
class SSAO final : public BaseScriptableRender {
    VELLUM_CLASS(SSAO, BaseScriptableRender)
public:
    void Execute(ProcessStep step, PipelineContext& context) override;
    void Execute(PassEvent event, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext& context) override;

    bool useSSAO = false;
    float intensity = 1.0f;

    /// In world units.
    float samleRadius = 0.5f;
    int sampleCount = 8;
    RtDimensionSize rtSize = RtDimensionSize::Full;
    Color color = Color::kBlack;

private:
    void Fields(FieldArchive& archive) override;
    void OnDisable() override;

    void RecordPasses(const PipelineContext& context, CommandBuffer& cmd, const Handle<Material>& material);
    void ReleaseOcclusion();

    /// Kept from frame to frame, since the pool would lend a temporary target to others before it is read.
    Handle<RenderTexture> occlusion;
};

}  // namespace Lightfoot
