#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/loading/load_types.h"
#include "engine/assets/settings_asset.h"

namespace Lightfoot {

class LoadPackageSetting;

/// Downloads named lists of files that must be at hand before a stage of the game begins. Main thread only.
class LoadPackages {
public:
    LIGHTFOOT_MEMBER_ENUM(AssetType, int, SceneData, NativeDataBundle);

    static constexpr std::string_view xinshouScenePackageName = "xinshouscene";
    static constexpr std::string_view gamebasePackageName = "gamebase";

    static void Initialize(const LoadPackageSetting& setting);

    /// Calls back once every file of the package has come or failed: at once when that is past, or the name unknown.
    static void LoadPackage(std::string_view name, std::function<void()> complete, LoadPriority loadPriority);

    /// Downloads that are still under way call nobody back.
    static void OnGameStop();
};

/// The authored packages.
class LoadPackageSetting final : public SettingsAsset {
    VELLUM_CLASS(LoadPackageSetting, SettingsAsset)

public:
    struct AssetItem {
        LoadPackages::AssetType type = LoadPackages::AssetType::SceneData;
        std::string name;
    };

    struct PackageItem {
        std::string packageName;
        std::vector<AssetItem> list;
    };

    std::vector<PackageItem> packageList;

protected:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot
