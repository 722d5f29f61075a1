#pragma once

#include <array>
#include <string>

#include "client/render/frame/execute.h"
#include "client/render/settings/render_enums.h"
#include "engine/graphics/pipeline/command_buffer.h"

namespace Lightfoot {

/// Blurs the camera's image so far into its owner's texture, down a pyramid of halving sizes and up again. The owner
/// registers it with Features.
class BlurNewF4 final : public IFeature {
public:
    static constexpr int kMaxCount = 10;

    /// The tag keeps the temporary targets of different owners apart.
    explicit BlurNewF4(std::string_view tag);

    /// A count of 0 gives a plain copy.
    void SetValueAll(float radius, int iterationCount);

    /// Nothing happens until there is a destination. The size is that of the pyramid's largest level.
    void SetOverrideDestRt(const RenderTargetIdentifier& destination, RtDimensionSize size);
    void SetIsUseOverrideIntermediate(bool value) { isUseOverrideIntermediate = value; }

    std::string_view GetFeatureTypeName() const override { return "BlurNewF4"; }
    using IFeature::Execute;
    void Execute(PassEvent, PipelineContext& context) override { Blur(context); }
    AttributeFlag GetAttributeFlag(PipelineContext& context) override;

private:
    /// The targets of one size: after the vertical pass, and after the horizontal one.
    struct Level {
        PropertyId ver;
        PropertyId hor;
    };

    void Blur(PipelineContext& context) const;

    /// Returns what holds the result.
    RenderTargetIdentifier RecordPyramid(CommandBuffer& cmd, const Handle<Material>& material) const;

    std::string commandsName;
    std::array<Level, kMaxCount> pyramid;
    float gaussianMaxRadius = 0.0f;
    int count = 0;
    RenderTargetIdentifier overrideDestRt;
    RtDimensionSize overrideRtSize = RtDimensionSize::Full;
    bool isUseOverrideIntermediate = false;
};

}  // namespace Lightfoot
