/*
 * Asks for the main camera's depth map if the culling settings want a depth pyramid and the device
 * can compute one, and gives the pyramid's textures back when the pipeline is disposed. One
 * generator, shared through GetHizGenerator, holds those textures.
 */
#include "client/render/frame/cullings.h"

#include "client/render/frame/pipeline_context.h"
#include "client/render/settings/culling_settings.h"
#include "client/render/targets/render_textures.h"
#include "client/shell/system_infos.h"

namespace Lightfoot {
namespace {

HizGenerator hizGenerator;

void Release(Handle<RenderTexture>& texture) {
    if (texture) {
        // Empties the caller's handle, so a second release finds nothing to give back.
        RenderTextures::ReleaseTemporary(std::exchange(texture, nullptr));
    }
}

}  // namespace

AttributeFlag HizGenerator::GetAttributeFlag(const PipelineContext& context) {
    return context.isMainCamera && IsNeedGenerateHiz(context) ? AttributeFlag::DepthMap : AttributeFlag{};
}

bool HizGenerator::IsNeedGenerateHiz(const PipelineContext& context) {
    constexpr Vector3Int kGroupSize{32, 16, 1};
    // Compute support alone is not enough: the device must also accept this group size.
    return context.cullingSetting->hiz.useHiz && SystemInfos::IsSupportComputeShader() &&
           SystemInfos::IsSupportComputeGroupSize(kGroupSize.x, kGroupSize.y, kGroupSize.z);
}

void HizGenerator::ReleaseHizMipmap() {
    Release(hizMipmap);
    Release(hizMipmapPingPong);
}

AttributeFlag Cullings::GetAttributeFlag(const PipelineContext& context) {
    return HizGenerator::GetAttributeFlag(context);
}

void Cullings::Execute(ProcessStep step, PipelineContext&) {
    if (step == ProcessStep::PipelineDispose) {
        hizGenerator.ReleaseHizMipmap();
    }
}

HizGenerator& Cullings::GetHizGenerator() {
    return hizGenerator;
}

}  // namespace Lightfoot
