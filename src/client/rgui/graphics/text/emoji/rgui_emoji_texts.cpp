#include "client/rgui/graphics/text/emoji/rgui_emoji_texts.h"

#include "base/log.h"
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

LoadState loadState = LoadState::None;
Handle<Material> emojiMat;
OrderedSet<RGUIEmojiText*> allEmojiTextSet;
EmojiLookup emojiLookup;

void OnAtlasLoaded(ILoadItem*, const BundlePtr& bundle, LoadResult) {
    if (loadState != LoadState::Loading) {
        return;
    }
    if (!bundle) {
        Log::Error("[EmojiTexts] TryLoadEmoj 失败: {0}", kAtlasBundle);
        loadState = LoadState::None;
        return;
    }
    loadState = LoadState::Loaded;
    if (emojiMat) {
        StencilMaterials::SetTexture(emojiMat, "_EmojiTex", bundle->LoadAsset<Texture2D>(kAtlasName));
    }
    const std::vector<Ref<RGUIEmojiText>> texts(allEmojiTextSet.begin(), allEmojiTextSet.end());
    for (const Ref<RGUIEmojiText>& text : texts) {
        if (text) {
            text->ForceSetAllDirty();
        }
    }
    WebGLBundleCache::TryAssetBundleUnloadFalse(kAtlasBundle);
}

}  // namespace

void RGUIEmojiTexts::OnGameStop() {
    loadState = LoadState::None;
    allEmojiTextSet.Clear();
    if (emojiMat) {
        Resources::UnloadAsset(std::exchange(emojiMat, nullptr));
    }
}

void RGUIEmojiTexts::LoadAndBuildEmojiSetting(const BundlePtr& bundle) {
    // A game need not have emoji, so a missing asset is not logged.
    const Handle<AssetBundle>& assets = bundle->GetAssetBundle();
    emojiMat = assets->LoadAsset<Material>(kMaterialName);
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
    if (SystemInfos::GetIsAssetBundle() && loadState == LoadState::None) {
        loadState = LoadState::Loading;
        WebGLLoadUtility::DownloadAssetBundle(kAtlasBundle, OnAtlasLoaded, LoadPriority::UISprite);
    }
}

bool RGUIEmojiTexts::HasTexture() {
    return loadState == LoadState::Loaded;
}

Handle<Material> RGUIEmojiTexts::TryGetEmojiMat() {
    return emojiMat;
}

void RGUIEmojiTexts::AddEmojiText(RGUIEmojiText& text) {
    allEmojiTextSet.Add(&text);
}

void RGUIEmojiTexts::RemoveEmojiText(RGUIEmojiText& text) {
    allEmojiTextSet.Remove(&text);
}

}  // namespace Lightfoot
