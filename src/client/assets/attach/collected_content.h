#pragma once

// Lists that authors collect while they play, to decide what goes into the newbie packs and the alias atlases. The
// client only has to be able to load them.

#include <string>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/graphics/resources/sprite.h"

namespace Lightfoot {

/// The assets that a new role meets.
class WebGLXinshouAssets : public SettingsAsset {
    VELLUM_CLASS(WebGLXinshouAssets, SettingsAsset)
public:
    struct AssetItem {
        std::string path;
        std::string guid;
        /// Needed as early as the creation of the role.
        bool chuangjue = false;
        int profFlag = 0;
        int sexFlag = 0;
        int level = 0;
    };

    bool isUseCollect = false;
    int xinshouRoleLevel = 20;
    std::vector<AssetItem> assetList;

protected:
    void Fields(FieldArchive& archive) override;
};

/// The sprites that each alias atlas is to hold a copy of.
class WebGLAliasAtlasData : public SettingsAsset {
    VELLUM_CLASS(WebGLAliasAtlasData, SettingsAsset)
public:
    struct AliasAtlasItem {
        std::string aliasAtlasName;
        bool isUseCollect = false;
        int xinshouRoleLevel = 100;
        std::vector<Handle<Sprite>> spriteList;
    };

    std::vector<AliasAtlasItem> aliasAtlasList;

protected:
    void Fields(FieldArchive& archive) override;
};

void Fields(FieldArchive& archive, WebGLXinshouAssets::AssetItem& item);
void Fields(FieldArchive& archive, WebGLAliasAtlasData::AliasAtlasItem& item);

}  // namespace Lightfoot
