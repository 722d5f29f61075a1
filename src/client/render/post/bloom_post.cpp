/*
 * Makes the bloom texture for a camera and hands it to the uber pass through the shared UberData.
 * IsOpening fetches the Bloom settings that the later steps read, so it comes before Execute.
 * Execute renders a new pyramid when one is due, or keeps the texture of an earlier frame, and
 * fills UberData in either case. The result in postRT outlives the frame, until the next render or
 * the disposal of the pipeline, while the pyramid's own textures are released in the commands that
 * made them.
 */
#include "client/render/post/bloom_post.h"

#include "base/format.h"
#include "client/render/frame/cameras.h"
#include "client/render/frame/pipeline_context.h"
#include "client/render/post/volume_components.h"
#include "client/render/settings/qev_render_pipeline_asset.h"
#include "client/render/targets/render_target.h"
#include "client/render/targets/render_textures.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {
namespace {

constexpr int kMaxPyramidSize = 8;
constexpr float kLeastScatter = 0.05f;
constexpr float kGreatestScatter = 0.95f;

/// The share of the threshold over which bloom fades in.
constexpr float kKneeShare = 0.5f;

// The values are passed to Blit as pass indices, so their order has to match the passes of the
// bloom shader.
enum BloomPass { kPrefilter, kBlurAcross, kBlurUp, kUpsample };

using LevelIds = std::array<PropertyId, kMaxPyramidSize>;

LevelIds MakeLevelIds(std::string_view stem) {
    LevelIds ids;
    for (int level = 0; level < kMaxPyramidSize; ++level) {
        ids[level] = Format("{0}{1}", stem, level);
    }
    return ids;
}

const PropertyId kParamsId = "_Params";
const PropertyId kMainTexLowMipId = "_MainTexLowMip";
const LevelIds kMipUp = MakeLevelIds("_BloomMipUp");
const LevelIds kMipDown = MakeLevelIds("_BloomMipDown");

// Stops the halving before the copies get too small to matter. For 512 by 256 the logarithm is 9,
// so at most 8 levels are allowed, and a pyramidSize of 5 gives 5. Tiny sizes and settings below 1
// still give one level.
int CountLevels(const RenderTextureDescriptor& largest, int pyramidSize) {
    const int floorOfLog2 = std::bit_width(static_cast<uint32_t>(std::max(largest.width, largest.height))) - 1;
    return std::clamp(std::min(floorOfLog2 - 1, pyramidSize), 1, kMaxPyramidSize);
}

void RecordWayDown(CommandBuffer& cmd, const Handle<Material>& material, RenderTextureDescriptor descriptor,
                   int levels) {
    cmd.GetTemporaryRT(kMipDown[0], descriptor, FilterMode::Bilinear);
    cmd.Blit(RenderTarget::GetActiveColorRT(), kMipDown[0], material, kPrefilter);
    for (int level = 1; level < levels; ++level) {
        descriptor.width = std::max(descriptor.width / 2, 1);
        descriptor.height = std::max(descriptor.height / 2, 1);
        cmd.GetTemporaryRT(kMipDown[level], descriptor, FilterMode::Bilinear);
        cmd.GetTemporaryRT(kMipUp[level], descriptor, FilterMode::Bilinear);
        // The blur is split by axis: kMipUp is scratch space for the first half, and kMipDown
        // receives the finished level. RecordWayUp may therefore overwrite kMipUp.
        cmd.Blit(kMipDown[level - 1], kMipUp[level], material, kBlurAcross);
        cmd.Blit(kMipUp[level], kMipDown[level], material, kBlurUp);
    }
}

void RecordWayUp(CommandBuffer& cmd, const Handle<Material>& material, int levels,
                 const Handle<RenderTexture>& result) {
    // With one level the loop below does not run, so the prefiltered image is copied as it is.
    if (levels == 1) {
        cmd.Blit(kMipDown[0], result);
    }
    for (int level = levels - 2; level >= 0; --level) {
        // With 3 levels, level 1 joins kMipDown[1] and kMipDown[2] into kMipUp[1], then level 0
        // joins kMipDown[0] and kMipUp[1] into the result. The texture is set through the command
        // buffer because it changes between blits that run later.
        cmd.SetGlobalTexture(kMainTexLowMipId, level == levels - 2 ? kMipDown[level + 1] : kMipUp[level + 1]);
        cmd.Blit(kMipDown[level], level > 0 ? RenderTargetIdentifier(kMipUp[level]) : result, material, kUpsample);
    }
    for (int level = 0; level < levels; ++level) {
        cmd.ReleaseTemporaryRT(kMipDown[level]);
        cmd.ReleaseTemporaryRT(kMipUp[level]);
    }
}

float GetRatio(int width, int height) {
    return static_cast<float>(width) / static_cast<float>(height);
}

/// Crops the dirt to the shape of the screen, about its centre.
Vector4 GetDirtScaleOffset(const Texture& dirt) {
    const float dirtRatio = GetRatio(dirt.GetWidth(), dirt.GetHeight());
    const float screenRatio = GetRatio(Cameras::GetCameraWidth(), Cameras::GetCamerHeight());
    // At least one of the two is 1. A square dirt texture on a 1920 by 1080 screen gives width 1
    // and height 0.5625, with a vertical offset of 0.21875.
    const float width = std::min(screenRatio / dirtRatio, 1.0f);
    const float height = std::min(dirtRatio / screenRatio, 1.0f);
    return {width, height, (1.0f - width) / 2.0f, (1.0f - height) / 2.0f};
}

}  // namespace

bool BloomPost::IsOpening(const PipelineContext& context) {
    if (!context.postProcessing.IsOpenPostComponent(context,
                                                    PipelinePostProcessingSetting::PostProcessingFlag::Bloom)) {
        // While bloom is switched off, the clock is held at the configured value, from which it
        // goes on when bloom returns.
        passTime = context.setting->resetFrameTime;
        return false;
    }
    bloom = VolumeStack::GetComponent<Bloom>();
    return bloom && bloom->IsActive();
}

void BloomPost::Execute(ProcessStep step, PipelineContext& context) {
    if (step == ProcessStep::CamerRender) {
        // IsDue goes first because it also advances the clock, which has to happen even when a
        // missing texture forces a render.
        if (IsDue(context) || !postRT) {
            Render(context);
        }
        ApplyToUber();
    } else if (step == ProcessStep::PipelineDispose) {
        ReleaseRT();
    }
}

bool BloomPost::IsDue(const PipelineContext& context) {
    const int frameRate = context.postProcessing.bloomFrameRate;
    if (!context.setting->enableLimitFrameRate || !context.isMainCamera || frameRate <= 0) {
        return true;
    }
    const float interval = 1.0f / static_cast<float>(frameRate);
    // A frame adds at most one interval, so a long stall builds up no backlog. At a bloomFrameRate
    // of 30 and 60 frames a second, each frame adds half an interval and, once the initial time is
    // used up, about every second frame renders.
    passTime += std::min(SRPTime::GetDeltaTime(), interval);
    if (passTime < interval) {
        return false;
    }
    passTime -= interval;
    return true;
}

void BloomPost::Render(PipelineContext& context) {
    const auto [width, height] = RenderTextures::GetRenderTextureSize(context.postProcessing.bloomPrefilterSize);
    const RenderTextureDescriptor largest{width, height,
                                          RenderTextures::GetRenderTextureFormat(ColorRtForamt::RGB111110Float, false)};
    const int levels = CountLevels(largest, context.postProcessing.bloomPyramidSize);
    const Handle<Material> material = SetupMaterial(context);

    // The old texture goes back before a new one is requested, so two are not held at once.
    ReleaseRT();
    postRT = RenderTextures::GetTemporary(largest);
    context.RunCommands("PostPosing Bloom", [&](CommandBuffer& cmd) {
        RecordWayDown(cmd, material, largest, levels);
        RecordWayUp(cmd, material, levels, postRT);
    });
}

Handle<Material> BloomPost::SetupMaterial(PipelineContext& context) const {
    // The threshold is set in gamma space but compared with linear colour, so it is converted
    // through a red channel. The default 0.9 becomes about 0.79, with a knee of about 0.39.
    const float threshold = Color(bloom->threshold.GetValue(), 0.0f, 0.0f).Linear().r;
    const float scatter = Lerp(kLeastScatter, kGreatestScatter, bloom->scatter.GetValue());
    const Handle<Material> material = context.TryGetSharedMaterial(context.resources->postShaders.bloom);
    material->SetVector(kParamsId, {scatter, bloom->clamp.GetValue(), threshold, threshold * kKneeShare});
    return material;
}

void BloomPost::ApplyToUber() const {
    const Color tint = bloom->tint.GetValue().Linear();
    const Handle<Texture>& dirt = bloom->dirtTexture.GetValue();
    uberData.bloomIsActed = true;
    uberData.bloomParams = {bloom->intensity.GetValue(), tint.r, tint.g, tint.b};
    uberData.bloomTexture = postRT;
    // The black fallback adds no dirt, and it keeps the handle valid for the dereference on the
    // next line.
    uberData.bloomDirtTexture = dirt ? dirt : Handle<Texture>(Texture2D::GetBlackTexture());
    uberData.bloomDirtScaleOffset = GetDirtScaleOffset(*uberData.bloomDirtTexture);
    uberData.bloomDirtIntensity = bloom->dirtIntensity.GetValue();
}

void BloomPost::ReleaseRT() {
    // Leaves postRT null, so a repeated release cannot return the same texture twice and Execute
    // knows that it has to render.
    RenderTextures::ReleaseTemporary(std::exchange(postRT, nullptr));
}

}  // namespace Lightfoot
