#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/settings_asset.h"

namespace Lightfoot {

/// Which templates have low-resolution packs, and how much memory those may take.
class UILodsSetting : public SettingsAsset {
    VELLUM_CLASS(UILodsSetting, SettingsAsset)
public:
    struct PrefabItem {
        int32_t abNameStrId = 0;
        int32_t assetNameStrId = 0;
        std::vector<int32_t> packageStrIdList;
    };

    bool isUse = false;

    // In megabytes, by the device's memory.
    int lowMemSizeLimit = 10;
    int normalMemSizeLimit = 20;
    int bigMemSizeLimit = 50;

    /// The packs that are fetched in the background, in order.
    std::vector<std::string> stealLoadPackage;
    std::vector<PrefabItem> prefabs;

    // What the search for large textures without a low-resolution version passes over.
    std::vector<std::string> excludeCollectRawimagePrefixList;
    std::vector<std::string> excludeAbList;
    std::vector<std::string> excludePrefabAbList;

protected:
    void Fields(FieldArchive& archive) override;
};

void Fields(FieldArchive& archive, UILodsSetting::PrefabItem& item);

}  // namespace Lightfoot
