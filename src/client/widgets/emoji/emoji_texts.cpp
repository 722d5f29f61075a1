/*
 * Holds what all emoji texts of the interface share: the atlas with its material, and the set of
 * living texts. Texts add themselves in Awake and remove themselves in OnDestroy. The first one
 * with an emoji sets off the atlas download, and its arrival sends every text in the set through a
 * new parse.
 */
#include "client/widgets/emoji/emoji_texts.h"

#include "base/ordered_map.h"
#include "base/state_text.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/rgui/graphics/text/emoji/emoji_atlas.h"
#include "client/shell/ui_data/emoji_table.h"
#include "client/widgets/emoji/emoji_text.h"
#include "client/widgets/emoji/emoji_text_util.h"
#include "engine/scene/guarded_call.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kTableName = "emojiasset.asset";

struct State {
    EmojiAtlas atlas;
    OrderedSet<Handle<EmojiText>> allEmojiTextSet;
};

State state;

bool IsAtRest() {
    return state.atlas.IsAtRest() && state.allEmojiTextSet.empty();
}

const Base::ServiceStates::Entry entry{"EmojiTexts", state, IsAtRest};

void RedrawAll() {
    // Each text parses again, which may add or remove texts.
    const std::vector<Handle<EmojiText>> texts(state.allEmojiTextSet.begin(), state.allEmojiTextSet.end());
    for (const Handle<EmojiText>& text : texts) {
        // A text handled earlier in the loop may have destroyed this one, whose handle is then
        // null.
        if (text) {
            text->ForceSetAllDirty();
        }
    }
}

}  // namespace

void EmojiTexts::OnGameStop() {
    // The state is emptied before anything is unloaded, so a call that comes in meanwhile meets a
    // fresh one. The old state stays alive until the end of this function, as its atlas is still
    // needed to unload the material.
    const State stopped = std::exchange(state, {});
    EmojiTextUtil::OnGameStop();
    stopped.atlas.UnloadMaterial();
}

void EmojiTexts::LoadAndBuildEmojiSetting(const BundlePtr& bundle) {
    state.atlas.LoadMaterial(bundle);
    const Handle<AssetBundle>& assets = bundle->GetAssetBundle();
    if (const Handle<EmojiTableObject> table = assets->LoadAsset<EmojiTableObject>(kTableName)) {
        // Building the table throws at a duplicate key, hence the guarded call.
        GuardedCall([&] { EmojiTextUtil::BuildEmojiLookUp(table->emojiInfoTabs); });
    }
}

void EmojiTexts::TryLoadEmojiTexture() {
    // The redraw parses texts that may ask for the atlas again. By then it is there, so the
    // request ends at once.
    state.atlas.TryLoad(RedrawAll);
}

bool EmojiTexts::HasTexture() {
    return state.atlas.HasTexture();
}

Handle<Material> EmojiTexts::TryGetEmojiMat() {
    return state.atlas.GetMaterial();
}

void EmojiTexts::AddEmojiText(EmojiText& text) {
    // The set holds a text once, however often it is added.
    state.allEmojiTextSet.Add(Handle<EmojiText>(&text));
}

void EmojiTexts::RemoveEmojiText(EmojiText& text) {
    state.allEmojiTextSet.Remove(Handle<EmojiText>(&text));
}

int EmojiTexts::GetEmojiTextCount() {
    return static_cast<int>(state.allEmojiTextSet.size());
}

}  // namespace Lightfoot
