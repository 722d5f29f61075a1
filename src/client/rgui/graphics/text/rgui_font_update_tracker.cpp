/*
 * Listens for rebuilt font textures and makes the texts that use the font rebuild themselves.
 * Texts are tracked per font once Initialize has run. On a rebuild, the text generators are told
 * first, then the font's texts are listed by canvas and called one by one. OnGameStop forgets all
 * texts and stops listening.
 */
#include "client/rgui/graphics/text/rgui_font_update_tracker.h"

#include <algorithm>
#include "base/state_text.h"

#include "base/ordered_map.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/graphics/text/rgui_text.h"
#include "engine/scene/guarded_call.h"
#include "engine/text/font.h"

namespace Lightfoot {
namespace {

struct State {
    // The pointers are raw and ListByCanvas reads through them, so a text must be untracked before
    // it is destroyed.
    std::unordered_map<Handle<Font>, OrderedSet<RGUIText*>> tracked;
    bool isInitialized = false;
};

State state;
const Base::ServiceStates::Entry entry{"RGUIFontUpdateTracker", state,
                                       [] { return state.tracked.empty() && !state.isInitialized; }};

/// A snapshot, since rebuilding a text runs callbacks.
std::vector<Ref<RGUIText>> ListByCanvas(const OrderedSet<RGUIText*>& texts) {
    OrderedMap<RGUINode*, std::vector<RGUIText*>> textsOfCanvas;
    for (RGUIText* text : texts) {
        textsOfCanvas[text->node->canvasNode].push_back(text);
    }
    std::vector<Ref<RGUIText>> ordered;
    for (const auto& [canvasNode, group] : textsOfCanvas) {
        ordered.insert(ordered.end(), group.begin(), group.end());
    }
    // The partition is stable, so groups keep their order and texts stay together: canvas A, no
    // canvas, canvas B becomes A, B, no canvas.
    std::ranges::stable_partition(ordered, [](const Ref<RGUIText>& text) { return text->node->canvasNode != nullptr; });
    return ordered;
}

}  // namespace

void RGUIFontUpdateTracker::Initialize() {
    // A second call finds the flag set and does not add the callback again.
    if (!std::exchange(state.isInitialized, true)) {
        Font::textureRebuilt.Add(RebuildForFont);
    }
}

void RGUIFontUpdateTracker::OnGameStop() {
    state = {};
    Font::textureRebuilt.Remove(RebuildForFont);
}

void RGUIFontUpdateTracker::TrackFontRebuild(const Handle<Font>& font, RGUIText& text) {
    if (state.isInitialized && font) {
        state.tracked[font].Add(&text);
    }
}

void RGUIFontUpdateTracker::UntrackFontRebuild(const Handle<Font>& font, RGUIText& text) {
    if (const auto texts = state.tracked.find(font); texts != state.tracked.end()) {
        // The font's entry remains even when its set is empty, until OnGameStop clears the map.
        texts->second.Remove(&text);
    }
}

void RGUIFontUpdateTracker::RebuildForFont(const Handle<Font>& font) {
    // This comes before any text rebuilds, and also happens for a font that has no tracked texts.
    RGUITextGenerators::OnRebuildForFont();
    const auto texts = state.tracked.find(font);
    if (texts == state.tracked.end()) {
        return;
    }
    for (const Ref<RGUIText>& text : ListByCanvas(texts->second)) {
        // An earlier rebuild in this loop may have destroyed this text.
        if (text) {
            GuardedCall([&] { text->OnRebuildFont(); });
        }
    }
}

}  // namespace Lightfoot
