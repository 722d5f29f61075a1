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

protected:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override;
    void OnDisable() override { DisableAttach(); }
    void OnDestroy() override { DestroySprite(); }

private:
    bool HasImage() const override { return static_cast<bool>(image); }
    void ReadNames() override { packedNames.TryReadData(bundleName, assetName); }
    void HideIfBlank() override;
    void EnableImage(bool value) override { image->SetEnabled(value); }
    void SetImageNativeSize() override { image->SetNativeSize(); }
    bool TryTake(bool isRetryDownloadAgain) override;
    void ShowTaken() override;
    bool TryPreload(bool isRetryDownloadAgain) override;
    void OnPreloaded(bool isAwaited) override;
    void Show(const Handle<Sprite>& sprite);

    PackedNames packedNames;
    Handle<Image> image;
    Handle<Sprite> takenSprite;
};

}  // namespace Lightfoot
