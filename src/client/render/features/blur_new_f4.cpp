/*
 * Draws the active color target through a chain of ever smaller temporary targets and back up,
 * then copies the result to the destination. Execute leads to Blur, which records it all in one
 * set of commands: RecordPyramid takes the temporaries, and Blur releases them once the final copy
 * is recorded. The setters only store values, which count from the next Execute on.
 */
#include "client/render/features/blur_new_f4.h"

#include "base/format.h"
#include "client/render/frame/pipeline_context.h"
#include "client/render/settings/pipeline_resources.h"
#include "client/render/targets/render_target.h"
#include "client/render/targets/render_textures.h"

namespace Lightfoot {
namespace {

const PropertyId kOffsetsId = "_Offsets";

/// The radius is in pixels of an image of this height, so that a blur looks the same on every screen.
constexpr float kReferenceHeight = 512.0f;

}  // namespace

BlurNewF4::BlurNewF4(std::string_view tag) : commandsName(Format("{0}BlurNewFeature", tag)) {
    // The names are built once here and not in each frame: tag A gives A_BlurMipV0 and A_BlurMipH0
    // for level 0.
    for (int level = 0; level < kMaxCount; ++level) {
        pyramid[level] = {Format("{0}_BlurMipV{1}", tag, level), Format("{0}_BlurMipH{1}", tag, level)};
    }
}

void BlurNewF4::SetValueAll(float radius, int iterationCount) {
    gaussianMaxRadius = radius;
    // The count indexes the pyramid, so it must never exceed the array.
    count = Clamp(iterationCount, 0, kMaxCount);
}

void BlurNewF4::SetOverrideDestRt(const RenderTargetIdentifier& destination, RtDimensionSize size) {
    overrideDestRt = destination;
    overrideRtSize = size;
}

AttributeFlag BlurNewF4::GetAttributeFlag(PipelineContext&) {
    AttributeFlag flags = AttributeFlag::Intermediate | AttributeFlag::SingleInPassEvent;
    SetFlags(flags, AttributeFlag::OverrideIntermediate, isUseOverrideIntermediate);
    return flags;
}

void BlurNewF4::Blur(PipelineContext& context) const {
    if (overrideDestRt == RenderTargetIdentifier()) {
        return;
    }
    context.RunCommands(commandsName, [&](CommandBuffer& cmd) {
        const RenderTargetIdentifier blurred = RecordPyramid(cmd, context.resources->featureMaterials.blur);
        cmd.Blit(blurred, overrideDestRt, context.TryGetSharedMaterial(context.resources->builtinShaders.blit));
        // Releases exactly the levels that RecordPyramid took, which depends on the same count.
        for (const Level& level : std::span(pyramid).first(count)) {
            cmd.ReleaseTemporaryRT(level.ver);
            cmd.ReleaseTemporaryRT(level.hor);
        }
    });
    RenderTarget::RevertRenderTarget(context);
}

RenderTargetIdentifier BlurNewF4::RecordPyramid(CommandBuffer& cmd, const Handle<Material>& material) const {
    const Vector2Int size = RenderTextures::GetRenderTextureSize(overrideRtSize);
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    RenderTargetIdentifier source = RenderTarget::GetActiveColorRT();
    const auto blurInto = [&](const Level& level) {
        cmd.SetGlobalVector(kOffsetsId, {0.0f, gaussianMaxRadius / kReferenceHeight, 0.0f, 0.0f});
        cmd.Blit(source, level.ver, material);
        // Dividing by the aspect keeps the blur round: at 2:1, a radius of 2 is 2/512 of the
        // height but 1/512 of the width.
        cmd.SetGlobalVector(kOffsetsId, {gaussianMaxRadius / aspect / kReferenceHeight, 0.0f, 0.0f, 0.0f});
        cmd.Blit(level.ver, level.hor, material);
        source = level.hor;
    };

    const RenderTextureFormat format = RenderTextures::GetRenderTextureFormat(ColorRtForamt::RGB565, false);
    for (int level = 0; level < count; ++level) {
        // A 1920x1080 start gives 960x540 and 480x270 next. A shift can reach 0 on small sizes,
        // hence the floor of 1.
        const RenderTextureDescriptor descriptor{std::max(size.x >> level, 1), std::max(size.y >> level, 1), format};
        cmd.GetTemporaryRT(pyramid[level].ver, descriptor, FilterMode::Bilinear);
        cmd.GetTemporaryRT(pyramid[level].hor, descriptor, FilterMode::Bilinear);
        blurInto(pyramid[level]);
    }
    // The smallest level already holds the source, so the way up starts one above it: a count of 3
    // runs 0, 1, 2, then 1, 0. Counts of 0 and 1 skip this loop.
    for (int level = count - 2; level >= 0; --level) {
        blurInto(pyramid[level]);
    }
    return source;
}

}  // namespace Lightfoot
