#pragma once

// Where RGUI gets sprites by name. Each sprite that is returned carries one reference. Main thread only.

#include "client/assets/attach/atlas_loans.h"

namespace Lightfoot {

class RGUISprite;

/// Lends the sprites of RGUI atlases. See AtlasLoans for the way back.
class RGUISpriteAtlasPools {
public:
    using AliasAtlasType = WebGLAliasAtlas::AliasAtlasType;

    static void Initialize();
    static void Update() { loans.Update(); }
    static void OnGameStop();

    static RGUISprite* TryGetSprite(std::string_view bundleName, std::string_view spriteName);
    static RGUISprite* TryGetOrLoadSprite(std::string_view bundleName, std::string_view spriteName,
                                          AliasAtlasType aliasAtlasType, LoadPriority loadPriority,
                                          bool isRetryDownloadAgain);

    // These two take no reference, and tell whether the sprite is at hand.
    static bool TryLoadSprite(std::string_view bundleName, std::string_view spriteName, AliasAtlasType aliasAtlasType,
                              LoadPriority loadPriority, bool isRetryDownloadAgain);
    static bool IsExistsSprite(std::string_view bundleName, std::string_view spriteName);

    /// Also while none of its sprites is lent.
    static bool IsExistsAtlas(std::string_view bundleName);

    static int GetSpriteAtlasCount();
    static int64_t GetSpriteAtlasMemSize() { return loans.GetMemorySize(); }

    static inline AtlasLoans loans{"RGUISpriteAtlasPools"};
};

/// Lends sprites that each cover a whole texture of the texture pool.
class RGUISpritePools {
public:
    /// The textures go with their own pool.
    static void OnGameStop();

    /// A texture that is not a 2D one never gives a sprite.
    static RGUISprite* TryGetOrLoadSprite(std::string_view bundleName, std::string_view assetName,
                                          LoadPriority loadPriority, bool isRetryDownloadAgain);
    static void ReleaseSprite(std::string_view bundleName, std::string_view assetName);
    static void TryCancleLoadAsset(std::string_view bundleName, std::string_view assetName);
};

}  // namespace Lightfoot
