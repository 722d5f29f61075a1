/*
 * Hands out copies of the sprites in loaded atlases and drops them when the atlas is unloaded.
 * TryLoadSprite has the loans bring the atlas in, then copies the wanted sprite into the state
 * under its bundle and name. TryGetSprite finds that copy and adds a reference to the atlas's
 * item. The unload hook moves an atlas's copies to a queue, which Update empties a few at a time.
 * Initialize has to come before any request, since it gives the loans their hook.
 */
#include "client/assets/attach/sprite_atlas_pools.h"

#include "base/state_text.h"
#include "client/loading/languages/webgl_languages.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/system_infos.h"
#include "engine/assets/resources.h"

namespace Lightfoot {
namespace {

// Spreads the cost of destroying: ten waiting copies take five calls of Update.
constexpr int kMaxDestroysPerPass = 2;

/// What has been taken out of one atlas.
struct TakenSprites {
    /// Copies, so that they can outlast the atlas. Empty for a name that it lacks.
    StringMap<Handle<Sprite>> sprites;
    // A set, because several sprites can share one texture, which must count once.
    OrderedSet<Handle<Texture2D>> atlasTextures;
};

struct State {
    StringMap<TakenSprites> takenByBundle;
    // Copies whose atlas is gone. They can no longer be found by name and wait here for Update.
    std::vector<Handle<Sprite>> waitDestroySprites;
    int atlasCount = 0;
    // Grows with each counted texture and does not fall on an unload, only at a game stop.
    int64_t totalLoadAssetSize = 0;
};

State state;

// Once a texture with a size has been counted, this stays false until OnGameStop has cleared the
// state, even if every atlas has been unloaded.
bool IsAtRest() {
    return SpriteAtlasPools::loans.IsAtRest() && state.takenByBundle.empty() && state.waitDestroySprites.empty() &&
           state.atlasCount == 0 && state.totalLoadAssetSize == 0;
}

const Base::ServiceStates::Entry entry{"SpriteAtlasPools", state, IsAtRest};

/// Null when nobody has asked for it yet.
const Handle<Sprite>* FindTaken(std::string_view bundleName, std::string_view spriteName) {
    // There are three answers: a null pointer for a name not asked for yet, a pointer to an empty
    // handle for a name that the atlas lacks, and a pointer to a copy. Callers have to test both
    // levels.
    const auto taken = state.takenByBundle.find(bundleName);
    if (taken == state.takenByBundle.end()) {
        return nullptr;
    }
    const auto sprite = taken->second.sprites.find(spriteName);
    return sprite == taken->second.sprites.end() ? nullptr : &sprite->second;
}

void CountTexture(std::string_view bundleName, AtlasLoans::SpriteAtlasItem& item, TakenSprites& taken,
                  const Handle<Texture2D>& texture) {
    // Three sprites on one texture raise the count by 1, not by 3. Outside asset bundle mode
    // nothing is counted.
    if (!texture || !SystemInfos::GetIsAssetBundle() || taken.atlasTextures.Contains(texture)) {
        return;
    }
    taken.atlasTextures.Add(texture);
    const int size = WebGLMemory::CalcAssetMemSize(texture);
    ++state.atlasCount;
    state.totalLoadAssetSize += size;
    SpriteAtlasPools::loans.AddMemory(item, size);
    SpriteAtlasPools::loans.CheckTextureCount(bundleName, CountOf(taken.atlasTextures));
    if (SystemInfos::GetIsDebugMode()) {
        texture->SetName(bundleName);
    }
}

bool TakeSprite(std::string_view bundleName, std::string_view spriteName, AtlasLoans::SpriteAtlasItem& item) {
    // The language's name serves for this lookup alone. The copy is stored under the name that was
    // asked for, so that FindTaken finds it by the same name next time.
    const Handle<Sprite> original =
        item.atlas.As<SpriteAtlas>()->GetSprite(WebGLLanguages::TryConvertToLangSpriteName(bundleName, spriteName));
    TakenSprites& taken = state.takenByBundle[std::string(bundleName)];
    // A missing sprite is stored too, as an empty handle. TryLoadSprite then answers false from
    // that entry, without coming here and logging again.
    taken.sprites.emplace(spriteName, original ? Object::Instantiate(original) : nullptr);
    if (!original) {
        WebGLLogs::LogError(WebGLLogType::Error_One, Log::Line("[SpriteAtlasPools] TryLoadSprite，不存在Sprite {0} {1}",
                                                               bundleName, spriteName));
        return false;
    }
    CountTexture(bundleName, item, taken, original->GetTexture());
    return true;
}

/// The sprites go too, or a bundle that is still open would hand them out again without their textures.
void UnloadContents(const SpriteAtlas& atlas) {
    for (const Handle<Sprite>& sprite : atlas.sprites) {
        // The texture is reached through its sprite, so it has to be unloaded first.
        if (sprite && sprite->GetTexture()) {
            Resources::UnloadAsset(sprite->GetTexture());
        }
        if (sprite) {
            Resources::UnloadAsset(sprite);
        }
    }
}

class AtlasHooks final : public IAssetPool {
    void OnUnloadAsset(std::string_view bundleName, std::string_view, const Handle<Object>& asset) override {
        SpriteAtlasPools::loans.OnUnloadAtlas(bundleName);
        if (const Handle<SpriteAtlas> atlas = asset.As<SpriteAtlas>()) {
            UnloadContents(*atlas);
        }
        // Erasing the entry makes a later load of the same bundle start afresh, with new copies
        // and a new texture count. The count has to drop before that, while the set of textures
        // still exists.
        if (const auto taken = state.takenByBundle.find(bundleName); taken != state.takenByBundle.end()) {
            state.atlasCount -= CountOf(taken->second.atlasTextures);
            for (const auto& [spriteName, sprite] : taken->second.sprites) {
                state.waitDestroySprites.push_back(sprite);
            }
            state.takenByBundle.erase(taken);
        }
    }
};

AtlasHooks hooks;

}  // namespace

void SpriteAtlasPools::Initialize() {
    loans.Initialize(ClassOf<SpriteAtlas>(), LoadRequester::SpriteAtlasPool, hooks);
}

void SpriteAtlasPools::Update() {
    loans.Update();
    for (int count = 0; count < kMaxDestroysPerPass && !state.waitDestroySprites.empty(); ++count) {
        Object::DestroyImmediate(state.waitDestroySprites.back());
        state.waitDestroySprites.pop_back();
    }
}

void SpriteAtlasPools::OnGameStop() {
    loans.OnGameStop();
    state = {};
}

Handle<Sprite> SpriteAtlasPools::TryGetSprite(std::string_view bundleName, std::string_view spriteName) {
    AtlasLoans::SpriteAtlasItem* item = loans.FindLoaded(bundleName);
    const Handle<Sprite>* sprite = item ? FindTaken(bundleName, spriteName) : nullptr;
    // Covers an atlas that is not loaded, a name not taken yet and a name that the atlas lacks.
    if (!sprite || !*sprite) {
        return nullptr;
    }
    // Counted on the atlas's item, not on the sprite, and only after the checks, so a null result
    // leaves nothing to give back.
    ++item->refCount;
    return *sprite;
}

Handle<Sprite> SpriteAtlasPools::TryGetOrLoadSprite(std::string_view bundleName, std::string_view spriteName,
                                                    AliasAtlasType aliasAtlasType, LoadPriority loadPriority,
                                                    bool isRetryDownloadAgain) {
    const bool isAtHand = TryLoadSprite(bundleName, spriteName, aliasAtlasType, loadPriority, isRetryDownloadAgain);
    return isAtHand ? TryGetSprite(bundleName, spriteName) : nullptr;
}

bool SpriteAtlasPools::TryLoadSprite(std::string_view bundleName, std::string_view spriteName,
                                     AliasAtlasType aliasAtlasType, LoadPriority loadPriority,
                                     bool isRetryDownloadAgain) {
    AtlasLoans::SpriteAtlasItem* item = loans.TryLoadAtlas(bundleName, loadPriority, isRetryDownloadAgain);
    // Without an item there is nothing to take from yet. SpriteAttach, for one, asks again in a
    // later frame.
    if (!item) {
        return false;
    }
    // Settles a name that was seen before, so OnSpriteLoaded below runs only when a sprite is
    // first taken from the loaded atlas.
    if (const Handle<Sprite>* sprite = FindTaken(bundleName, spriteName)) {
        return static_cast<bool>(*sprite);
    }
    if (!TakeSprite(bundleName, spriteName, *item)) {
        return false;
    }
    loans.OnSpriteLoaded(bundleName, spriteName, aliasAtlasType);
    return true;
}

bool SpriteAtlasPools::IsExistsSprite(std::string_view bundleName, std::string_view spriteName) {
    const Handle<Sprite>* sprite = loans.FindLoaded(bundleName) ? FindTaken(bundleName, spriteName) : nullptr;
    return sprite && *sprite;
}

int SpriteAtlasPools::GetSpriteAtlasCount() {
    return state.atlasCount;
}

int64_t SpriteAtlasPools::GetTotalLoadTextureSize() {
    return state.totalLoadAssetSize;
}

}  // namespace Lightfoot
