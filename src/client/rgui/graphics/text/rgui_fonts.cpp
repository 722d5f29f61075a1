/*
 * Finds fonts by name and language, and downloads the bundles they come from when needed. A
 * request returns a cached font, or null after noting the text in the bundle's item; Update then
 * starts the queued downloads, and completion hands the fonts to the waiting texts. Art fonts
 * share one bundle and need a second one for their texture, whereas the other fonts have a bundle
 * per name and language. Nothing is served before Initialize, and OnGameStop drops the whole state
 * and unloads what was loaded.
 */
#include "client/rgui/graphics/text/rgui_fonts.h"

#include <array>
#include "base/state_text.h"

#include "base/log.h"
#include "base/ordered_map.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/languages/webgl_languages.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/rgui_core.h"
#include "client/rgui/graphics/text/rgui_text.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "engine/assets/resources.h"
#include "engine/graphics/resources/texture.h"
#include "engine/graphics/shading/material.h"
#include "engine/text/font.h"
#include "engine/ui/widgets/text.h"

namespace Lightfoot {
namespace {

// Also the slot for art fonts, whatever language is asked for.
constexpr int kChinese = 0;
constexpr int kLanguageSlotCount = 64;
constexpr std::string_view kTTFSuffix = ".ttf";
constexpr std::string_view minTTFResourcePath = "TTF/GAMEFONT_MIN";
constexpr std::string_view kArtFontBundle = "uis/fonts_bundle";
constexpr std::string_view kArtFontMaterial = "fontatlas.mat";
constexpr std::string_view kArtTextureBundle = "uis/fonts_texture";
constexpr std::string_view kArtTexture = "fontatlas.png";

// None covers both a bundle never requested and one whose download failed. Loading begins when the
// bundle is queued, before Update starts the download.
enum class LoadState { None, Loading, Loaded };

/// A bundle of fonts, and the texts that wait for it with the names that they asked for.
struct AssetBundleItem {
    // Both the key in assetBundleDic and the name that is downloaded.
    std::string abName;
    int langType = kChinese;
    bool isArtFont = false;
    LoadState loadState = LoadState::None;
    BundlePtr assetBundle;
    Handle<Material> artFontMaterial;
    // Keyed by text, so when a text asks again for another font of the same bundle, the later name
    // replaces the earlier.
    OrderedMap<Ref<RGUIText>, std::string> loadingFontRguiTextDic;
    OrderedMap<Handle<Text>, std::string> loadingFontVguiTextDic;
};

/// Completions hold their item weakly, so those that come after a stop find nothing.
using ItemPtr = std::shared_ptr<AssetBundleItem>;

struct State {
    bool isInitialized = false;
    // Indexed by language, then by font name. A null entry means that the font was asked for but
    // is not there yet.
    std::array<StringMap<Handle<Font>>, kLanguageSlotCount> langFonts;
    OrderedMap<std::string, ItemPtr> assetBundleDic;
    std::vector<ItemPtr> waitDownloadAbList;
};

State state;

bool IsAtRest() {
    const bool areFontsEmpty =
        std::ranges::all_of(state.langFonts, [](const StringMap<Handle<Font>>& fonts) { return fonts.empty(); });
    return !state.isInitialized && areFontsEmpty && state.assetBundleDic.empty() && state.waitDownloadAbList.empty();
}

const Base::ServiceStates::Entry entry{"RGUIFonts", state, IsAtRest};

std::string_view WithoutSuffix(std::string_view fontName) {
    // Without the suffix, rfind gives npos and the whole name is kept.
    return fontName.substr(0, fontName.rfind(kTTFSuffix));
}

Handle<Font> InternalLoadFont(const AssetBundleItem& item, const std::string& fontName) {
    Handle<Font>& font = state.langFonts[item.langType][fontName];
    // A cached font is returned even after its bundle has closed. Without a usable bundle the
    // result is null.
    if (font || !item.assetBundle || item.assetBundle->IsInvalid()) {
        return font;
    }
    font = item.assetBundle->LoadAsset<Font>(RGUIFonts::GetLangFontName(fontName, item.langType, item.isArtFont));
    if (font && item.isArtFont) {
        font->SetMaterial(item.artFontMaterial);
    }
    // Whichever language it belongs to, the default font also becomes the core's default.
    if (font && fontName == RGUIFonts::defaultTTFNameWithExtenstion) {
        RGUICore::SetDefaultFont(font);
    }
    return font;
}

AssetBundleItem& GetOrAddItem(const std::string& abName, int langType, bool isArtFont) {
    // Indexing creates an empty pointer for a new name, which is filled at once, so later code can
    // rely on the items in the map.
    ItemPtr& item = state.assetBundleDic[abName];
    if (!item) {
        item = std::make_shared<AssetBundleItem>(abName, langType, isArtFont);
    }
    return *item;
}

/// Calls `remember(item, name)` when the font has to be waited for.
template <class Remember>
Handle<Font> InternalGetOrLoadFont(const std::string& fontName, int requestedLangType, Remember remember) {
    const bool isArtFont = RGUIFonts::IsArtFont(fontName);
    const int langType = isArtFont ? kChinese : requestedLangType;
    // The requested language must be valid even for an art font, which then uses slot 0. The index
    // check keeps the array access below within its slots.
    if (!state.isInitialized || !WebGLLanguages::IsVaildLangType(requestedLangType) ||
        !IsIndexOf(langType, state.langFonts)) {
        return nullptr;
    }
    Handle<Font>& font = state.langFonts[langType][fontName];
    if (font) {
        return font;
    }
    // This font comes from the resources at once, so no text has to wait. In other languages
    // ConvertToLoadFontName has already replaced its name by the default one.
    if (RGUIFonts::IsMiniTTF(fontName) && WebGLLanguages::IsCnLang()) {
        font = Resources::Load<Font>(minTTFResourcePath);
        return font;
    }

    AssetBundleItem& item = GetOrAddItem(RGUIFonts::GetFontAbName(fontName, langType, isArtFont), langType, isArtFont);
    if (item.loadState == LoadState::Loaded) {
        return InternalLoadFont(item, fontName);
    }
    // The text is noted whether or not the download has begun, since either way it has to be
    // served on completion.
    remember(item, fontName);
    // Only the first request queues the bundle. If three texts ask in turn, the first finds None
    // and queues it, and the other two find Loading and merely wait.
    if (std::exchange(item.loadState, LoadState::Loading) == LoadState::None) {
        state.waitDownloadAbList.push_back(state.assetBundleDic[item.abName]);
    }
    return nullptr;
}

void HandOutFonts(AssetBundleItem& item) {
    // The list is emptied before any font is set, so a request made during SetFont does not change
    // the map being walked.
    for (const auto& [text, fontName] : std::exchange(item.loadingFontRguiTextDic, {})) {
        // The text may have changed its font while waiting. Its present name is converted before
        // comparing, because the stored name was: outside Chinese, a text with the mini font waits
        // under the default font's name.
        if (text && !text->node->IsInValid() && RGUIFonts::ConvertToLoadFontName(text->GetFontName()) == fontName) {
            text->SetFont(InternalLoadFont(item, fontName));
        }
    }
    for (const auto& [text, fontName] : std::exchange(item.loadingFontVguiTextDic, {})) {
        if (text) {
            text->SetFont(InternalLoadFont(item, fontName));
            // Rendering is switched on again whether or not a font was found.
            text->SetForceRenderingOff(false);
        }
    }
}

void OnDownloadComplete(AssetBundleItem& item, bool isSuccess) {
    // After a failure the item returns to None, so the next request queues it again. The waiting
    // texts stay listed and are served if that attempt succeeds.
    item.loadState = isSuccess ? LoadState::Loaded : LoadState::None;
    if (!isSuccess) {
        return;
    }
    // The art bundle is left open here, so that art fonts asked for later can still be loaded from
    // it.
    if (item.isArtFont) {
        HandOutFonts(item);
        return;
    }
    // The bundle is about to close, so its font is taken even if all the texts that waited for it are gone.
    InternalLoadFont(item, std::string(RGUIFonts::defaultTTFNameWithExtenstion));
    HandOutFonts(item);
    WebGLBundleCache::TryAssetBundleUnloadFalse(item.abName);
}

void Download(std::string_view abName, const ItemPtr& item, void (*complete)(const ItemPtr&, const BundlePtr&)) {
    // The item may be gone by the time the download ends, and then the completion is not called. A
    // failure reaches the completion as a null bundle.
    const auto onLoaded = [weakItem = std::weak_ptr(item), complete](ILoadItem*, const BundlePtr& bundle, LoadResult) {
        if (const ItemPtr current = weakItem.lock()) {
            complete(current, bundle);
        }
    };
    WebGLLoadUtility::DownloadAssetBundle(abName, onLoaded, LoadPriority::WxSync);
}

void OnArtFontTextureLoaded(const ItemPtr& item, const BundlePtr& bundle) {
    if (!bundle) {
        Log::Error("[RGUIFonts] DownloadArtFontTexture：Fail, {0}", kArtTextureBundle);
        OnDownloadComplete(*item, false);
        return;
    }
    const Handle<Texture2D> texture = bundle->LoadAsset<Texture2D>(kArtTexture);
    // The material lies in the font bundle and its texture in the other one, so they are joined
    // here, before any art font is handed out with the material.
    item->artFontMaterial = item->assetBundle->LoadAsset<Material>(kArtFontMaterial);
    if (item->artFontMaterial) {
        item->artFontMaterial->SetMainTexture(texture);
    }
    if (texture) {
        WebGLProfiles::Notify(&WebGLBaseProfile::OnLoadAsset, kArtTextureBundle, kArtTexture, texture.Get(),
                              WebGLMemory::CalcAssetMemSize(texture));
    }
    // The texture has been taken by now, so its bundle can close.
    WebGLBundleCache::TryAssetBundleUnloadFalse(kArtTextureBundle);
    OnDownloadComplete(*item, true);
}

void OnFontBundleLoaded(const ItemPtr& item, const BundlePtr& bundle) {
    item->assetBundle = bundle;
    if (!bundle) {
        Log::Error("[RGUIFonts] DownloadFontAssetBundle，下载字体包失败: {0}", item->abName);
        OnDownloadComplete(*item, false);
    } else if (item->isArtFont) {
        // The item stays in Loading during this second download, so texts that ask meanwhile still
        // join the waiting list.
        Download(kArtTextureBundle, item, OnArtFontTextureLoaded);
    } else {
        OnDownloadComplete(*item, true);
    }
}

}  // namespace

void RGUIFonts::Initialize() {
    state.isInitialized = true;
}

void RGUIFonts::Update() {
    // The queue is taken whole, so a bundle queued while these downloads start waits for the next
    // Update.
    for (const ItemPtr& item : std::exchange(state.waitDownloadAbList, {})) {
        Download(item->abName, item, OnFontBundleLoaded);
    }
}

void RGUIFonts::OnGameStop() {
    // The shared state is fresh before anything is unloaded, and the local copy keeps the old
    // handles until the end of the function.
    const State stopped = std::exchange(state, {});
    for (const StringMap<Handle<Font>>& fonts : stopped.langFonts) {
        for (const auto& [fontName, font] : fonts) {
            // The mini font did not come from a downloaded bundle, and is left loaded.
            if (font && !IsMiniTTF(fontName)) {
                Resources::UnloadAsset(font);
            }
        }
    }
    for (const auto& [abName, item] : stopped.assetBundleDic) {
        if (item->artFontMaterial) {
            // The texture is reached through the material, so it has to be unloaded first.
            Resources::UnloadAsset(item->artFontMaterial->GetMainTexture());
            Resources::UnloadAsset(item->artFontMaterial);
        }
    }
    // The default font was among those just unloaded, so the core must not keep it.
    RGUICore::SetDefaultFont(nullptr);
}

Handle<Font> RGUIFonts::GetOrLoadFont(RGUIText& text, std::string_view fontName, int langType) {
    // The name is converted before the lookup, so the cache and the waiting list both use the
    // converted name.
    return InternalGetOrLoadFont(
        ConvertToLoadFontName(fontName), langType,
        [&](AssetBundleItem& item, const std::string& name) { item.loadingFontRguiTextDic[&text] = name; });
}

Handle<Font> RGUIFonts::GetOrLoadFont(const Handle<Text>& text, std::string_view fontName, int langType) {
    return InternalGetOrLoadFont(
        ConvertToLoadFontName(fontName), langType,
        [&](AssetBundleItem& item, const std::string& name) { item.loadingFontVguiTextDic[text] = name; });
}

Handle<Font> RGUIFonts::GetOrLoadDefaultFont(const Handle<Text>& text, int langType) {
    return GetOrLoadFont(text, defaultTTFNameWithExtenstion, langType);
}

std::string RGUIFonts::GetUseDefaultTTFAbName() {
    return GetFontAbName(defaultTTFNameWithExtenstion, WebGLLanguages::GetUseLangType(), false);
}

bool RGUIFonts::IsArtFont(std::string_view fontName) {
    // Any name that is neither the mini font nor exactly the default font counts as an art font.
    return !IsMiniTTF(fontName) && fontName != defaultTTFNameWithExtenstion;
}

std::string RGUIFonts::ConvertToLoadFontName(std::string_view fontName) {
    return std::string(IsMiniTTF(fontName) && !WebGLLanguages::IsCnLang() ? defaultTTFNameWithExtenstion : fontName);
}

std::string RGUIFonts::GetFontAbName(std::string_view fontName, int langType, bool isArtFont) {
    if (isArtFont) {
        return std::string(kArtFontBundle);
    }
    // The bundle is named after the font file of the language: "A.ttf" gives "ttfs/A" in Chinese,
    // and "ttfs/A_EN" for a language named "EN".
    return Format("ttfs/{0}", WithoutSuffix(GetLangFontName(fontName, langType, false)));
}

std::string RGUIFonts::GetLangFontName(std::string_view fontName, int langType, bool isArtFont) {
    // Art fonts and Chinese fonts keep their plain name. Otherwise the language goes before the
    // suffix, so "A.ttf" becomes "A_EN.ttf".
    if (isArtFont || langType == kChinese) {
        return std::string(fontName);
    }
    return Format("{0}_{1}.ttf", WithoutSuffix(fontName), WebGLLanguages::GetLangName(langType));
}

void Fields(RGUIArchive& archive, FontAttachItem& item) {
    archive.Value("fontType", item.fontType);
}

}  // namespace Lightfoot
