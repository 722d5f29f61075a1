#pragma once

#include "client/render/frame/execute.h"
#include "engine/graphics/pipeline/render_context.h"

namespace Lightfoot {

/// Hands the lights that a camera sees to the shaders: one directional main light, and a list of the others.
class ForwardLight : public IExecute {
public:
    static constexpr int kMaxAdditionalLightCount = 32;

    void Execute(ProcessStep step, PipelineContext& context) override;

private:
    using LightArray = std::array<Vector4, kMaxAdditionalLightCount>;

    static void ClearLightState(CommandBuffer& cmd);
    static void ReSetupLightIndices(PipelineContext& context);
    static void SetupMainLightConstants(const PipelineContext& context, CommandBuffer& cmd);
    static void SetupMixedLighting(const Light& light, CommandBuffer& cmd);
    void SetupAdditionalLightConstants(PipelineContext& context, CommandBuffer& cmd);

    LightArray additionalLightPositions{};
    LightArray additionalLightColors{};
    LightArray additionalLightAttenuations{};
};

/// A unit vector with w = 0.
Vector4 GetDirectionToLight(const VisibleLight& light);

/// The scene's ambient light, for draws that are not those of a renderer.
class LightProbeUtility {
public:
    /// No content carries light probes, so every position has the same light, and the block gets it once.
    static void SampleLightProbe(std::span<const Vector3> positions, MaterialPropertyBlock& properties);
};

}  // namespace Lightfoot
