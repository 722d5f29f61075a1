#pragma once

#include "client/assets/attach/atlas_loans.h"
#include "engine/graphics/resources/sprite.h"

namespace Lightfoot {

/// Lends the engine's sprites out of atlases, by bundle and sprite name. Each sprite that it returns carries one
/// reference; see AtlasLoans for the way back. Main thread only.
class SpriteAtlasPools {
public:
    using AliasAtlasType = WebGLAliasAtlas::AliasAtlasType;

    static void Initialize();
    static void Update();
    static void OnGameStop();

    static Handle<Sprite> TryGetSprite(std::string_view bundleName, std::string_view spriteName);
    static Handle<Sprite> TryGetOrLoadSprite(std::string_view bundleName, std::string_view spriteName,
                                             AliasAtlasType aliasAtlasType, LoadPriority loadPriority,
                                             bool isRetryDownloadAgain);

    /// These two take no reference, and tell whether the sprite is at hand. One that its atlas lacks is logged once.
    static bool TryLoadSprite(std::string_view bundleName, std::string_view spriteName, AliasAtlasType aliasAtlasType,
                              LoadPriority loadPriority, bool isRetryDownloadAgain);
    static bool IsExistsSprite(std::string_view bundleName, std::string_view spriteName);

    /// The textures of the sprites that were taken: how many are loaded now, and the bytes of all since the start.
    static int GetSpriteAtlasCount();
    static int64_t GetTotalLoadTextureSize();

    static inline AtlasLoans loans{"SpriteAtlasPools"};
};

}  // namespace Lightfoot
