#include "client/assets/attach/image_attach.h"

#include "client/assets/attach/sprite_atlas_pools.h"
#include "client/loading/tables/string_pool.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

ImageAttach::ImageAttach() : AtlasImageAttachBase(ImageAttachs, SpriteAtlasPools::loans) {}

void ImageAttach::LoadSprite(std::string_view newBundleName, std::string_view newSpriteName, Completion complete) {
    packedNames.TryReadData(bundleName, assetName);
    LoadNamedSprite(newBundleName, newSpriteName, std::move(complete));
    if (image && HasNames()) {
        image->SetForceRenderingOff(!image->GetSprite());
    }
}

void ImageAttach::LoadSpriteInId(int bundleNameId, int assetNameId, Completion complete) {
    isUseNativeSize = false;
    LoadSprite(StringPool::IdToLuaString(bundleNameId), StringPool::IdToLuaString(assetNameId), std::move(complete));
}

void ImageAttach::LoadNativeSizeSpriteInId(int bundleNameId, int assetNameId, Completion complete) {
    LoadSpriteInId(bundleNameId, assetNameId, std::move(complete));
    isUseNativeSize = true;
}

void ImageAttach::SetImageEnabled(bool value) {
    isHadSetImageEnableState = true;
    if (image) {
        image->SetEnabled(value);
    }
}

void ImageAttach::SetIsUseNativeSize(bool value) {
    isUseNativeSize = value;
    if (value && image) {
        image->SetNativeSize();
    }
}

void ImageAttach::Fields(FieldArchive& archive) {
    archive.Value("bundleName", bundleName);
    archive.Value("assetName", assetName);
    packedNames.AddFields(archive);
    archive.Value("useAliasAtlasType", useAliasAtlasType);
}

void ImageAttach::OnEnable() {
    if (!image) {
        image = GetGameObject()->GetComponent<Image>();
        packedNames.TryReadData(bundleName, assetName);
        TryUseAliasAtlasName();
    }
    if (image && HasNames()) {
        image->SetForceRenderingOff(!image->GetSprite() || !image->GetSprite()->GetTexture());
    }
    EnableSprite();
}

bool ImageAttach::TryTake(bool isRetryDownloadAgain) {
    takenSprite = SpriteAtlasPools::TryGetOrLoadSprite(bundleName, assetName, useAliasAtlasType, LoadPriority::UISprite,
                                                       isRetryDownloadAgain);
    CountRequest();
    return static_cast<bool>(takenSprite);
}

void ImageAttach::ShowTaken() {
    Show(std::exchange(takenSprite, nullptr));
    SetIsUseNativeSize(isUseNativeSize);
    if (isDynamicLoad && !isHadSetImageEnableState) {
        image->SetEnabled(true);
    }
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
        SpriteAtlasPools::loans.ReleaseSprite(bundleName, assetName);
    }
    SetIsUseNativeSize(isUseNativeSize);
}

void ImageAttach::Show(const Handle<Sprite>& sprite) {
    image->SetForceRenderingOff(false);
    image->SetSprite(sprite);
}

}  // namespace Lightfoot
