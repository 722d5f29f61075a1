#pragma once

#include "client/assets/attach/sprite_attach_base.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Vellum {
class Sprite;
}

namespace Lightfoot {

class RGUISprite;

struct SpriteAttachItem {
    int32_t guidStrId = 0;
    int32_t materialId = 0;
    bool useAtlas = false;
};

void Fields(RGUIArchive& archive, SpriteAttachItem& item);

/// Gives the image of its node, or else its sprite renderer, a sprite, and both a material of the table.
class RGUISpriteAttach final : public RGUICom, public SpriteAttachBase {
public:
    RGUISpriteAttach();

    /// The sprite is the engine's of the RGUI sprite shown, made on first use; null without one.
    void GetInspectorInfo(std::string& bundleName, std::string& assetName, Handle<Sprite>& sprite) const;

    void ReadInPool(int index) override;
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnUpdate() override { TryGetSprite(/*isRetryDownloadAgain=*/false); }
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override;

private:
    bool TakeAndShow(bool isRetryDownloadAgain) override;
    void ReleaseSingleSprite(bool isHeld) override;

    bool holdsMaterial = false;
    Ref<RGUISprite> shownSprite;
};

}  // namespace Lightfoot
