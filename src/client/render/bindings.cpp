/*
 * Registers the script interface for render textures and particle effects: two enums, a texture
 * descriptor, the RenderTextures functions and the SRPEffect class. The functions and methods pass
 * their arguments on to the C++ calls of the same name, but a size given in pixels first goes
 * through CheckScriptSize, which throws or cuts. The Describe texts state the behaviour in words,
 * so a change to a binding needs its text changed too.
 */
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
    // Zero and negative sides are refused, not raised to 1. A descriptor fresh from its script
    // constructor is 0 x 0, so it fails here until both sides are set.
    if (descriptor.width < 1 || descriptor.height < 1) {
        throw ContractError(Format("a render texture needs a size of at least 1 x 1, not {0} x {1}", descriptor.width,
                                   descriptor.height));
    }
    // The sides are cut one by one, so the shape can change: under a limit of 4096, 8192 x 1024
    // becomes 4096 x 1024. The descriptor came by value, so the script's own object keeps its
    // size.
    const int limit = GraphicsCapabilities::GetMaxTextureSize();
    if (descriptor.width > limit || descriptor.height > limit) {
        // Kept for the warning, since the next lines overwrite the fields.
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
    registry.Enum<RtDimensionSize>("RtDimensionSize")
        .Describe("A share of the main camera's pixel size in percent, from Full (100) down to Percent10.");
    registry.Enum<RenderTextureFormat>("Vellum.RenderTextureFormat")
        .Describe("The pixel format of a render texture, under the engine's numbers.");
    registry.Class<RenderTextureDescriptor>("Vellum.RenderTextureDescriptor")
        .Describe("The size, format and depth of a render texture to borrow.")
        .Constructor<>()
        .Describe("a new descriptor of 0 x 0 pixels in the default format, without depth.")
        .Field("width", &RenderTextureDescriptor::width)
        .Describe("the width in pixels.")
        .Field("height", &RenderTextureDescriptor::height)
        .Describe("the height in pixels.")
        .Field("depthBufferBits", &RenderTextureDescriptor::depthBufferBits)
        .Describe("0 for no depth; any more gives 24 bits of depth and 8 of stencil.")
        .Property(
            "colorFormat", [](RenderTextureDescriptor& descriptor) { return ToUnderlying(descriptor.colorFormat); },
            [](RenderTextureDescriptor& descriptor, RenderTextureFormat format) { descriptor.colorFormat = format; })
        .Describe("the pixel format, read as its number and set as a Vellum.RenderTextureFormat.");
    registry.StaticClass("RenderTextures")
        .Describe("Lends scratch render textures and counts them until a second after their return.")
        .Static("GetTemporary",
                [](int width, int height, int depthBufferBits, bool needAlpha) {
                    // This descriptor just carries the two sides through the check; depth and
                    // alpha go on as the script gave them.
                    const RenderTextureDescriptor checked = CheckScriptSize({width, height});
                    return RenderTextures::GetTemporary(checked.width, checked.height, depthBufferBits, needAlpha);
                })
        .Describe(
            "a scratch render texture of a width and height in pixels, depth bits and alpha, or of a share of the "
            "camera's size, or as a descriptor says; below 1 x 1 is an error, above the device's limit is cut to it.")
        .Static("GetTemporary",
                [](RtDimensionSize size, int depthBufferBits, RenderTextureFormat format) {
                    // No size check here: the script picks a share of the camera's size and gives
                    // no pixels.
                    return RenderTextures::GetTemporary(size, depthBufferBits, format);
                })
        .Static("GetTemporary",
                [](const RenderTextureDescriptor& descriptor) {
                    // Of the descriptor's fields the check changes just width and height.
                    return RenderTextures::GetTemporary(CheckScriptSize(descriptor));
                })
        .Static("ReleaseTemporary", &RenderTextures::ReleaseTemporary)
        .Describe("gives a borrowed texture back; nil is ignored.");
    // The overrides are plain ints so that a negative value can mean none. Zero is a real value:
    // as flags it puts no test in force, so nothing is hidden by one, while 3 asks for quality and
    // screen size. The forced off bit has no result that could pass; flags that contain it, such
    // as 8 or 9, hide the renderers, as EffectLogic::UpdateRendererActive shows.
    registry.Class<SRPEffect, Behaviour>("SRPEffect")
        .Describe(
            "The root of a particle effect, which decides for each of its renderers whether it is drawn, by quality, "
            "distance and size on screen.")
        .Method("DisableOptimizeInUI", [](SRPEffect& effect) { effect.DisableOptimizeInUI(); })
        .Describe("for an effect shown in the interface: draws every renderer at the best quality, with no culling.")
        .Method("ResumeOptimizeInUI", [](SRPEffect& effect) { effect.ResumeOptimizeInUI(); })
        .Describe("ends what DisableOptimizeInUI did, so that quality and culling apply again.")
        .Method("SetOverrideCalcRenderingFlag",
                [](SRPEffect& effect, int flags) { effect.SetOverrideCalcRenderingFlag(flags); })
        .Describe(
            "the tests that a renderer must pass to be drawn, as bits (quality 1, screen size 2, quality LOD 4, forced "
            "off 8, particle size 16), in place of the effect's own; a negative value ends the override.")
        .Method("SetOverrideQualityLevel", [](SRPEffect& effect, int level) { effect.SetOverrideQualityLevel(level); })
        .Describe(
            "draws the renderers meant for a quality level, 0 (best) to 3 (low), whatever the settings say; a negative "
            "value ends the override.");
}

}  // namespace Lightfoot
