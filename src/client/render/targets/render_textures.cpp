/*
 * Hands out temporary render textures, keeps a running count of them and their memory, and builds
 * descriptors in formats the device supports. Each GetTemporary overload ends in the one that
 * takes a descriptor, which counts the texture. ReleaseTemporary gives the texture back at once
 * but only notes the time, and Update takes it off the totals later. Counting runs between
 * Initialize and Dispose; outside that span textures are still handed out, uncounted. Sizes and
 * formats come from the camera and the quality settings.
 */
#include "client/render/targets/render_textures.h"

#include "base/state_text.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/render/frame/cameras.h"
#include "client/render/frame/pipeline_context.h"
#include "client/shell/timing/srp_time.h"
#include "engine/graphics/graphics.h"

namespace Lightfoot {
namespace {

// A released texture may be handed out again shortly, so it stays in the totals for a while. The
// comparison is strict: released at 10.0, it still counts at 11.0 and goes at an update after
// that.
constexpr float kCountedSecondsAfterRelease = 1.0f;

/// A camera draws into a target with colour, and the engine gives any such target one precision of depth, whatever is
/// asked for.
constexpr int kEngineDepthBits = 24;

struct TempRendertextureItem {
    Handle<RenderTexture> texture;
    // Measured once, when the texture is first counted, so that its removal subtracts exactly what
    // was added.
    int size = 0;

    /// Nothing while it is in use.
    std::optional<float> releaseTime;
};

struct State {
    std::vector<TempRendertextureItem> tempRts;
    bool isInitialize = false;
};

State state;

/// Kept by Dispose until the next Initialize: the totals go on showing what was counted when the engine stopped, and
/// the device's answers do not change.
struct Kept {
    /// What the device answered for each format asked about.
    std::map<RenderTextureFormat, bool> formatSupport;
    int totalRtCount = 0;
    int totalRtSize = 0;
};

Kept kept;

bool IsAtRest() {
    return state.tempRts.empty() && !state.isInitialize;
}

const Base::ServiceStates::Entry entry{"RenderTextures", state, IsAtRest};

// The pointer leads into the vector and holds only until an item is next added or erased.
TempRendertextureItem* FindItem(const Handle<RenderTexture>& texture) {
    const auto found = std::ranges::find(state.tempRts, texture, &TempRendertextureItem::texture);
    return found != state.tempRts.end() ? &*found : nullptr;
}

// Takes negative amounts for a removal. The sum wraps instead of overflowing, so subtracting the
// same sizes later still leads back to the right figure. WebGLMemory gets the same change, which
// keeps the two in step.
void AddToTotals(int count, int size) {
    kept.totalRtCount += count;
    kept.totalRtSize = WrappingAdd(kept.totalRtSize, size);
    WebGLMemory::AddGraphicMem(size);
}

void TryIncRtSize(const Handle<RenderTexture>& texture) {
    if (TempRendertextureItem* item = FindItem(texture)) {
        // The pool has handed out a texture that is still counted. Clearing the time puts it back
        // in use without counting it twice.
        item->releaseTime.reset();
    } else if (state.isInitialize) {
        state.tempRts.push_back({texture, WebGLMemory::CalcAssetMemSize(texture)});
        AddToTotals(1, state.tempRts.back().size);
    }
}

// Leaves the totals alone. A texture that was never counted, such as one obtained before
// Initialize, is passed over.
void TryDescRtSize(const Handle<RenderTexture>& texture) {
    if (TempRendertextureItem* item = FindItem(texture)) {
        item->releaseTime = SRPTime::GetFrameTime();
    }
}

// Replaces formats that have no alpha, or may have none on some devices, with one that does. HDR
// formats go to ARGBHalf to keep their range, and RGB565 goes to Default. The rest are returned as
// they are.
RenderTextureFormat WithAlpha(RenderTextureFormat format) {
    using enum RenderTextureFormat;
    if (format == DefaultHDR || format == RGB111110Float) {
        return ARGBHalf;
    }
    return format == RGB565 ? Default : format;
}

// A single step that is not tested again. RGB111110Float with alpha, for example, first becomes
// ARGBHalf, and Default if the device lacks that.
RenderTextureFormat GetFallback(RenderTextureFormat format) {
    using enum RenderTextureFormat;
    switch (format) {
        case ARGBHalf:
        case RGB565:
            return Default;
        case RGB111110Float:
            return DefaultHDR;
        case RHalf:
            return RFloat;
        default:
            return format;
    }
}

}  // namespace

void RenderTextures::Initialize() {
    // A second call while running changes nothing. A real start zeroes the totals and also forgets
    // the device's answers, which are then asked for anew.
    if (!std::exchange(state.isInitialize, true)) {
        kept = {};
    }
}

// Forgets the list without releasing any texture; their holders still have to do that. A release
// that comes afterwards finds no item and leaves the kept totals as they are.
void RenderTextures::Dispose() {
    state = {};
}

void RenderTextures::Update() {
    // Takes off at most one item per call, so two textures that age together leave the totals in
    // successive updates. Items in use have no release time and never match.
    const auto aged = std::ranges::find_if(state.tempRts, [](const TempRendertextureItem& item) {
        return item.releaseTime && SRPTime::GetFrameTime() - *item.releaseTime > kCountedSecondsAfterRelease;
    });
    if (aged != state.tempRts.end()) {
        AddToTotals(-1, -aged->size);
        state.tempRts.erase(aged);
    }
}

int RenderTextures::GetTotalRtCount() {
    return kept.totalRtCount;
}

int RenderTextures::GetTotalRtSize() {
    return kept.totalRtSize;
}

Handle<RenderTexture> RenderTextures::GetTemporary(const RenderTextureDescriptor& descriptor) {
    const Handle<RenderTexture> texture = RenderTexture::GetTemporary(descriptor);
    TryIncRtSize(texture);
    return texture;
}

Handle<RenderTexture> RenderTextures::GetTemporary(int width, int height, int depthBufferBits, bool needAlpha) {
    // ARGBHalf already has alpha, so the format lookup is not asked to add it. Without alpha, the
    // smaller RGB565 will do.
    const ColorRtForamt wanted = needAlpha ? ColorRtForamt::ARGBHalf : ColorRtForamt::RGB565;
    return GetTemporary(width, height, depthBufferBits, GetRenderTextureFormat(wanted, false));
}

Handle<RenderTexture> RenderTextures::GetTemporary(int width, int height, int depthBufferBits,
                                                   RenderTextureFormat format) {
    return GetTemporary({width, height, format, depthBufferBits});
}

Handle<RenderTexture> RenderTextures::GetTemporary(RtDimensionSize size, int depthBufferBits,
                                                   RenderTextureFormat format) {
    const auto [width, height] = GetRenderTextureSize(size);
    return GetTemporary(width, height, depthBufferBits, format);
}

void RenderTextures::ReleaseTemporary(const Handle<RenderTexture>& texture) {
    // Skipping empty handles lets a caller release a slot that it may never have filled.
    if (!texture.IsEmpty()) {
        RenderTexture::ReleaseTemporary(texture);
        TryDescRtSize(texture);
    }
}

// Scales the camera's pixel size, whereas the GetDepthRtDescriptor overload without a size takes
// GetCameraWidth and GetCamerHeight.
Vector2Int RenderTextures::GetRenderTextureSize(RtDimensionSize size) {
    return GetRenderTextureSize(size, {Cameras::GetCameraPixelWidth(), Cameras::GetCameraPixelHeight()});
}

Vector2Int RenderTextures::GetRenderTextureSize(RtDimensionSize size, Vector2Int pixelSize) {
    return {ToInt(ToScale(size) * static_cast<float>(pixelSize.x)),
            ToInt(ToScale(size) * static_cast<float>(pixelSize.y))};
}

RenderTextureFormat RenderTextures::GetRenderTextureFormat(ColorRtForamt format, bool isNeedAlpha) {
    // The cast needs each ColorRtForamt value to equal that of the matching RenderTextureFormat;
    // keep this so when adding one.
    const auto given = static_cast<RenderTextureFormat>(format);
    // Alpha is settled before support is tested, so the test and the fallback apply to the format
    // that will really be used. RGB565 with alpha is tested as Default.
    const RenderTextureFormat wanted = isNeedAlpha ? WithAlpha(given) : given;
    return SupportsRenderTextureFormat(wanted) ? wanted : GetFallback(wanted);
}

bool RenderTextures::SupportsRenderTextureFormat(RenderTextureFormat format) {
    // The new entry is only a placeholder until the device's answer overwrites it; later calls for
    // that format read the stored answer.
    const auto [entry, isNew] = kept.formatSupport.try_emplace(format);
    if (isNew) {
        entry->second = GraphicsCapabilities::SupportsRenderTextureFormat(format);
    }
    return entry->second;
}

int RenderTextures::GetDepthBit(const PipelineContext&) {
    return kEngineDepthBits;
}

RenderTextureDescriptor RenderTextures::GetColorRtDescriptor(const PipelineContext& context, int width, int height,
                                                             bool needAlpha) {
    return {width, height, GetRenderTextureFormat(context.quality.colorFormat, needAlpha)};
}

RenderTextureDescriptor RenderTextures::GetColorRtDescriptor(const PipelineContext& context, RtDimensionSize size,
                                                             bool needAlpha) {
    const auto [width, height] = GetRenderTextureSize(size);
    return GetColorRtDescriptor(context, width, height, needAlpha);
}

// Zero depth bits ask for colour only; the choice of format is the same as with depth.
RenderTextureDescriptor RenderTextures::GetHDRColorRtDescriptor(const PipelineContext& context, int width, int height,
                                                                bool needAlpha) {
    return GetHDRColorDepthRtDescriptor(context, width, height, needAlpha, 0);
}

RenderTextureDescriptor RenderTextures::GetHDRColorDepthRtDescriptor(const PipelineContext& context, int width,
                                                                     int height, bool needAlpha, int depthBufferBits) {
    const PipelineQualitySetting& quality = context.quality;
    // A camera that does not use HDR gets the ordinary colour format, so the result need not be an
    // HDR one.
    const ColorRtForamt format = Cameras::GetCameraIsUseHdr(context) ? quality.hdrColorFormat : quality.colorFormat;
    return {width, height, GetRenderTextureFormat(format, needAlpha), depthBufferBits};
}

RenderTextureDescriptor RenderTextures::GetDepthRtDescriptor(int depthBufferBits) {
    return GetDepthRtDescriptor(Cameras::GetCameraWidth(), Cameras::GetCamerHeight(), depthBufferBits);
}

RenderTextureDescriptor RenderTextures::GetDepthRtDescriptor(int width, int height, int depthBufferBits) {
    return {width, height, RenderTextureFormat::Depth, depthBufferBits};
}

RenderTextureDescriptor RenderTextures::GetGPUDepthRtDescriptor(RtDimensionSize size, int depthBufferBits) {
    const auto [width, height] = GetRenderTextureSize(size);
    return GetGPUDepthRtDescriptor(width, height, depthBufferBits);
}

// Keeps depth as one float channel in a colour format, unlike GetDepthRtDescriptor, which asks for
// a true depth format.
RenderTextureDescriptor RenderTextures::GetGPUDepthRtDescriptor(int width, int height, int depthBufferBits) {
    return {width, height, RenderTextureFormat::RFloat, depthBufferBits, true};
}

}  // namespace Lightfoot
