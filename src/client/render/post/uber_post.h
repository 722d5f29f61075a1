#pragma once

#include "client/render/frame/execute.h"
#include "engine/graphics/pipeline/command_buffer.h"

namespace Lightfoot {

/// What the effects of one camera leave for the uber pass.
struct UberData {
    bool IsActive() const { return bloomIsActed; }
    void Clear() { *this = {}; }

    bool bloomIsActed = false;

    /// Intensity, and the tint in linear space.
    Vector4 bloomParams;
    Handle<RenderTexture> bloomTexture;
    Vector4 bloomDirtScaleOffset;
    float bloomDirtIntensity = 0.0f;
    Handle<Texture> bloomDirtTexture;
};

/// Lays the results of all effects over the image in one pass: onto the screen, unless a later camera still needs the
/// intermediate target.
class UberPost : public IExecute, public IBlit {
public:
    explicit UberPost(const UberData& uberData) : uberData(uberData) {}

    void Execute(ProcessStep step, PipelineContext& context) override;
    void BlitToBackBuffer(PipelineContext& context, const RenderTargetIdentifier& colorRT) override;

private:
    void BlitToNextImtermediate(PipelineContext& context) const;

    /// Returns the material to draw with.
    Handle<Material> SetupRender(PipelineContext& context, CommandBuffer& cmd) const;

    const UberData& uberData;
};

}  // namespace Lightfoot
