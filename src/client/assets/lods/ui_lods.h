#pragma once

#include <string_view>

#include "base/handle.h"
#include "client/loading/load_types.h"

namespace Vellum {
class Texture;
}

namespace Lightfoot {

class RGUISprite;
class UILodsSetting;

/// Lets an interface show at once. Before a listed template loads, this fetches packs of small versions of its textures
/// and atlases, which images show until the real ones are there. They are kept until the game stops, and no more
/// templates are served once they fill the memory allowed. Main thread only.
class UILods {
public:
    /// After the string pool.
    static void Initialize(const UILodsSetting& setting);
    static void Update();
    static void OnGameStop();

    /// For the statistics display: the small textures held, atlases counting their textures, and their bytes. Both
    /// are 0 before Initialize and after a stop.
    static int GetTotalTextureCount();
    static int64_t GetTotalTextureSize();

    /// Allows the background downloads.
    static void StartSteal();
    static void SetIsUse(bool value);

    /// Whether an urgent pack is on its way, to which other downloads give way.
    static bool IsUILodSyncLoading();

    static bool IsNeedLoadPrefabLod(std::string_view bundleName, std::string_view assetName);
    static void TryLoadPrefabLod(std::string_view bundleName, std::string_view assetName, LoadPriority loadPriority);
    /// A pack that failed counts as complete, and so does everything while the service is switched off.
    static bool IsPrefabLodLoadComplete(std::string_view bundleName, std::string_view assetName);

    /// Both take the names of the real asset, and give none when it has no small version at hand.
    static Handle<Texture> TryGetLodTexture(std::string_view assetName);
    static RGUISprite* TryGetLodSprite(std::string_view bundleName, std::string_view assetName);

    /// For developers: reports a large texture that a template has loaded without a small version.
    static void OnCollectLoadTexture(std::string_view prefabAbName, std::string_view prefabAssetName,
                                     std::string_view bundleName, std::string_view assetName, const Texture& texture);
};

}  // namespace Lightfoot
