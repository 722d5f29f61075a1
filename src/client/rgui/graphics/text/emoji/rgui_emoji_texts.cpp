#include "client/rgui/graphics/text/emoji/rgui_emoji_texts.h"

#include "base/log.h"
#include "base/state_text.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/rgui/graphics/text/emoji/rgui_emoji_text.h"
#include "client/shell/system_infos.h"
#include "engine/assets/resources.h"
#include "engine/graphics/resources/texture.h"
#include "engine/graphics/shading/material.h"
#include "engine/scene/guarded_call.h"
#include "engine/ui/masks/stencil_materials.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kMaterialName = "vguiemoji.mat";
constexpr std::string_view kTableName = "rguiemojiasset.asset";
constexpr std::string_view kAtlasBundle = "uis/emoji_atlas";
constexpr std::string_view kAtlasName = "emoji_tex.png";

enum class LoadState { None, Loading, Loaded };

struct State {
    LoadState loadState = LoadState::None;
    Handle<Material> emojiMat;
    OrderedSet<RGUIEmojiText*> allEmojiTextSet;
};

State state;

bool IsAtRest() {
    return state.loadState == LoadState::None && !state.emojiMat && state.allEmojiTextSet.empty();
}

const Base::ServiceStates::Entry entry{"RGUIEmojiTexts", state, IsAtRest};

/// Outside the state: the table lives from its first build to the end of the process, and only a build replaces it.
EmojiLookup emojiLookup;

void OnAtlasLoaded(ILoadItem*, const BundlePtr& bundle, LoadResult) {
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
    const std::vector<Ref<RGUIEmojiText>> texts(state.allEmojiTextSet.begin(), state.allEmojiTextSet.end());
    for (const Ref<RGUIEmojiText>& text : texts) {
        if (text) {
            text->ForceSetAllDirty();
        }
    }
    WebGLBundleCache::TryAssetBundleUnloadFalse(kAtlasBundle);
}

}  // namespace

void RGUIEmojiTexts::OnGameStop() {
    if (const Handle<Material> material = std::exchange(state, {}).emojiMat) {
        Resources::UnloadAsset(material);
    }
}

void RGUIEmojiTexts::LoadAndBuildEmojiSetting(const BundlePtr& bundle) {
    // A game need not have emoji, so a missing asset is not logged.
    const Handle<AssetBundle>& assets = bundle->GetAssetBundle();
    state.emojiMat = assets->LoadAsset<Material>(kMaterialName);
    if (const Handle<RGUIEmojiTableObject> table = assets->LoadAsset<RGUIEmojiTableObject>(kTableName)) {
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
    if (SystemInfos::GetIsAssetBundle() && state.loadState == LoadState::None) {
        state.loadState = LoadState::Loading;
        WebGLLoadUtility::DownloadAssetBundle(kAtlasBundle, OnAtlasLoaded, LoadPriority::UISprite);
    }
}

bool RGUIEmojiTexts::HasTexture() {
    return state.loadState == LoadState::Loaded;
}

Handle<Material> RGUIEmojiTexts::TryGetEmojiMat() {
    return state.emojiMat;
}

void RGUIEmojiTexts::AddEmojiText(RGUIEmojiText& text) {
    state.allEmojiTextSet.Add(&text);
}

void RGUIEmojiTexts::RemoveEmojiText(RGUIEmojiText& text) {
    state.allEmojiTextSet.Remove(&text);
}

}  // namespace Lightfoot
