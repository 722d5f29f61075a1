#include "client/assets/renderers/renderer_visibles.h"

#include <unordered_map>

#include "base/log.h"

namespace Lightfoot {
namespace {

constexpr size_t kExpectedMaxCount = 10000;

std::unordered_map<Handle<Renderer>, int> renderDic;
bool isWarmingLog = true;

int BitOf(RendererVisibles::RenderingReason reason) {
    return 1 << ToUnderlying(reason);
}

}  // namespace

void RendererVisibles::SetForceRenderingOff(const Handle<Renderer>& renderer, bool isForceRendererOff,
                                            RenderingReason reason) {
    if (!renderer) {
        return;
    }
    int& mask = renderDic[renderer];
    mask = isForceRendererOff ? mask | BitOf(reason) : mask & ~BitOf(reason);
    renderer->SetForceRenderingOff(mask != 0);
    if (renderDic.size() > kExpectedMaxCount && std::exchange(isWarmingLog, false)) {
        Log::Error("[RendererVisibles] SetForceRenderingOff, 数量超过预期值10000，可能已经泄漏！{0}", renderDic.size());
    }
}

int RendererVisibles::GetForceRenderingOffReason(const Handle<Renderer>& renderer) {
    const auto found = renderDic.find(renderer);
    return found == renderDic.end() ? BitOf(RenderingReason::None) : found->second;
}

void RendererVisibles::UnRegister(const Handle<Renderer>& renderer) {
    renderDic.erase(renderer);
}

void RendererVisibles::OnGameStop() {
    renderDic.clear();
    isWarmingLog = true;
}

}  // namespace Lightfoot
