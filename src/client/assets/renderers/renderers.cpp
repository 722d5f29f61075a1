#include "client/assets/renderers/renderers.h"

#include "base/handle_map.h"
#include "base/ordered_map.h"
#include "client/assets/renderers/renderer_visibles.h"

namespace Lightfoot {
namespace {

constexpr auto kReason = RendererVisibles::RenderingReason::PowerTesting;

HandleMap<Renderer, Renderers::RendererTag> renderDic;
OrderedSet<Renderers::RendererTag> powerTestingTagSet;

}  // namespace

void Renderers::Add(const Handle<Renderer>& renderer, RendererTag rendererTag) {
    if (!renderer) {
        return;
    }
    renderDic.TryAdd(renderer, rendererTag);
    if (!powerTestingTagSet.empty() && powerTestingTagSet.Contains(rendererTag)) {
        RendererVisibles::SetForceRenderingOff(renderer, true, kReason);
    }
}

void Renderers::Remove(const Handle<Renderer>& renderer) {
    renderDic.Remove(renderer);
}

void Renderers::SetForceRenderingOffInPowerTesting(RendererTag rendererTag, bool isForceRendererOff) {
    if (isForceRendererOff) {
        powerTestingTagSet.Add(rendererTag);
    } else {
        powerTestingTagSet.Remove(rendererTag);
    }
    renderDic.ForEach([&](const Handle<Renderer>& renderer, RendererTag tag) {
        if (tag == rendererTag) {
            RendererVisibles::SetForceRenderingOff(renderer, isForceRendererOff, kReason);
        }
    });
}

void Renderers::OnGameStop() {
    renderDic.Clear();
    powerTestingTagSet.Clear();
}

}  // namespace Lightfoot
