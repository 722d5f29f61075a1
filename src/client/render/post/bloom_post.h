#pragma once

#include "client/render/post/uber_post.h"

namespace Lightfoot {

class Bloom;

/// Blurs what is bright in a camera's image through a pyramid of ever smaller copies, for the uber pass to add.
/// The main camera's may be made less often than the frames.
class BloomPost : public IExecute {
public:
    explicit BloomPost(UberData& uberData) : uberData(uberData) {}

    /// By the volume stack as it stands. It must have said yes before the step CamerRender.
    bool IsOpening(const PipelineContext& context);
    static AttributeFlag GetAttributeFlag() { return AttributeFlag::Intermediate | AttributeFlag::HDR; }

    void Execute(ProcessStep step, PipelineContext& context) override;

private:
    static constexpr float kFirstPassTime = 0.1f;

    bool IsDue(const PipelineContext& context);
    void Render(PipelineContext& context);
    Handle<Material> SetupMaterial(PipelineContext& context) const;
    void ApplyToUber() const;
    void ReleaseRT();

    UberData& uberData;
    Handle<Bloom> bloom;
    float passTime = kFirstPassTime;
    Handle<RenderTexture> postRT;
};

}  // namespace Lightfoot
