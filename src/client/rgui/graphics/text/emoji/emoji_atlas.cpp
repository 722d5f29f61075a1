/*
 * Loads the emoji material and, on demand, the atlas texture that goes onto it. The load state
 * goes from None to Loading to Loaded, and falls back to None when the download brings no bundle,
 * so that a later TryLoad starts again.
 */
#include "client/rgui/graphics/text/emoji/emoji_atlas.h"

#include "base/log.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/shell/system_infos.h"
#include "engine/assets/resources.h"
#include "engine/graphics/resources/texture.h"
#include "engine/graphics/shading/material.h"
#include "engine/ui/masks/stencil_materials.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kMaterialName = "vguiemoji.mat";
constexpr std::string_view kAtlasBundle = "uis/emoji_atlas";
constexpr std::string_view kAtlasName = "emoji_tex.png";

}  // namespace

void EmojiAtlas::LoadMaterial(const BundlePtr& bundle) {
    emojiMat = bundle->GetAssetBundle()->LoadAsset<Material>(kMaterialName);
}

void EmojiAtlas::TryLoad(Arrived arrived) {
    if (!SystemInfos::GetIsAssetBundle() || loadState != LoadState::None) {
        return;
    }
    // Set before the request, because OnLoaded ignores any bundle that arrives in another state,
    // even one delivered at once.
    loadState = LoadState::Loading;
    // The atlas lives in a state that is never destroyed, only replaced at a stop.
    WebGLLoadUtility::DownloadAssetBundle(
        kAtlasBundle, [this, arrived](ILoadItem*, const BundlePtr& bundle, LoadResult) { OnLoaded(bundle, arrived); },
        LoadPriority::UISprite);
}

void EmojiAtlas::UnloadMaterial() const {
    if (emojiMat) {
        Resources::UnloadAsset(emojiMat);
    }
}

void EmojiAtlas::OnLoaded(const BundlePtr& bundle, Arrived arrived) {
    // A restart while the atlas was on its way has forgotten the texts that asked.
    if (loadState != LoadState::Loading) {
        return;
    }
    if (!bundle) {
        Log::Error("[EmojiTexts] TryLoadEmoj 失败: {0}", kAtlasBundle);
        loadState = LoadState::None;
        return;
    }
    loadState = LoadState::Loaded;
    // Without a material there is nothing to put the texture on, yet the atlas still counts as
    // loaded and is not asked for again.
    if (emojiMat) {
        StencilMaterials::SetTexture(emojiMat, "_EmojiTex", bundle->LoadAsset<Texture2D>(kAtlasName));
    }
    // Comes after the state and the texture are set, since the texts drawn again ask whether the
    // atlas is there.
    arrived();
    // Last, once the texture has been taken out of the bundle.
    WebGLBundleCache::TryAssetBundleUnloadFalse(kAtlasBundle);
}

}  // namespace Lightfoot
