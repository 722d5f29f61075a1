#pragma once

#include "client/assets/attach/image_attach_base.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

class RGUIImage;
class RGUISprite;

/// The images that wait for their sprites.
inline ImageAttachRegistry RGUIImageAttachs;

struct ImageAttachItem {
    int32_t abNameStrId = -1;
    int32_t assetNameStrId = -1;
    WebGLAliasAtlas::AliasAtlasType useAliasAtlasType = WebGLAliasAtlas::AliasAtlasType::None;
};

void Fields(RGUIArchive& archive, ImageAttachItem& item);

/// Gives the image of its node a sprite from an atlas. Until that is there, the image shows a low-resolution version
/// if there is one, and is hidden otherwise.
class RGUIImageAttach final : public RGUICom, public AtlasImageAttachBase {
public:
    RGUIImageAttach();
    void GetInspectorInfo(std::string& bundleName, std::string& assetName) const {
        bundleName = GetBundleName();
        assetName = GetAssetName();
    }

    void ReadInPool(int index) override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override { DisableAttach(); }
    void OnDestroyInNodeTree() override { DestroySprite(); }

    /// A script may have begun a load on a node that never awoke.
    void Release() override { DestroySprite(); }

private:
    bool HasImage() const override;
    void HideIfBlank() override;
    void EnableImage(bool value) override;
    void SetImageNativeSize() override;
    bool TryTake(bool isRetryDownloadAgain) override;
    void ShowTaken() override;
    bool TryPreload(bool isRetryDownloadAgain) override;
    void OnPreloaded(bool isAwaited) override;

    void TryShowLodSprite();
    void Show(RGUISprite* sprite);

    Ref<RGUIImage> image;
    RGUISprite* takenSprite = nullptr;
};

}  // namespace Lightfoot
