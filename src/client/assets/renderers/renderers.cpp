#include "client/assets/renderers/renderers.h"

#include "base/handle_map.h"
#include "base/ordered_map.h"
#include "base/state_text.h"
#include "client/assets/renderers/renderer_visibles.h"

namespace Lightfoot {
namespace {

constexpr auto kReason = RendererVisibles::RenderingReason::PowerTesting;

struct Listing {
    Renderers::RendererTag tag = {};
    /// Removed, but kept for a while: a scene switch removes thousands of renderers and adds the same objects back at
    /// once, which then take their places again.
    bool isRemoved = false;
};

struct State {
    HandleMap<Renderer, Listing> renderDic;
    /// How many of the entries in renderDic are removed ones.
    size_t removedCount = 0;
    OrderedSet<Renderers::RendererTag> powerTestingTagSet;
};

State state;

bool IsAtRest() {
    return state.renderDic.empty() && state.removedCount == 0 && state.powerTestingTagSet.empty();
}

const Base::ServiceStates::Entry entry{"Renderers", state, IsAtRest};

/// Erases the entries that were removed, once they are more than half of the table, so that each erasure is paid for
/// by the removals before it and the table never grows past twice the most renderers that it has held at once.
[[gnu::noinline]] void TryEraseRemoved() {
    if (state.removedCount * 2 <= state.renderDic.size()) {
        return;
    }
    std::vector<Handle<Renderer>> removed;
    removed.reserve(state.removedCount);
    state.renderDic.ForEach([&](const Handle<Renderer>& renderer, const Listing& listing) {
        if (listing.isRemoved) {
            removed.push_back(renderer);
        }
    });
    for (const Handle<Renderer>& renderer : removed) {
        state.renderDic.Remove(renderer);
    }
    state.removedCount = 0;
}

/// A renderer that the table lacks. Kept out of Renderers::Add, whose common path, a renderer of a switched scene that
/// comes back, then needs no stack frame.
[[gnu::noinline]] void AddNew(const Handle<Renderer>& renderer, Renderers::RendererTag rendererTag) {
    TryEraseRemoved();
    state.renderDic.TryAdd(renderer, {rendererTag});
}

[[gnu::noinline]] void HideIfPowerTesting(const Handle<Renderer>& renderer, Renderers::RendererTag rendererTag) {
    if (state.powerTestingTagSet.Contains(rendererTag)) {
        RendererVisibles::SetForceRenderingOff(renderer, true, kReason);
    }
}

}  // namespace

void Renderers::Add(const Handle<Renderer>& renderer, RendererTag rendererTag) {
    if (!renderer) {
        return;
    }
    if (Listing* listing = state.renderDic.Find(renderer)) {
        if (listing->isRemoved) {
            *listing = {rendererTag};
            --state.removedCount;
        }
    } else {
        AddNew(renderer, rendererTag);
    }
    if (!state.powerTestingTagSet.empty()) [[unlikely]] {
        HideIfPowerTesting(renderer, rendererTag);
    }
}

void Renderers::Remove(const Handle<Renderer>& renderer) {
    if (Listing* listing = state.renderDic.Find(renderer); listing && !listing->isRemoved) {
        listing->isRemoved = true;
        ++state.removedCount;
    }
}

void Renderers::SetForceRenderingOffInPowerTesting(RendererTag rendererTag, bool isForceRendererOff) {
    if (isForceRendererOff) {
        state.powerTestingTagSet.Add(rendererTag);
    } else {
        state.powerTestingTagSet.Remove(rendererTag);
    }
    state.renderDic.ForEach([&](const Handle<Renderer>& renderer, const Listing& listing) {
        if (!listing.isRemoved && listing.tag == rendererTag) {
            RendererVisibles::SetForceRenderingOff(renderer, isForceRendererOff, kReason);
        }
    });
}

void Renderers::OnGameStop() {
    state = {};
}

}  // namespace Lightfoot
