#include "client/render/frame/cullings.h"

#include "client/render/frame/pipeline_context.h"
#include "client/render/settings/culling_settings.h"
#include "client/shell/system_infos.h"

namespace Lightfoot {

AttributeFlag Cullings::GetAttributeFlag(const PipelineContext& context) {
    return context.isMainCamera && IsNeedGenerateHiz(context) ? AttributeFlag::DepthMap : AttributeFlag{};
}

bool Cullings::IsNeedGenerateHiz(const PipelineContext& context) {
    constexpr Vector3Int kGroupSize{32, 16, 1};
    return context.cullingSetting->hiz.useHiz && SystemInfos::IsSupportComputeShader() &&
           SystemInfos::IsSupportComputeGroupSize(kGroupSize.x, kGroupSize.y, kGroupSize.z);
}

}  // namespace Lightfoot
