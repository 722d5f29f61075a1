#pragma once

#include "client/assets/attach/image_attach_base.h"
#include "client/assets/attach/packed_names.h"
#include "engine/ui/widgets/image.h"

namespace Lightfoot {

/// The engine's raw images that wait for their textures.
inline ImageAttachRegistry RawImageAttachs;

/// Gives the engine's raw image a texture, and its low-resolution version meanwhile if there is one.
class RawImageAttach : public Behaviour, public RawImageAttachBase {
    VELLUM_CLASS(RawImageAttach, Behaviour)
public:
    RawImageAttach() : RawImageAttachBase(RawImageAttachs) {}

    /// With a completion it loads even while disabled. An empty name loads nothing and never completes.
    void LoadTexture(std::string_view newBundleName, std::string_view newAssetName, Completion complete);
    /// Takes ids of StringPool::LuaStringToId.
    void LoadTextureInId(int bundleNameId, int assetNameId, Completion complete);

    /// Lets go of the texture, and forgets a script's load.
    void Clear();

protected:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override;
    void OnDisable() override { DisableAttach(); }
    void OnDestroy() override { DestroyTexture(); }

private:
    bool HasImage() const override { return static_cast<bool>(rawImage); }
    bool TryTake(bool isRetryDownloadAgain) override;
    void ShowTaken() override;
    void OnPreloaded(bool isAwaited) override;
    void Show(const Handle<Texture>& texture);
    void TryAdaptResolution();

    PackedNames packedNames;
    /// Scales the image up until it covers this object's rectangle; with isLimitScale, down as well.
    bool isResolutionImageAdapter = false;
    bool isLimitScale = false;
    Handle<RawImage> rawImage;
    Handle<Texture> takenTexture;
};

}  // namespace Lightfoot
