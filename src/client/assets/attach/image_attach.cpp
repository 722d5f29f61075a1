/*
 * Connects the engine's Image to the shared loading steps. TryTake keeps a sprite that ShowTaken
 * then puts on the image; without an image, TryPreload and OnPreloaded only make the sprite
 * present. The base decides which pair runs and when.
 */
#include "client/assets/attach/image_attach.h"

#include "client/assets/attach/sprite_atlas_pools.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

ImageAttach::ImageAttach() : AtlasImageAttachBase(ImageAttachs, SpriteAtlasPools::loans) {}

void ImageAttach::Fields(FieldArchive& archive) {
    archive.Value("bundleName", bundleName);
    archive.Value("assetName", assetName);
    packedNames.AddFields(archive);
    archive.Value("useAliasAtlasType", useAliasAtlasType);
}

void ImageAttach::OnEnable() {
    // While no image is found, each enable looks again. The names are read before the alias
    // lookup, which works on them.
    if (!image) {
        image = GetGameObject()->GetComponent<Image>();
        ReadNames();
        TryUseAliasAtlasName();
    }
    if (image && HasNames()) {
        HideIfBlank();
    }
    EnableSprite();
}

void ImageAttach::HideIfBlank() {
    // A sprite without its texture counts as blank too. This leaves the enabled state alone, which
    // scripts may have set.
    image->SetForceRenderingOff(!image->GetSprite() || !image->GetSprite()->GetTexture());
}

bool ImageAttach::TryTake(bool isRetryDownloadAgain) {
    takenSprite = SpriteAtlasPools::TryGetOrLoadSprite(bundleName, assetName, useAliasAtlasType, LoadPriority::UISprite,
                                                       isRetryDownloadAgain);
    // Counted even if the sprite came at once; UpdateLoad then moves the state on from Loading.
    CountRequest();
    return static_cast<bool>(takenSprite);
}

void ImageAttach::ShowTaken() {
    Show(std::exchange(takenSprite, nullptr));
    OnSpriteShown();
}

bool ImageAttach::TryPreload(bool isRetryDownloadAgain) {
    if (!SpriteAtlasPools::IsExistsSprite(bundleName, assetName)) {
        SpriteAtlasPools::TryLoadSprite(bundleName, assetName, useAliasAtlasType, LoadPriority::UISprite,
                                        isRetryDownloadAgain);
        CountRequest();
    }
    return SpriteAtlasPools::IsExistsSprite(bundleName, assetName);
}

void ImageAttach::OnPreloaded(bool isAwaited) {
    image = GetGameObject()->GetComponent<Image>();
    if (image && isAwaited) {
        Show(SpriteAtlasPools::TryGetSprite(bundleName, assetName));
        // The state is LoadedAndDonotRelease by now, from which Release gives nothing back, so the
        // pool gets its reference back here or not at all.
        SpriteAtlasPools::loans.ReleaseSprite(bundleName, assetName);
    }
    TryUseNativeSize();
}

void ImageAttach::Show(const Handle<Sprite>& sprite) {
    image->SetForceRenderingOff(false);
    image->SetSprite(sprite);
}

}  // namespace Lightfoot
