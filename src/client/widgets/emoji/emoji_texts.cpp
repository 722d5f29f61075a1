#include "client/widgets/emoji/emoji_texts.h"

#include "base/log.h"
#include "base/ordered_map.h"
#include "base/state_text.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/shell/system_infos.h"
#include "client/shell/ui_data/emoji_table.h"
#include "client/widgets/emoji/emoji_text.h"
#include "client/widgets/emoji/emoji_text_util.h"
#include "engine/assets/resources.h"
#include "engine/graphics/resources/texture.h"
#include "engine/graphics/shading/material.h"
#include "engine/scene/guarded_call.h"
#include "engine/ui/masks/stencil_materials.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kMaterialName = "vguiemoji.mat";
constexpr std::string_view kTableName = "emojiasset.asset";
constexpr std::string_view kAtlasBundle = "uis/emoji_atlas";
constexpr std::string_view kAtlasName = "emoji_tex.png";

enum class LoadState { None, Loading, Loaded };

struct State {
    LoadState loadState = LoadState::None;
    Handle<Material> emojiMat;
    OrderedSet<Handle<EmojiText>> allEmojiTextSet;
};

State state;

bool IsAtRest() {
    return state.loadState == LoadState::None && !state.emojiMat && state.allEmojiTextSet.empty();
}

const Base::ServiceStates::Entry entry{"EmojiTexts", state, IsAtRest};

void OnAtlasLoaded(ILoadItem*, const BundlePtr& bundle, LoadResult) {
    // A restart while the atlas was on its way has forgotten the texts that asked.
    if (state.loadState != LoadState::Loading) {
        return;
    }
    if (!bundle) {
        Log::Error("[EmojiTexts] TryLoadEmoj 失败: {0}", kAtlasBundle);
        state.loadState = LoadState::None;
        return;
    }
    state.loadState = LoadState::Loaded;
    if (state.emojiMat) {
        StencilMaterials::SetTexture(state.emojiMat, "_EmojiTex", bundle->LoadAsset<Texture2D>(kAtlasName));
    }
    // Each text parses again, which may add or remove texts.
    const std::vector<Handle<EmojiText>> texts(state.allEmojiTextSet.begin(), state.allEmojiTextSet.end());
    for (const Handle<EmojiText>& text : texts) {
        if (text) {
            text->ForceSetAllDirty();
        }
    }
    WebGLBundleCache::TryAssetBundleUnloadFalse(kAtlasBundle);
}

}  // namespace

void EmojiTexts::OnGameStop() {
    const Handle<Material> material = state.emojiMat;
    state = {};
    EmojiTextUtil::OnGameStop();
    if (material) {
        Resources::UnloadAsset(material);
    }
}

void EmojiTexts::LoadAndBuildEmojiSetting(const BundlePtr& bundle) {
    const Handle<AssetBundle>& assets = bundle->GetAssetBundle();
    state.emojiMat = assets->LoadAsset<Material>(kMaterialName);
    if (const Handle<EmojiTableObject> table = assets->LoadAsset<EmojiTableObject>(kTableName)) {
        GuardedCall([&] { EmojiTextUtil::BuildEmojiLookUp(table->emojiInfoTabs); });
    }
}

void EmojiTexts::TryLoadEmojiTexture() {
    if (SystemInfos::GetIsAssetBundle() && state.loadState == LoadState::None) {
        state.loadState = LoadState::Loading;
        WebGLLoadUtility::DownloadAssetBundle(kAtlasBundle, OnAtlasLoaded, LoadPriority::UISprite);
    }
}

bool EmojiTexts::HasTexture() {
    return state.loadState == LoadState::Loaded;
}

Handle<Material> EmojiTexts::TryGetEmojiMat() {
    return state.emojiMat;
}

void EmojiTexts::AddEmojiText(EmojiText& text) {
    state.allEmojiTextSet.Add(Handle<EmojiText>(&text));
}

void EmojiTexts::RemoveEmojiText(EmojiText& text) {
    state.allEmojiTextSet.Remove(Handle<EmojiText>(&text));
}

int EmojiTexts::GetEmojiTextCount() {
    return static_cast<int>(state.allEmojiTextSet.size());
}

}  // namespace Lightfoot
