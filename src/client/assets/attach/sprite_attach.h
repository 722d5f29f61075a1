#pragma once

#include "client/assets/attach/sprite_attach_base.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// Gives the engine's image or sprite renderer on its object a sprite and a shared material, and hides it until the
/// sprite is there.
class SpriteAttach : public Behaviour, public SpriteAttachBase {
    VELLUM_CLASS(SpriteAttach, Behaviour)
public:
    SpriteAttach();

    /// Takes ids of StringPool::LuaStringToId.
    void LoadSprite(int bundleNameId, int assetNameId, bool isInAtlas);

protected:
    void Fields(FieldArchive& archive) override;
    void Awake() override;
    void OnEnable() override { EnableSprite(); }
    void OnDisable() override { TryReleaseSprite(); }
    void OnDestroy() override;

private:
    void Update() override { TryGetSprite(/*isRetryDownloadAgain=*/false); }
    bool TakeAndShow(bool isRetryDownloadAgain) override;
    void ReleaseSingleSprite(bool isHeld) override;

    bool holdsMaterial = false;
};

}  // namespace Lightfoot
