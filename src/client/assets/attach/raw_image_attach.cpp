/*
 * Puts a loaded texture on a raw image and keeps the image from rendering while it has none. The
 * names come from the template's packed table or from a script's load. TryTake fetches the texture
 * into takenTexture, perhaps showing a substitute in the meantime, and ShowTaken then moves it to
 * the image, fits its size and reports it. Both rely on rawImage having been found, which OnEnable
 * and OnPreloaded see to.
 */
#include "client/assets/attach/raw_image_attach.h"

#include "client/assets/lods/ui_lods.h"
#include "client/loading/tables/string_pool.h"
#include "engine/graphics/shading/material.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/canvas_materials.h"

namespace Lightfoot {

void RawImageAttach::LoadTexture(std::string_view newBundleName, std::string_view newAssetName, Completion complete) {
    // Has to come before LoadNamed: it uses up the single read of the packed names, which in a
    // later OnEnable would overwrite the script's.
    packedNames.TryReadData(bundleName, assetName);
    LoadNamed(newBundleName, newAssetName, std::move(complete));
    // Until its texture is there the image is kept from rendering; Show lifts this.
    if (rawImage && HasNames()) {
        rawImage->SetForceRenderingOff(!rawImage->GetTexture());
    }
}

void RawImageAttach::LoadTextureInId(int bundleNameId, int assetNameId, Completion complete) {
    LoadTexture(StringPool::IdToLuaString(bundleNameId), StringPool::IdToLuaString(assetNameId), std::move(complete));
}

void RawImageAttach::Clear() {
    // Dropped before the release, so the completion of an abandoned load is not kept.
    loadComplete = nullptr;
    TryRelease();
    // Template names stay when no script load is in force, so a later enable can still use them.
    if (std::exchange(isDynamicLoad, false)) {
        Rename({}, {});
    }
}

void RawImageAttach::Fields(FieldArchive& archive) {
    archive.Value("bundleName", bundleName);
    archive.Value("assetName", assetName);
    packedNames.AddFields(archive);
    archive.Value("isSyncLoad", isSyncLoad);
    archive.Value("isResolutionImageAdapter", isResolutionImageAdapter);
    archive.Value("isLimitScale", isLimitScale);
    archive.Value("rawImage", rawImage);
}

void RawImageAttach::OnEnable() {
    if (!rawImage) {
        rawImage = GetGameObject()->GetComponent<RawImage>();
    }
    packedNames.TryReadData(bundleName, assetName);
    EnableAttach();
    if (rawImage && HasNames()) {
        rawImage->SetForceRenderingOff(!rawImage->GetTexture());
        // A texture that is already in place is reported here.
        if (rawImage->GetTexture()) {
            NotifyRendering();
        }
    }
}

bool RawImageAttach::TryTake(bool isRetryDownloadAgain) {
    const bool isFirstStep = MarkLoading();
    takenTexture = GetOrLoadTexture(isRetryDownloadAgain);
    // The substitute is looked up on the first step alone, and not if the texture came at once.
    // The result stays false after showing it, as the real texture is still due.
    if (isFirstStep && !takenTexture) {
        if (const Handle<Texture> substitute = UILods::TryGetLodTexture(assetName)) {
            Show(substitute);
        }
    }
    return static_cast<bool>(takenTexture);
}

void RawImageAttach::ShowTaken() {
    // Emptying takenTexture leaves no second handle here that would hold on to the texture.
    Show(std::exchange(takenTexture, nullptr));
    if (isDynamicLoad) {
        rawImage->SetEnabled(true);
    }
    // A material of the image's own must be given the texture too. The default one is shared, so
    // it is left untouched.
    if (const Handle<Material> material = rawImage->GetMaterial();
        material && material != CanvasMaterials::GetDefault()) {
        material->SetMainTexture(rawImage->GetTexture());
    }
    TryAdaptResolution();
    NotifyRendering();
}

void RawImageAttach::OnPreloaded(bool isAwaited) {
    // This may run before OnEnable, so it looks up the image itself.
    rawImage = GetGameObject()->GetComponent<RawImage>();
    if (rawImage && isAwaited) {
        Show(PeekTexture());
        NotifyRendering();
    }
}

void RawImageAttach::Show(const Handle<Texture>& texture) {
    rawImage->SetForceRenderingOff(false);
    rawImage->SetTexture(texture);
}

void RawImageAttach::TryAdaptResolution() {
    const Handle<RectTransform> frame = GetTransform().As<RectTransform>();
    if (!isResolutionImageAdapter || !frame) {
        return;
    }
    // Comes before measuring, since the ratios below need the size of the texture now shown.
    rawImage->SetNativeSize();
    const Handle<RectTransform> picture = rawImage->GetRectTransform();
    const Vector2 wanted = frame->GetRect().Size();
    const Vector2 own = picture->GetRect().Size();
    // Avoids a division by zero; the image then keeps its current scale.
    if (wanted.x == 0 || wanted.y == 0 || own.x == 0 || own.y == 0) {
        return;
    }
    // The larger ratio covers both sides: a 200 by 100 frame over a 100 by 100 picture gives 2 and
    // 1, so 2. For a 50 by 50 frame it is 0.5, which is used with isLimitScale and raised to 1
    // without.
    const float covering = std::max(wanted.x / own.x, wanted.y / own.y);
    const float scale = isLimitScale ? covering : std::max(covering, 1.0f);
    if (picture->GetLocalScale().x != scale || picture->GetLocalScale().y != scale) {
        picture->SetLocalScale(Vector3::kOne * scale);
    }
}

}  // namespace Lightfoot
