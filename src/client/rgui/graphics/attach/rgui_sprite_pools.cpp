/*
 * Lends sprites by name from two pools and counts what is out. For an atlas sprite the count lies
 * on the atlas's item in loans, so all its sprites share one count; a single sprite has its own
 * entry in spriteState. Both are polled: a call may start a load and return null, and a later call
 * with the same names gets the sprite. Atlas memory is booked once per bundle, which
 * countedAtlases remembers until loans forgets the bundle or the game stops.
 */
#include "client/rgui/graphics/attach/rgui_sprite_pools.h"

#include <map>
#include <set>
#include "base/state_text.h"

#include "base/log.h"
#include "client/assets/native/rgui_sprite_atlas.h"
#include "client/assets/typed/texture_pools.h"
#include "client/loading/tables/webgl_alias_atlas.h"

namespace Lightfoot {
namespace {

// A count above 0 implies a sprite. An entry with a null sprite and a count of 0 is one that was
// asked for but could not be lent yet.
struct RSpriteItem {
    /// Null while the texture is loading.
    RGUISprite* sprite = nullptr;
    int refCount = 0;
};

/// The single sprites' service.
struct SpriteState {
    /// By bundle name and asset name.
    std::map<std::pair<std::string, std::string>, RSpriteItem> singleSprites;
};

/// The atlases' service, besides its loans.
struct AtlasState {
    /// The bundles whose atlas has had its memory booked.
    std::set<std::string, std::less<>> countedAtlases;

    // Lets atlasEntry compare the state with a fresh one to tell whether it is at rest.
    bool operator==(const AtlasState&) const = default;
};

SpriteState spriteState;
AtlasState atlasState;
const Base::ServiceStates::Entry spriteEntry{"RGUISpritePools", spriteState,
                                             [] { return spriteState.singleSprites.empty(); }};
// The loans are the larger part of what the stop resets.
const Base::ServiceStates::Entry atlasEntry{
    "RGUISpriteAtlasPools", atlasState,
    [] { return atlasState == AtlasState{} && RGUISpriteAtlasPools::loans.IsAtRest(); }};

// Accepts a null item, so lookups can be passed in directly. An absent atlas, one of another type
// and an unknown sprite name all give null.
RGUISprite* FindSprite(const AtlasLoans::SpriteAtlasItem* item, std::string_view spriteName) {
    const Handle<RGUISpriteAtlas> atlas = item ? item->atlas.As<RGUISpriteAtlas>() : nullptr;
    return atlas ? atlas->GetSprite(spriteName) : nullptr;
}

// Called on every successful atlas lookup in TryLoadSprite, but books only the first time. Three
// sprites from an atlas of 4 MB add 4 MB, not 12.
void CountAtlas(std::string_view bundleName, AtlasLoans::SpriteAtlasItem& item) {
    const Handle<RGUISpriteAtlas> atlas = item.atlas.As<RGUISpriteAtlas>();
    if (atlas && !atlasState.countedAtlases.contains(bundleName)) {
        atlasState.countedAtlases.emplace(bundleName);
        RGUISpriteAtlasPools::loans.AddMemory(item, atlas->GetTextureMemSize());
        RGUISpriteAtlasPools::loans.CheckTextureCount(bundleName, atlas->GetTextureCount());
    }
}

class AtlasHooks final : public IAssetPool {
    void OnUnloadAsset(std::string_view bundleName, std::string_view, const Handle<Object>&) override {
        RGUISpriteAtlasPools::loans.OnUnloadAtlas(bundleName);
        // The mark goes only when loans has dropped the bundle's item. Erasing it while the item
        // lives on would let CountAtlas add the same memory again; keeping it after the item is
        // gone would leave a reloaded atlas unbooked.
        if (!RGUISpriteAtlasPools::loans.Find(bundleName)) {
            atlasState.countedAtlases.erase(std::string(bundleName));
        }
    }
};

AtlasHooks hooks;

/// The sprite keeps the texture's reference. Null until the texture is there.
RGUISprite* TryLoadSingleSprite(std::string_view bundleName, std::string_view assetName, LoadPriority loadPriority,
                                bool isRetryDownloadAgain) {
    const Handle<Texture> texture = TexturePools::TryGetOrLoadTexture(
        bundleName, assetName, loadPriority, isRetryDownloadAgain, WebGLMemory::MemoryTag::Defualt);
    if (!texture) {
        return nullptr;
    }
    // The texture was obtained with a reference, and no sprite will carry it, so it is given back
    // here.
    if (!texture.As<Texture2D>()) {
        TexturePools::ReleaseTexture(bundleName, assetName);
        return nullptr;
    }
    RGUISprite* sprite = RGUISpriteAtlas::CreateSprite();
    sprite->AsSingleSprite(texture.As<Texture2D>());
    return sprite;
}

}  // namespace

// Hands loans its unload hooks, and gives WebGLAliasAtlas IsExistsAtlas as the test for whether an
// atlas is open.
void RGUISpriteAtlasPools::Initialize() {
    loans.Initialize(ClassOf<RGUISpriteAtlas>(), LoadRequester::RGUISpriteAtlasPool, hooks);
    WebGLAliasAtlas::SetIsAtlasOpen(&RGUISpriteAtlasPools::IsExistsAtlas);
}

void RGUISpriteAtlasPools::OnGameStop() {
    // Both are reset together: a mark that outlived the loans would keep the atlas from being
    // booked after a restart.
    loans.OnGameStop();
    atlasState = {};
}

RGUISprite* RGUISpriteAtlasPools::TryGetSprite(std::string_view bundleName, std::string_view spriteName) {
    AtlasLoans::SpriteAtlasItem* item = loans.FindLoaded(bundleName);
    RGUISprite* sprite = FindSprite(item, spriteName);
    if (sprite) {
        // The item is non-null here, since FindSprite gives no sprite for a null one.
        ++item->refCount;
    }
    return sprite;
}

RGUISprite* RGUISpriteAtlasPools::TryGetOrLoadSprite(std::string_view bundleName, std::string_view spriteName,
                                                     AliasAtlasType aliasAtlasType, LoadPriority loadPriority,
                                                     bool isRetryDownloadAgain) {
    if (RGUISprite* sprite = TryGetSprite(bundleName, spriteName)) {
        return sprite;
    }
    // TryLoadSprite takes no reference, so the sprite is fetched once more through TryGetSprite,
    // which counts it.
    const bool isAtHand = TryLoadSprite(bundleName, spriteName, aliasAtlasType, loadPriority, isRetryDownloadAgain);
    return isAtHand ? TryGetSprite(bundleName, spriteName) : nullptr;
}

bool RGUISpriteAtlasPools::TryLoadSprite(std::string_view bundleName, std::string_view spriteName,
                                         AliasAtlasType aliasAtlasType, LoadPriority loadPriority,
                                         bool isRetryDownloadAgain) {
    AtlasLoans::SpriteAtlasItem* item = loans.TryLoadAtlas(bundleName, loadPriority, isRetryDownloadAgain);
    if (!item) {
        return false;
    }
    // Booked before the sprite is looked for, so an atlas that lacks the name still counts towards
    // memory.
    CountAtlas(bundleName, *item);
    if (!FindSprite(item, spriteName)) {
        return false;
    }
    loans.OnSpriteLoaded(bundleName, spriteName, aliasAtlasType);
    return true;
}

bool RGUISpriteAtlasPools::IsExistsSprite(std::string_view bundleName, std::string_view spriteName) {
    return FindSprite(loans.FindLoaded(bundleName), spriteName) != nullptr;
}

// An item can exist before its atlas does, so both are checked.
bool RGUISpriteAtlasPools::IsExistsAtlas(std::string_view bundleName) {
    const AtlasLoans::SpriteAtlasItem* item = loans.Find(bundleName);
    return item && item->atlas;
}

int RGUISpriteAtlasPools::GetSpriteAtlasCount() {
    return CountOf(atlasState.countedAtlases);
}

void RGUISpritePools::OnGameStop() {
    // The state is emptied before any sprite is released. The loop binds to a member of the
    // exchanged temporary, which keeps the whole temporary alive until the loop ends. Outstanding
    // references are dropped, and a late ReleaseSprite finds no entry and returns.
    for (const auto& [names, item] : std::exchange(spriteState, {}).singleSprites) {
        RGUISpriteAtlas::ReleaseSprite(item.sprite);
    }
}

RGUISprite* RGUISpritePools::TryGetOrLoadSprite(std::string_view bundleName, std::string_view assetName,
                                                LoadPriority loadPriority, bool isRetryDownloadAgain) {
    // Creates the entry on first request. If the texture is still loading, the first call returns
    // null with count 0; once it is there, the next call makes the sprite with count 1, and
    // another borrower gets the same sprite with count 2. The texture pool's reference is taken
    // once per sprite, not once per borrower.
    RSpriteItem& item = spriteState.singleSprites[{std::string(bundleName), std::string(assetName)}];
    if (!item.sprite) {
        item.sprite = TryLoadSingleSprite(bundleName, assetName, loadPriority, isRetryDownloadAgain);
    }
    if (item.sprite) {
        ++item.refCount;
    }
    return item.sprite;
}

void RGUISpritePools::ReleaseSprite(std::string_view bundleName, std::string_view assetName) {
    const auto found = spriteState.singleSprites.find({std::string(bundleName), std::string(assetName)});
    if (found == spriteState.singleSprites.end()) {
        return;
    }
    RSpriteItem& item = found->second;
    // Checked before the decrement, so the count never goes below 0.
    if (item.refCount == 0) {
        Log::Error("[RGUISpritePools] ReleaseSprite!!! {0} {1}，引用小于0", bundleName, assetName);
    } else if (--item.refCount == 0) {
        // The order matters: item refers into the map, so its sprite is released before the entry
        // is erased. The texture's single reference goes back last, after the sprite that used it.
        RGUISpriteAtlas::ReleaseSprite(item.sprite);
        spriteState.singleSprites.erase(found);
        TexturePools::ReleaseTexture(bundleName, assetName);
    }
}

// For a request that returned null: it took no reference, so no count changes.
void RGUISpritePools::TryCancleLoadAsset(std::string_view bundleName, std::string_view assetName) {
    TexturePools::TryCancleLoadTexture(bundleName, assetName);
}

}  // namespace Lightfoot
