/*
 * Keeps a bit mask of reasons for each renderer, and forces the renderer off while its mask is not
 * zero. An entry whose mask has fallen to zero stays in the table until UnRegister or OnGameStop,
 * so callers have to unregister their renderers.
 */
#include "client/assets/renderers/renderer_visibles.h"

#include "base/handle_table.h"
#include "base/log.h"
#include "base/state_text.h"

namespace Lightfoot {
namespace {

constexpr size_t kExpectedMaxCount = 10000;

struct State {
    HandleTable<Renderer, int> renderDic;
    bool isWarmingLog = true;
};

State state;
const Base::ServiceStates::Entry entry{"RendererVisibles", state,
                                       [] { return state.renderDic.empty() && state.isWarmingLog; }};

int BitOf(RendererVisibles::RenderingReason reason) {
    return 1 << ToUnderlying(reason);
}

/// Kept out of SetForceRenderingOff, whose common path then needs no stack frame: a scene switch hides thousands of
/// renderers.
[[gnu::noinline]] void WarnOfLeak() {
    state.isWarmingLog = false;
    Log::Error("[RendererVisibles] SetForceRenderingOff, 数量超过预期值10000，可能已经泄漏！{0}",
               state.renderDic.size());
}

}  // namespace

Renderer* RendererVisibles::SetForceRenderingOff(const Handle<Renderer>& renderer, bool isForceRendererOff,
                                                 RenderingReason reason) {
    // Followed once: a scene switch hides thousands of renderers.
    Renderer* const target = renderer.Get();
    if (!target) {
        return nullptr;
    }
    int& mask = state.renderDic[renderer];
    // Changes one party's bit alone. With reasons 1 and 3 set the mask is 2 | 8 = 10; clearing
    // reason 1 leaves 8, so the renderer stays hidden until reason 3 is cleared too.
    mask = isForceRendererOff ? mask | BitOf(reason) : mask & ~BitOf(reason);
    target->SetForceRenderingOff(mask != 0);
    if (state.renderDic.size() > kExpectedMaxCount && state.isWarmingLog) [[unlikely]] {
        WarnOfLeak();
    }
    return target;
}

int RendererVisibles::GetForceRenderingOffReason(const Handle<Renderer>& renderer) {
    const int* mask = state.renderDic.Find(renderer);
    // A known renderer that nobody hides gives 0, an unknown one the bit of None, so a result
    // other than 0 does not by itself mean hidden.
    return mask ? *mask : BitOf(RenderingReason::None);
}

void RendererVisibles::UnRegister(const Handle<Renderer>& renderer) {
    state.renderDic.Remove(renderer);
}

void RendererVisibles::OnGameStop() {
    state = {};
}

}  // namespace Lightfoot
