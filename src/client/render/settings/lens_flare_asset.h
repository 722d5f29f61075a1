#pragma once

#include "engine/assets/settings_asset.h"
#include "engine/graphics/resources/texture.h"
#include "engine/math/rect.h"

namespace Lightfoot {

/// How the elements of a flare are laid out in its texture.
LIGHTFOOT_ENUM(FlareTexModel, int, _1x1, _2x2, _4x4, _Mega, _1L4S, _1L2M8S);

/// The elements of a lens flare.
class LensFlareAsset : public SettingsAsset {
    VELLUM_CLASS(LensFlareAsset, SettingsAsset)
public:
    struct SpriteData {
        bool useLightColor = false;
        bool useRotation = false;
        int index = 0;
        Rect block;
        float scale = 0.0f;
        float offset = 0.0f;
        Color color;
    };

    Handle<Texture> flareSprite;
    bool fadeWithScale = false;
    bool fadeWithAlpha = false;
    std::vector<SpriteData> spriteBlocks;
    FlareTexModel flareTexModel = FlareTexModel::_1x1;

protected:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot
