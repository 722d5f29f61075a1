/*
 * Answers questions about the graphics device by asking the engine's capabilities. The compute
 * answers are fetched at the first call and kept in function statics, while the other two are
 * asked anew each time.
 */
#include "client/shell/system_infos.h"

#include "engine/graphics/graphics.h"

namespace Lightfoot {

bool SystemInfos::IsSupportComputeShader() {
    static const bool isSupported = GraphicsCapabilities::SupportsComputeShaders();
    return isSupported;
}

ComputeGroupSize SystemInfos::GetMaxComputeGroup() {
    static const Vector3Int axes = GraphicsCapabilities::GetMaxComputeWorkGroupSize();
    static const int total = GraphicsCapabilities::GetMaxComputeWorkGroupInvocations();
    return {axes.x, axes.y, axes.z, total};
}

bool SystemInfos::IsSupportComputeGroupSize(int groupX, int groupY, int groupZ) {
    const ComputeGroupSize limit = GetMaxComputeGroup();
    // The total is a separate limit, and the 64-bit product keeps large sizes from overflowing:
    // 2048 * 2048 * 1024 is 2^32, too big for an int.
    return groupX <= limit.x && groupY <= limit.y && groupZ <= limit.z &&
           int64_t{groupX} * groupY * groupZ <= limit.total;
}

bool SystemInfos::IsUseLoadSoreActions() {
    return GraphicsCapabilities::UsesLoadStoreActions();
}

bool SystemInfos::IsSupportsInstancing() {
    return GraphicsCapabilities::SupportsInstancing();
}

}  // namespace Lightfoot
