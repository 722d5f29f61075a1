#pragma once

#include "client/assets/attach/image_attach_base.h"
#include "client/assets/attach/packed_names.h"
#include "engine/ui/widgets/image.h"

namespace Lightfoot {

/// The engine's images that wait for their sprites.
inline ImageAttachRegistry ImageAttachs;

/// Gives the engine's image on its object a sprite from an atlas, and hides the image until it has one.
class ImageAttach : public Behaviour, public AtlasImageAttachBase {
    VELLUM_CLASS(ImageAttach, Behaviour)
public:
    ImageAttach();

    /// With a completion it loads even while disabled. An empty name loads nothing and never completes.
    void LoadSprite(std::string_view newBundleName, std::string_view newSpriteName, Completion complete);

    /// These take ids of StringPool::LuaStringToId, and settle whether the image takes the sprite's size.
    void LoadSpriteInId(int bundleNameId, int assetNameId, Completion complete);
    void LoadNativeSizeSpriteInId(int bundleNameId, int assetNameId, Completion complete);

    /// From then on a load no longer enables the image.
    void SetImageEnabled(bool value);
    void SetIsUseNativeSize(bool value);

protected:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override;
    void OnDisable() override { DisableAttach(); }
    void OnDestroy() override { DestroySprite(); }

private:
    bool HasImage() const override { return static_cast<bool>(image); }
    bool TryTake(bool isRetryDownloadAgain) override;
    void ShowTaken() override;
    bool TryPreload(bool isRetryDownloadAgain) override;
    void OnPreloaded(bool isAwaited) override;
    void Show(const Handle<Sprite>& sprite);

    PackedNames packedNames;
    Handle<Image> image;
    Handle<Sprite> takenSprite;
    bool isUseNativeSize = false;
    bool isHadSetImageEnableState = false;
};

}  // namespace Lightfoot
