#pragma once

#include "client/assets/typed/typed_asset_pool.h"
#include "client/loading/tables/webgl_alias_atlas.h"
#include "engine/graphics/resources/sprite.h"

namespace Lightfoot {

/// The pool of single sprites. Each has a texture of its own, which is unloaded with it.
class SpritePools : public TypedAssetPool<Sprite> {
public:
    static void Initialize() { Start({.loadRequester = LoadRequester::SpritePool}); }

    /// Takes the same arguments as the atlas pool does, though a single sprite has no use for the atlas type.
    static Handle<Sprite> TryGetOrLoadSprite(std::string_view bundleName, std::string_view assetName,
                                             WebGLAliasAtlas::AliasAtlasType, LoadPriority priority,
                                             bool isRetryDownloadAgain) {
        return GetOrLoad(bundleName, assetName, priority, isRetryDownloadAgain);
    }

    static constexpr auto ReleaseSprite = Release;

    static constexpr auto GetSpriteCount = GetCount;
    static constexpr auto GetTextureSize = GetSize;
    static constexpr auto GetTotalLoadTextureSize = GetTotalLoadSize;
};

}  // namespace Lightfoot
