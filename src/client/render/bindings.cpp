#include "client/render/bindings.h"

#include "base/errors.h"
#include "base/format.h"
#include "base/log.h"
#include "client/render/effects/srp_effect.h"
#include "client/render/targets/render_textures.h"
#include "engine/graphics/graphics.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

/// A script's size is outside input: none below one pixel, and none above what the device can hold, since the engine
/// would otherwise make a texture of the largest size without a word.
RenderTextureDescriptor CheckScriptSize(RenderTextureDescriptor descriptor) {
    if (descriptor.width < 1 || descriptor.height < 1) {
        throw ContractError(Format("a render texture needs a size of at least 1 x 1, not {0} x {1}", descriptor.width,
                                   descriptor.height));
    }
    const int limit = GraphicsCapabilities::GetMaxTextureSize();
    if (descriptor.width > limit || descriptor.height > limit) {
        const int askedWidth = descriptor.width;
        const int askedHeight = descriptor.height;
        descriptor.width = std::min(descriptor.width, limit);
        descriptor.height = std::min(descriptor.height, limit);
        Log::Warning("[RenderTextures] GetTemporary: {0} x {1} is above the device's limit, made {2} x {3}", askedWidth,
                     askedHeight, descriptor.width, descriptor.height);
    }
    return descriptor;
}

}  // namespace

void BindRender(ScriptRegistry& registry) {
    registry.Enum<RtDimensionSize>("RtDimensionSize");
    registry.Enum<RenderTextureFormat>("Vellum.RenderTextureFormat");
    registry.Class<RenderTextureDescriptor>("Vellum.RenderTextureDescriptor")
        .Constructor<>()
        .Field("width", &RenderTextureDescriptor::width)
        .Field("height", &RenderTextureDescriptor::height)
        .Field("depthBufferBits", &RenderTextureDescriptor::depthBufferBits)
        .Property(
            "colorFormat", [](RenderTextureDescriptor& descriptor) { return ToUnderlying(descriptor.colorFormat); },
            [](RenderTextureDescriptor& descriptor, RenderTextureFormat format) { descriptor.colorFormat = format; });
    registry.StaticClass("RenderTextures")
        .Static("GetTemporary",
                [](int width, int height, int depthBufferBits, bool needAlpha) {
                    const RenderTextureDescriptor checked = CheckScriptSize({width, height});
                    return RenderTextures::GetTemporary(checked.width, checked.height, depthBufferBits, needAlpha);
                })
        .Static("GetTemporary",
                [](RtDimensionSize size, int depthBufferBits, RenderTextureFormat format) {
                    return RenderTextures::GetTemporary(size, depthBufferBits, format);
                })
        .Static("GetTemporary",
                [](const RenderTextureDescriptor& descriptor) {
                    return RenderTextures::GetTemporary(CheckScriptSize(descriptor));
                })
        .Static("ReleaseTemporary", &RenderTextures::ReleaseTemporary);
    registry.Class<SRPEffect, Behaviour>("SRPEffect")
        .Method("DisableOptimizeInUI", [](SRPEffect& effect) { effect.DisableOptimizeInUI(); })
        .Method("ResumeOptimizeInUI", [](SRPEffect& effect) { effect.ResumeOptimizeInUI(); })
        .Method("SetOverrideCalcRenderingFlag",
                [](SRPEffect& effect, int flags) { effect.SetOverrideCalcRenderingFlag(flags); })
        .Method("SetOverrideQualityLevel", [](SRPEffect& effect, int level) { effect.SetOverrideQualityLevel(level); });
}

}  // namespace Lightfoot
