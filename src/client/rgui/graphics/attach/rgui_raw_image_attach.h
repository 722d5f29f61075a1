#pragma once

#include "client/assets/attach/image_attach_base.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

class RGUIRawImage;

/// The raw images that wait for their textures.
inline ImageAttachRegistry RGUIRawImageAttachs;

struct RawImageAttachItem {
    int32_t abNameStrId = -1;
    int32_t assetNameStrId = -1;
    bool isSyncLoad = false;

    // Stored, but only the engine's component acts on them.
    bool isResolutionImageAdapter = false;
    bool isLimitScale = false;
};

void Fields(RGUIArchive& archive, RawImageAttachItem& item);

/// Gives the raw image of its node a texture from the texture pool, and meanwhile a low-resolution one if there is one.
class RGUIRawImageAttach final : public RGUICom, public RawImageAttachBase {
public:
    RGUIRawImageAttach();
    void GetInspectorInfo(std::string& bundleName, std::string& assetName) const {
        bundleName = GetBundleName();
        assetName = GetAssetName();
    }

    /// With a completion it loads even while disabled. An empty name loads nothing and never completes.
    void LoadTexture(std::string_view newBundleName, std::string_view newAssetName, Completion complete);

    /// Takes ids of StringPool::LuaStringToId.
    void LoadTextureInId(int bundleNameId, int assetNameId, Completion complete);

    void ReadInPool(int index) override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override { DisableAttach(); }
    void OnDestroyInNodeTree() override { DestroyTexture(); }

    /// A script may have begun a load on a node that never awoke.
    void Release() override { DestroyTexture(); }

private:
    bool HasImage() const override;
    bool TryTake(bool isRetryDownloadAgain) override;
    void ShowTaken() override;
    void OnPreloaded(bool isAwaited) override;

    /// Returns whether the image shows a texture under the present names.
    bool HideIfBlank();
    void Show(const Handle<Texture>& texture);

    Ref<RGUIRawImage> rawImage;
    Handle<Texture> takenTexture;
};

}  // namespace Lightfoot
