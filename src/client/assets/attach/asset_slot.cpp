/*
 * Tracks one pooled asset through None, Loading and Loaded, so that a component can poll it each
 * frame and still give it back just once. Resolve sets the names that the pool calls use, and Poll
 * stops asking the pool as soon as the asset is there.
 */
#include "client/assets/attach/asset_slot.h"

#include "client/loading/tables/webgl_database.h"

namespace Lightfoot {

bool AssetSlot::Resolve(int guidStrId) {
    const std::optional<WebGLDatabase::AssetPath> path = WebGLDatabase::GuidToPath(guidStrId);
    abName = path ? path->abName : std::string();
    assetName = path ? path->assetName : std::string();
    return path.has_value();
}

bool AssetSlot::Poll(LoadPriority priority, bool isRetryDownloadAgain, MemoryTag memoryTag) {
    if (!IsLoaded()) {
        asset = pools->TryGetOrLoadAsset(abName, assetName, priority, isRetryDownloadAgain, memoryTag);
        loadState = asset ? LoadState::Loaded : LoadState::Loading;
    }
    return IsLoaded();
}

void AssetSlot::RaisePriority(LoadPriority priority) {
    if (loadState == LoadState::Loading) {
        pools->TryChangeLoadPriority(abName, assetName, priority);
    }
}

// The cancel has to come first, because ReleaseIfLoaded resets the state to None and with it the
// sign that a load was under way.
void AssetSlot::Release() {
    if (loadState == LoadState::Loading) {
        pools->TryCancleLoadAsset(abName, assetName);
    }
    ReleaseIfLoaded();
}

void AssetSlot::ReleaseIfLoaded() {
    if (IsLoaded()) {
        pools->ReleaseAsset(abName, assetName);
    }
    loadState = LoadState::None;
    asset = nullptr;
}

}  // namespace Lightfoot
