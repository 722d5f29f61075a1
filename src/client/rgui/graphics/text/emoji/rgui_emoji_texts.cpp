/*
 * Keeps the state that emoji texts have in common: an atlas with its material, the set of texts to
 * redraw, and the lookup table built from the emoji asset. Texts register themselves, and when the
 * atlas load reports back, RedrawAll marks them dirty. Stopping the game resets the atlas and the
 * set together, while the lookup stays.
 */
#include "client/rgui/graphics/text/emoji/rgui_emoji_texts.h"

#include "base/state_text.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/rgui/graphics/text/emoji/emoji_atlas.h"
#include "client/rgui/graphics/text/emoji/rgui_emoji_text.h"
#include "engine/scene/guarded_call.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kTableName = "rguiemojiasset.asset";

struct State {
    EmojiAtlas atlas;
    OrderedSet<RGUIEmojiText*> allEmojiTextSet;
};

State state;

bool IsAtRest() {
    return state.atlas.IsAtRest() && state.allEmojiTextSet.empty();
}

const Base::ServiceStates::Entry entry{"RGUIEmojiTexts", state, IsAtRest};

/// Outside the state: the table lives from its first build to the end of the process, and only a build replaces it.
EmojiLookup emojiLookup;

void RedrawAll() {
    // The set is copied first, so texts may be added or removed while the loop runs. A reference
    // that has become empty is skipped.
    const std::vector<Ref<RGUIEmojiText>> texts(state.allEmojiTextSet.begin(), state.allEmojiTextSet.end());
    for (const Ref<RGUIEmojiText>& text : texts) {
        if (text) {
            text->ForceSetAllDirty();
        }
    }
}

}  // namespace

void RGUIEmojiTexts::OnGameStop() {
    // The shared state is already fresh when the old material is unloaded, and the old set of
    // texts goes with the temporary.
    std::exchange(state, {}).atlas.UnloadMaterial();
}

void RGUIEmojiTexts::LoadAndBuildEmojiSetting(const BundlePtr& bundle) {
    // A game need not have emoji, so a missing asset is not logged.
    state.atlas.LoadMaterial(bundle);
    const Handle<AssetBundle>& assets = bundle->GetAssetBundle();
    if (const Handle<RGUIEmojiTableObject> table = assets->LoadAsset<RGUIEmojiTableObject>(kTableName)) {
        // Building can throw at a duplicate key, hence the guard. Without a table asset, this step
        // is skipped and the former lookup stays.
        GuardedCall([&] { BuildEmojiLookUp(table->emojiInfoTabs); });
    }
}

void RGUIEmojiTexts::BuildEmojiLookUp(std::span<const EmojiInfo> rows) {
    emojiLookup.Build(rows);
}

const EmojiLookup& RGUIEmojiTexts::GetLookup() {
    return emojiLookup;
}

void RGUIEmojiTexts::TryLoadEmojiTexture() {
    state.atlas.TryLoad(RedrawAll);
}

bool RGUIEmojiTexts::HasTexture() {
    return state.atlas.HasTexture();
}

Handle<Material> RGUIEmojiTexts::TryGetEmojiMat() {
    return state.atlas.GetMaterial();
}

void RGUIEmojiTexts::AddEmojiText(RGUIEmojiText& text) {
    state.allEmojiTextSet.Add(&text);
}

void RGUIEmojiTexts::RemoveEmojiText(RGUIEmojiText& text) {
    state.allEmojiTextSet.Remove(&text);
}

}  // namespace Lightfoot
