#pragma once

#include <cstdint>
#include <string_view>

#include "client/assets/pools/webgl_asset_pools.h"
#include "client/loading/tables/webgl_alias_atlas.h"

namespace Lightfoot {

/// An image of either toolkit that may be showing a copy from the newbie alias atlas.
class IRGUIImageAttach {
public:
    /// Chooses between the copy and the original anew.
    virtual void ReloadAliasAtlas() = 0;

protected:
    ~IRGUIImageAttach() = default;
};

/// The books of a sprite atlas pool, whichever kind of atlas it lends from: it loads the one atlas of each bundle,
/// holds it while any of its sprites is lent, and counts those who wait for it. Main thread only.
///
/// A caller asks its pool until it gets a sprite, calls IncReqLoadCount once as it begins to, and ends with either
/// ReleaseSprite or TryCancleLoadAsset.
class AtlasLoans {
public:
    static constexpr std::string_view imageAtlasName = "images_atlas.spriteatlas";

    enum class LoadState { None, Loading, Loaded };

    struct SpriteAtlasItem {
        /// Kept after the last sprite has come back, until the generic pool unloads it.
        Handle<Object> atlas;
        LoadState loadState = LoadState::None;
        LoadPriority loadPriority = LoadPriority::UISprite;
        WebGLMemory::MemoryTag memoryTag = WebGLMemory::MemoryTag::Defualt;
        int refCount = 0;  ///< The pool raises it for each sprite that it lends.
        int reqLoadCount = 0;
        int textureMemSize = 0;
    };

    /// The name is the pool's, for its messages.
    explicit AtlasLoans(std::string_view poolName) : name(poolName) {}

    /// The pool's unload hook must call OnUnloadAtlas.
    void Initialize(const ObjectClass& atlasType, LoadRequester requester, IAssetPool& hooks);
    void Update();
    void OnGameStop();

    SpriteAtlasItem* Find(std::string_view bundleName);
    SpriteAtlasItem* FindLoaded(std::string_view bundleName);

    /// Starts the load or goes on with it. Null until the atlas is there. The first request settles the priority.
    SpriteAtlasItem* TryLoadAtlas(std::string_view bundleName, LoadPriority priority, bool isRetryDownloadAgain);

    /// Books texture memory to the atlas, until it is unloaded.
    void AddMemory(SpriteAtlasItem& item, int bytes);
    int64_t GetMemorySize() const { return atlasMemSize; }
    /// For developers: advises against an atlas of several textures.
    void CheckTextureCount(std::string_view bundleName, int textureCount) const;

    /// After a load has found its sprite. Once the role has outgrown the newbie alias atlas, the next Update leads
    /// its images back to the originals.
    void OnSpriteLoaded(std::string_view bundleName, std::string_view spriteName,
                        WebGLAliasAtlas::AliasAtlasType aliasAtlasType);

    void IncReqLoadCount(std::string_view bundleName);
    void TryCancleLoadAsset(std::string_view bundleName, std::string_view assetName);
    void ReleaseSprite(std::string_view bundleName, std::string_view spriteName);
    void OnUnloadAtlas(std::string_view bundleName);

    /// Takes only an image that uses the newbie alias atlas. It must be removed before it is destroyed.
    void TryAddXinshou0AliasAtlasImageAttach(IRGUIImageAttach& imageAttach, std::string_view bundleName);
    void TryRemoveXinshou0AliasAtlasImageAttach(IRGUIImageAttach& imageAttach);

    /// Whether the books are as a new pool's, as a stop leaves them; for the restart check.
    bool IsAtRest() const;

private:
    enum class Xinshuo0AliasImageAttachReloadState { None, WaitReload, Due, Reload };

    void ReloadXinshuo0AliasAtalsImageAttach();

    std::string_view name;
    WebGLAssetPools pools;
    StringMap<SpriteAtlasItem> spriteAtlasDic;
    int64_t atlasMemSize = 0;

    OrderedSet<IRGUIImageAttach*> aliasXinshou0AtlasImageAttachs;
    Xinshuo0AliasImageAttachReloadState xinshuo0AliasAtalsReloadState = Xinshuo0AliasImageAttachReloadState::None;
    bool isNeedCheckAliasAtlasWarm = true;
};

}  // namespace Lightfoot
