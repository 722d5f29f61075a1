#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/any_case_map.h"
#include "base/ordered_map.h"
#include "client/loading/memory/webgl_memory.h"
#include "engine/assets/settings_asset.h"

namespace Vellum {
class GameObject;
}

namespace Lightfoot {

/// What the content wants kept in memory longer than the rest. The names are those of bundles or of assets.
class WebGLBaseResSetting final : public SettingsAsset {
    VELLUM_CLASS(WebGLBaseResSetting, SettingsAsset)

public:
    std::vector<std::string> cacheAbNames;
    std::vector<std::string> unloadInMemWarmNames;
    std::vector<std::string> unloadInMemDangerousNames;
    std::vector<std::string> notUnloadNames;
    std::vector<std::string> destoryInMemWarmNames;
    std::vector<std::string> destoryInMemDangerousNames;
    std::vector<std::string> notDestoryNames;
    /// Templates whose materials and meshes are never unloaded.
    std::vector<std::string> notDestoryPrefabAndAttach;
    /// "bundle,asset" for every role, or "profession_sex,bundle,asset".
    std::vector<std::string> enterBornScenePreloadAsset;

    void Fields(FieldArchive& archive) override;
};

/// That setting as the tables which the bundle cache and the asset pools consult. The bundle cache holds the one
/// instance. Main thread only.
class WebGLBaseRes {
public:
    struct PreloadAssetItem {
        /// Both -1 for every role.
        int prof = -1;
        int sex = -1;
        std::string bundleName;
        std::string assetName;
    };

    /// Without a setting, nothing is treated specially.
    void Initialize(const Handle<WebGLBaseResSetting>& setting);
    void Dispose() { isInitialized = false; }

    /// Whether the bundle stays until the client stops.
    bool IsHoldCacheAb(std::string_view abName) const { return cacheAbNameSet.contains(abName); }
    /// The bundle's policy, or else the asset's.
    WebGLMemory::AssetUnloadPolicy GetAssetUnloadPolicy(std::string_view abName, std::string_view assetName) const;

    /// The guids of the assets that a template's material and mesh attachments ask for.
    using AttachedGuidLister = std::vector<int> (*)(GameObject& prefab);

    /// The pools report each template that they have loaded. A listed template keeps the assets of its attachments
    /// too, which the pools' lister names; it is asked once, and only for such a template.
    void OnLoadGameObject(std::string_view assetName, const Handle<GameObject>& prefab,
                          AttachedGuidLister listAttachedGuids);
    /// Fills `enterScenePreloadAssets`, unless it holds something.
    void TryAddBornScenePreloadAsset(int roleProf, int roleSex);

    bool isInitialized = false;
    AnyCaseMap<WebGLMemory::GoDestroyPolicy> goDestroyPolicyDic;
    std::vector<PreloadAssetItem> enterScenePreloadAssets;

private:
    StringSet cacheAbNameSet;
    /// By the name of a bundle or of an asset. The pools find assets in any case of letters, so an asset's policy must
    /// not depend on the letters of the request that first asked for it.
    AnyCaseMap<WebGLMemory::AssetUnloadPolicy> assetUnloadPolicyDic;
    /// True once the template has been seen.
    AnyCaseMap<bool> donotDestroyGoAndAttachDic;
    std::vector<std::string> enterBornScenePreloadAsset;
};

}  // namespace Lightfoot
