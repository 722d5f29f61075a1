/*
 * Gives a node's image or sprite renderer a sprite borrowed from one of two pools, the atlas pool
 * or the single-sprite pool, as useAtlas says. The record is read first, the shared material is
 * taken on awake and given back on destroy, and the sprite is sought from enabling until
 * disabling. Taking the sprite is polled: the component registers for updates and asks again in
 * each one through TryGetSprite. The pools answer null while a sprite is not at hand, and the
 * graphic is then kept from rendering.
 */
#include "client/rgui/graphics/attach/rgui_sprite_attach.h"

#include "client/assets/materials/material_datas.h"
#include "client/assets/native/rgui_sprite.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/graphics/attach/rgui_sprite_pools.h"
#include "client/rgui/graphics/images/rgui_image.h"
#include "engine/graphics/renderers/sprite_renderer.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, SpriteAttachItem& item) {
    archive.Guid("sprite", item.guidStrId);
    archive.MaterialId("material", item.materialId);
    archive.Value("useAtlas", item.useAtlas);
}

RGUISpriteAttach::RGUISpriteAttach() : SpriteAttachBase(RGUISpriteAtlasPools::loans) {}

// Only copies the record; nothing is requested until the node awakes or is enabled.
void RGUISpriteAttach::ReadInPool(int index) {
    const auto& item = GetItem<SpriteAttachItem>(index);
    guidStrId = item.guidStrId;
    materialId = item.materialId;
    useAtlas = item.useAtlas;
}

void RGUISpriteAttach::OnAwakeInNodeTree() {
    // Ids of 0 or below mean no material, and 0 is the default of the record.
    const Handle<Material> material = materialId > 0 ? MaterialDatas::GetSharedMaterial(materialId) : nullptr;
    if (!material) {
        return;
    }
    // Set as soon as the shared material is obtained, even if neither component below exists to
    // use it, so that OnDestroyInNodeTree gives back exactly what was taken.
    holdsMaterial = true;
    if (auto* image = ComAs<RGUIImage>(GetCom(ComType::Image))) {
        image->SetMaterial(material);
    }
    if (const auto renderer = GetGameObject()->GetComponent<SpriteRenderer>()) {
        renderer->SetSharedMaterial(material);
    }
}

void RGUISpriteAttach::OnEnableInNodeTree() {
    EnableSprite();
    RGUIRunners::AddUpdate(this);
}

void RGUISpriteAttach::OnDisableInNodeTree() {
    TryReleaseSprite();
    RGUIRunners::RemoveUpdate(this);
}

void RGUISpriteAttach::OnDestroyInNodeTree() {
    // The exchange makes a second destroy harmless to the material's count: the flag is already
    // false, so nothing is released twice.
    if (std::exchange(holdsMaterial, false)) {
        MaterialDatas::ReleaseSharedMaterial(materialId);
    }
}

// A non-null sprite comes with one pool reference, and returning true reports that it is now held.
// The image takes precedence; the sprite renderer is used only without one. On null the image
// loses its sprite, whereas the renderer keeps its former one and is merely forced off.
bool RGUISpriteAttach::TakeAndShow(bool isRetryDownloadAgain) {
    constexpr LoadPriority kPriority = LoadPriority::UISprite;
    RGUISprite* sprite =
        useAtlas ? RGUISpriteAtlasPools::TryGetOrLoadSprite(abName, assetName, WebGLAliasAtlas::AliasAtlasType::None,
                                                            kPriority, isRetryDownloadAgain)
                 : RGUISpritePools::TryGetOrLoadSprite(abName, assetName, kPriority, isRetryDownloadAgain);
    shownSprite = sprite;
    if (auto* image = ComAs<RGUIImage>(GetCom(ComType::Image))) {
        image->SetIsForceRenderingOff(!sprite, ForceRenderingOffType::Attach);
        image->SetSprite(sprite);
    } else if (const auto renderer = GetGameObject()->GetComponent<SpriteRenderer>()) {
        renderer->SetForceRenderingOff(!sprite);
        if (sprite) {
            renderer->sprite = sprite->GetVellumSprite();
        }
    }
    return sprite != nullptr;
}

// A held sprite has a reference to give back. One not yet held has none, so only its pending load
// is cancelled.
void RGUISpriteAttach::ReleaseSingleSprite(bool isHeld) {
    if (isHeld) {
        RGUISpritePools::ReleaseSprite(abName, assetName);
    } else {
        RGUISpritePools::TryCancleLoadAsset(abName, assetName);
    }
}

void RGUISpriteAttach::GetInspectorInfo(std::string& bundleName, std::string& assetName, Handle<Sprite>& sprite) const {
    bundleName = abName;
    // The parameter assetName hides the member of the same name, hence this->.
    assetName = this->assetName;
    RGUISprite* shown = shownSprite.Get();
    sprite = shown ? shown->GetVellumSprite() : nullptr;
}

}  // namespace Lightfoot
