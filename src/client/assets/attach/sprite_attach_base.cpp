/*
 * Runs the load state of one sprite, from None through Loading to Loaded and back to None on
 * release. EnableSprite resolves the names and asks first, the host repeats TryGetSprite in each
 * frame until the sprite is there, and TryReleaseSprite undoes whichever stage was reached.
 */
#include "client/assets/attach/sprite_attach_base.h"

#include "client/loading/tables/webgl_database.h"
#include "client/shell/system_infos.h"

namespace Lightfoot {

void SpriteAttachBase::EnableSprite() {
    if (SystemInfos::GetIsAssetBundle() && abName.empty()) {
        if (const auto path = WebGLDatabase::GuidToPath(guidStrId)) {
            abName = path->abName;
            assetName = path->assetName;
        }
    }
    TryUseAliasAtlasName();
    TryGetSprite(/*isRetryDownloadAgain=*/true);
}

void SpriteAttachBase::TryGetSprite(bool isRetryDownloadAgain) {
    if (loadState == LoadState::Loaded || !SystemInfos::GetIsAssetBundle() || guidStrId < 1 || abName.empty() ||
        assetName.empty()) {
        return;
    }
    if (useAtlas) {
        // The database knows a sprite by its file, and its atlas by its name.
        assetName.resize(std::min(assetName.find('.'), assetName.size()));
    }
    const bool isFirstStep = loadState == LoadState::None;
    loadState = TakeAndShow(isRetryDownloadAgain) ? LoadState::Loaded : LoadState::Loading;
    // Counts the request once, on leaving None, and not again for each frame of waiting.
    if (isFirstStep && useAtlas) {
        loans.IncReqLoadCount(abName);
    }
}

void SpriteAttachBase::TryReleaseSprite() {
    // Resetting the state first makes a second release, such as a disable after LoadSprite has
    // released, do nothing.
    const LoadState previous = std::exchange(loadState, LoadState::None);
    if (previous == LoadState::None) {
        return;
    }
    if (!useAtlas) {
        ReleaseSingleSprite(previous == LoadState::Loaded);
    } else if (previous == LoadState::Loaded) {
        loans.ReleaseSprite(abName, assetName);
    } else {
        loans.TryCancleLoadAsset(abName, assetName);
    }
}

void SpriteAttachBase::TryUseAliasAtlasName() {
    if (!useAtlas) {
        return;
    }
    if (auto alias = WebGLAliasAtlas::TryGetAliasName(abName, assetName, WebGLAliasAtlas::AliasAtlasType::None)) {
        abName = std::move(alias->abName);
        assetName = std::move(alias->assetName);
    }
}

}  // namespace Lightfoot
