#include "client/render/bindings.h"

#include "client/render/effects/srp_effect.h"
#include "client/render/targets/render_textures.h"
#include "script/script_registry.h"

namespace Lightfoot {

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
                    return RenderTextures::GetTemporary(width, height, depthBufferBits, needAlpha);
                })
        .Static("GetTemporary",
                [](RtDimensionSize size, int depthBufferBits, RenderTextureFormat format) {
                    return RenderTextures::GetTemporary(size, depthBufferBits, format);
                })
        .Static("GetTemporary",
                [](const RenderTextureDescriptor& descriptor) { return RenderTextures::GetTemporary(descriptor); })
        .Static("ReleaseTemporary", &RenderTextures::ReleaseTemporary);
    registry.Class<SRPEffect, Behaviour>("SRPEffect")
        .Method("DisableOptimizeInUI", [](SRPEffect& effect) { effect.DisableOptimizeInUI(); })
        .Method("ResumeOptimizeInUI", [](SRPEffect& effect) { effect.ResumeOptimizeInUI(); })
        .Method("SetOverrideCalcRenderingFlag",
                [](SRPEffect& effect, int flags) { effect.SetOverrideCalcRenderingFlag(flags); })
        .Method("SetOverrideQualityLevel", [](SRPEffect& effect, int level) { effect.SetOverrideQualityLevel(level); });
}

}  // namespace Lightfoot
