/*
 * Fills a raw image with a texture named by bundle and asset, hiding the image while it has
 * nothing to show. The names come from the node's record through ReadInPool, or from a script
 * through LoadTexture. TryTake looks for the texture and parks it in takenTexture, and ShowTaken
 * moves it from there onto the image. The "off" flag of kind Attach is the shared switch:
 * HideIfBlank sets it from the image's texture, and Show clears it.
 */
#include "client/rgui/graphics/attach/rgui_raw_image_attach.h"

#include "client/assets/lods/ui_lods.h"
#include "client/assets/typed/texture_pools.h"
#include "client/loading/tables/string_pool.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/graphics/images/rgui_raw_image.h"
#include "engine/graphics/shading/material.h"
#include "engine/ui/canvas/canvas_materials.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, RawImageAttachItem& item) {
    archive.String("bundleName", item.abNameStrId);
    archive.String("assetName", item.assetNameStrId);
    archive.Value("isSyncLoad", item.isSyncLoad);
    archive.Value("isResolutionImageAdapter", item.isResolutionImageAdapter);
    archive.Value("isLimitScale", item.isLimitScale);
}

RGUIRawImageAttach::RGUIRawImageAttach() : RawImageAttachBase(RGUIRawImageAttachs) {}

void RGUIRawImageAttach::LoadTexture(std::string_view newBundleName, std::string_view newAssetName,
                                     Completion complete) {
    // The load comes first: if it puts a texture on the image at once, HideIfBlank finds it and
    // leaves the image visible; otherwise the image is hidden until Show is called.
    LoadNamed(newBundleName, newAssetName, std::move(complete));
    HideIfBlank();
}

void RGUIRawImageAttach::LoadTextureInId(int bundleNameId, int assetNameId, Completion complete) {
    LoadTexture(StringPool::IdToLuaString(bundleNameId), StringPool::IdToLuaString(assetNameId), std::move(complete));
}

// Copies the names and the sync flag only; the image component is looked up later, on enabling or
// preloading.
void RGUIRawImageAttach::ReadInPool(int index) {
    const auto& item = GetItem<RawImageAttachItem>(index);
    bundleName = GetString(item.abNameStrId);
    assetName = GetString(item.assetNameStrId);
    isSyncLoad = item.isSyncLoad;
}

void RGUIRawImageAttach::OnEnableInNodeTree() {
    // Looked up once and kept across later enablings. A plain raw image wins over a circle one.
    if (!rawImage) {
        RGUICom* plain = GetCom(ComType::RawImage);
        rawImage = ComAs<RGUIRawImage>(plain ? plain : GetCom(ComType::CircleRawImage));
    }
    // Attaching goes before the blank check, so that a texture shown during EnableAttach already
    // counts.
    EnableAttach();
    if (HideIfBlank()) {
        NotifyRendering();
    }
}

bool RGUIRawImageAttach::HasImage() const {
    return static_cast<bool>(rawImage);
}

bool RGUIRawImageAttach::TryTake(bool isRetryDownloadAgain) {
    MarkLoading();
    takenTexture = TexturePools::TryGetTexture(bundleName, assetName);
    if (takenTexture) {
        return true;
    }
    if (const Handle<Texture> substitute = UILods::TryGetLodTexture(assetName)) {
        Show(substitute);
    }
    if (!UILods::IsUILodSyncLoading()) {
        takenTexture = GetOrLoadTexture(isRetryDownloadAgain);
    }
    return static_cast<bool>(takenTexture);
}

void RGUIRawImageAttach::ShowTaken() {
    // Emptying takenTexture leaves the image, not this component, as the lasting holder. The
    // texture must be non-null, as it is after a TryTake that returned true, because it is
    // dereferenced below.
    const Handle<Texture> texture = std::exchange(takenTexture, nullptr);
    Show(texture);
    if (isDynamicLoad) {
        rawImage->SetIsEnabled(true);
    }
    // A material of the image's own gets the texture as its main texture too; the default material
    // is left untouched.
    if (const Handle<Material> material = rawImage->GetMaterial(); material != CanvasMaterials::GetDefault()) {
        material->SetMainTexture(texture);
    }
    if (const Handle<RGUIEntity>& entity = node->entity) {
        UILods::OnCollectLoadTexture(entity->abName, entity->assetName, bundleName, assetName, *texture);
    }
    NotifyRendering();
}

void RGUIRawImageAttach::OnPreloaded(bool isAwaited) {
    rawImage = ComAs<RGUIRawImage>(GetCom(ComType::RawImage));
    if (rawImage && isAwaited) {
        Show(PeekTexture());
        NotifyRendering();
    }
}

// Without an image or names it changes nothing and returns false. With both, a null texture turns
// rendering off and returns false, while a present texture turns it on and returns true.
bool RGUIRawImageAttach::HideIfBlank() {
    if (!rawImage || !HasNames()) {
        return false;
    }
    const bool isBlank = !rawImage->GetTexture();
    rawImage->SetIsForceRenderingOff(isBlank, ForceRenderingOffType::Attach);
    return !isBlank;
}

void RGUIRawImageAttach::Show(const Handle<Texture>& texture) {
    rawImage->SetIsForceRenderingOff(false, ForceRenderingOffType::Attach);
    rawImage->SetTexture(texture);
}

}  // namespace Lightfoot
