#pragma once

#include "client/render/frame/execute.h"
#include "client/render/passes/shadow_utils.h"
#include "engine/graphics/pipeline/render_context.h"

namespace Lightfoot {

/// Draws the cascaded shadow map of the main light, when the main camera is the first of the frame, and sets what
/// shaders need to read it. Later cameras keep those values.
class MainShadowmap : public IExecute {
public:
    static AttributeFlag GetAttributeFlag(const PipelineContext& context);

    void Execute(ProcessStep step, PipelineContext& context) override;

    /// After the opaque draws, when the settings want the shadows laid over the image.
    void ResolveScreenSpaceShadow(PipelineContext& context) const;

private:
    static constexpr int kMaxCascades = 4;

    struct CSMData {
        int cascadeCount = 0;
        std::array<ShadowSliceData, kMaxCascades> slicesDatas;

        /// The sphere around each cascade.
        std::array<Vector4, kMaxCascades> cascadeSplitDistances{};
    };

    /// Also lays out the atlas and computes the cascades.
    bool CalcShadowIsOpening(const PipelineContext& context);
    bool ExtractDirectionalLightMatrix(const PipelineContext& context, const Light& light, int shadowResolution);

    void RenderShadows(PipelineContext& context);
    void RenderCSM(PipelineContext& context) const;
    void SetupMainLightShadowReceiverConstants(const PipelineContext& context, CommandBuffer& cmd) const;
    void SetupCascadeSpheres(CommandBuffer& cmd) const;
    void SetupSoftShadows(CommandBuffer& cmd) const;
    void ClearShadowState(PipelineContext& context);

    int shadowmapWidth = 0;
    int shadowmapHeight = 0;
    Handle<RenderTexture> shadowmap;
    CSMData csmData;
    bool isUseScreenShadow = false;
};

}  // namespace Lightfoot
