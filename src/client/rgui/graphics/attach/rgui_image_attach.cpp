/*
 * Puts an atlas sprite on the image of the component's node. Enabling finds the image, hides it
 * while it is blank and passes on to the base's EnableSprite; the private overrides are the steps
 * that the base can call. TryTake looks for the sprite or requests it and parks it in takenSprite,
 * from which ShowTaken moves it to the image, so ShowTaken needs a successful TryTake before it.
 */
#include "client/rgui/graphics/attach/rgui_image_attach.h"

#include "client/assets/lods/ui_lods.h"
#include "client/assets/native/rgui_sprite.h"
#include "client/rgui/graphics/attach/rgui_sprite_pools.h"
#include "client/rgui/graphics/images/rgui_image.h"

namespace Lightfoot {
namespace {

bool IsWhite(const Color& color) {
    // Alpha counts too: white at an alpha of 0.5 is not white here.
    return std::ranges::all_of(std::array{color.r, color.g, color.b, color.a},
                               [](float channel) { return Approximately(channel, 1.0f); });
}

}  // namespace

void Fields(RGUIArchive& archive, ImageAttachItem& item) {
    archive.String("bundleName", item.abNameStrId);
    archive.String("assetName", item.assetNameStrId);
    archive.Value("useAliasAtlasType", item.useAliasAtlasType);
}

RGUIImageAttach::RGUIImageAttach() : AtlasImageAttachBase(RGUIImageAttachs, RGUISpriteAtlasPools::loans) {}

void RGUIImageAttach::ReadInPool(int index) {
    const auto& item = GetItem<ImageAttachItem>(index);
    bundleName = GetString(item.abNameStrId);
    assetName = GetString(item.assetNameStrId);
    useAliasAtlasType = item.useAliasAtlasType;
}

void RGUIImageAttach::OnEnableInNodeTree() {
    // Skipped once an image is known, so enabling again neither searches nor tries the alias anew.
    // A plain image is preferred to a circle one.
    if (!image) {
        RGUICom* plain = GetCom(ComType::Image);
        image = ComAs<RGUIImage>(plain ? plain : GetCom(ComType::CircleImage));
        TryUseAliasAtlasName();
    }
    // A white image without names is waiting for a script to give it some; a tinted one is a plain rectangle.
    if (image && (HasNames() || IsWhite(image->GetColor()))) {
        HideIfBlank();
    }
    EnableSprite();
}

bool RGUIImageAttach::HasImage() const {
    return static_cast<bool>(image);
}

void RGUIImageAttach::HideIfBlank() {
    const RGUISprite* sprite = image->GetSprite();
    image->SetIsForceRenderingOff(!sprite || !sprite->texture, ForceRenderingOffType::Attach);
}

void RGUIImageAttach::EnableImage(bool value) {
    image->SetIsEnabled(value);
}

void RGUIImageAttach::SetImageNativeSize() {
    image->SetNativeSize();
}

bool RGUIImageAttach::TryTake(bool isRetryDownloadAgain) {
    takenSprite = RGUISpriteAtlasPools::TryGetSprite(bundleName, assetName);
    if (takenSprite) {
        return true;
    }
    TryShowLodSprite();
    if (UILods::IsUILodSyncLoading()) {
        return false;
    }
    takenSprite = RGUISpriteAtlasPools::TryGetOrLoadSprite(bundleName, assetName, useAliasAtlasType,
                                                           LoadPriority::UISprite, isRetryDownloadAgain);
    CountRequest();
    return takenSprite != nullptr;
}

void RGUIImageAttach::ShowTaken() {
    // The exchange empties takenSprite, so no old pointer stays behind.
    Show(std::exchange(takenSprite, nullptr));
    OnSpriteShown();
}

bool RGUIImageAttach::TryPreload(bool isRetryDownloadAgain) {
    if (RGUISpriteAtlasPools::IsExistsSprite(bundleName, assetName)) {
        return true;
    }
    const bool isAtHand = RGUISpriteAtlasPools::TryLoadSprite(bundleName, assetName, useAliasAtlasType,
                                                              LoadPriority::UISprite, isRetryDownloadAgain);
    CountRequest();
    return isAtHand;
}

void RGUIImageAttach::OnPreloaded(bool isAwaited) {
    image = ComAs<RGUIImage>(GetCom(ComType::Image));
    if (image && isAwaited) {
        Show(RGUISpriteAtlasPools::TryGetSprite(bundleName, assetName));
        RGUISpriteAtlasPools::loans.ReleaseSprite(bundleName, assetName);
    }
    TryUseNativeSize();
}

void RGUIImageAttach::TryShowLodSprite() {
    const bool isAliased = !aliasOrignalAbName.empty();
    // With an alias in use, the low-resolution sprite is sought by the original names.
    if (RGUISprite* sprite = UILods::TryGetLodSprite(isAliased ? aliasOrignalAbName : bundleName,
                                                     isAliased ? aliasOrignalAssetName : assetName)) {
        Show(sprite);
    }
}

void RGUIImageAttach::Show(RGUISprite* sprite) {
    // Undoes HideIfBlank, which sets the same Attach type; without this the image would have its
    // sprite and stay hidden.
    image->SetIsForceRenderingOff(false, ForceRenderingOffType::Attach);
    image->SetSprite(sprite);
}

}  // namespace Lightfoot
