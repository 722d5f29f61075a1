/*
 * Connects the shared sprite loading of SpriteAttachBase to an image or sprite renderer. The base
 * decides when to ask and when to give back, and calls TakeAndShow and ReleaseSingleSprite here
 * for the parts that depend on the component and the pool. The sprite is held from enable to
 * disable, the material from Awake to OnDestroy.
 */
#include "client/assets/attach/sprite_attach.h"

#include "client/assets/attach/sprite_atlas_pools.h"
#include "client/assets/materials/material_datas.h"
#include "client/assets/typed/sprite_pools.h"
#include "client/loading/tables/string_pool.h"
#include "client/shell/system_infos.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/widgets/image.h"

namespace Lightfoot {

SpriteAttach::SpriteAttach() : SpriteAttachBase(SpriteAtlasPools::loans) {}

void SpriteAttach::LoadSprite(int bundleNameId, int assetNameId, bool isInAtlas) {
    const std::string& newAbName = StringPool::IdToLuaString(bundleNameId);
    const std::string& newAssetName = StringPool::IdToLuaString(assetNameId);
    if (newAbName == abName && newAssetName == assetName && isInAtlas == useAtlas) {
        return;
    }
    // Has to come before the new names are stored, because the release uses the old names and the
    // old useAtlas to find what to give back.
    TryReleaseSprite();
    abName = newAbName;
    assetName = newAssetName;
    useAtlas = isInAtlas;
    TryUseAliasAtlasName();
    // On a disabled object the names just wait. EnableSprite keeps them later, since it looks up
    // the guid only while abName is empty.
    if (IsActiveAndEnabled()) {
        TryGetSprite(/*isRetryDownloadAgain=*/true);
    }
}

void SpriteAttach::Fields(FieldArchive& archive) {
    archive.Value("guidStrId", guidStrId);
    archive.Value("useAtlas", useAtlas);
    archive.Value("materialId", materialId);
}

void SpriteAttach::Awake() {
    const bool wantsMaterial = materialId > 0 && SystemInfos::GetIsAssetBundle();
    const Handle<Material> material = wantsMaterial ? MaterialDatas::GetSharedMaterial(materialId) : nullptr;
    if (!material) {
        return;
    }
    // Set only when a material was really obtained, so that OnDestroy releases exactly what was
    // taken.
    holdsMaterial = true;
    if (const auto image = GetGameObject()->GetComponent<Image>()) {
        image->SetMaterial(material);
    }
    if (const auto renderer = GetGameObject()->GetComponent<SpriteRenderer>()) {
        renderer->SetSharedMaterial(material);
    }
}

void SpriteAttach::OnDestroy() {
    if (holdsMaterial) {
        MaterialDatas::ReleaseSharedMaterial(materialId);
    }
}

bool SpriteAttach::TakeAndShow(bool isRetryDownloadAgain) {
    // Both pools offer the same signature, so the choice is a plain function pointer.
    const auto getOrLoad = useAtlas ? SpriteAtlasPools::TryGetOrLoadSprite : SpritePools::TryGetOrLoadSprite;
    const Handle<Sprite> sprite = getOrLoad(abName, assetName, WebGLAliasAtlas::AliasAtlasType::None,
                                            LoadPriority::UISprite, isRetryDownloadAgain);
    if (const auto image = GetGameObject()->GetComponent<Image>()) {
        image->SetSprite(sprite);
        // Hides the image while there is no sprite. The base calls again in later frames until one
        // arrives, which turns rendering back on.
        image->SetForceRenderingOff(!sprite);
    } else if (const auto renderer = GetGameObject()->GetComponent<SpriteRenderer>()) {
        renderer->sprite = sprite;
        renderer->SetForceRenderingOff(!sprite);
    }
    return static_cast<bool>(sprite);
}

void SpriteAttach::ReleaseSingleSprite(bool isHeld) {
    // A reference exists only once a sprite was returned. Before that there is just a load to
    // cancel.
    if (isHeld) {
        SpritePools::ReleaseSprite(abName, assetName);
    } else {
        SpritePools::TryCancleLoadAsset(abName, assetName);
    }
}

}  // namespace Lightfoot
