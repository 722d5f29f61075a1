/*
 * Turns the lists of a setting into lookup tables that tell how long bundles, assets and templates
 * are kept. Initialize fills the tables; later, OnLoadGameObject adds policies for the attachments
 * of a listed template when it first loads, and GetAssetUnloadPolicy finds them by asset name. The
 * preload list is made separately, for one role, from the entries that Initialize copied.
 */
#include "client/loading/packs/webgl_base_res.h"

#include "base/strings.h"
#include "client/loading/tables/webgl_database.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {
namespace {

using AssetUnloadPolicy = WebGLMemory::AssetUnloadPolicy;
using GoDestroyPolicy = WebGLMemory::GoDestroyPolicy;

/// A name that is there already keeps its value.
template <class Value>
void Enter(AnyCaseMap<Value>& table, const std::vector<std::string>& names, Value value) {
    for (const std::string& name : names) {
        table.try_emplace(name, value);
    }
}

bool NamesRole(std::string_view text, int prof, int sex) {
    // The text "3_1" fits profession 3 and sex 1; "3" or "3_1_2" fits no role.
    const std::vector<std::string_view> numbers = Split(text, '_');
    return numbers.size() == 2 && ParseInt(numbers[0]) == prof && ParseInt(numbers[1]) == sex;
}

}  // namespace

void WebGLBaseResSetting::Fields(FieldArchive& archive) {
    archive.Value("cacheAbNames", cacheAbNames);
    archive.Value("unloadInMemWarmNames", unloadInMemWarmNames);
    archive.Value("unloadInMemDangerousNames", unloadInMemDangerousNames);
    archive.Value("notUnloadNames", notUnloadNames);
    archive.Value("destoryInMemWarmNames", destoryInMemWarmNames);
    archive.Value("destoryInMemDangerousNames", destoryInMemDangerousNames);
    archive.Value("notDestoryNames", notDestoryNames);
    archive.Value("notDestoryPrefabAndAttach", notDestoryPrefabAndAttach);
    archive.Value("enterBornScenePreloadAsset", enterBornScenePreloadAsset);
}

void WebGLBaseRes::Initialize(const Handle<WebGLBaseResSetting>& setting) {
    // Set before the check, so a missing setting still counts as initialized.
    isInitialized = true;
    if (!setting) {
        return;
    }
    cacheAbNameSet = {setting->cacheAbNames.begin(), setting->cacheAbNames.end()};
    enterBornScenePreloadAsset = setting->enterBornScenePreloadAsset;
    // The order decides between the lists, because the first entry of a name stays: one found in
    // both unloadInMemWarmNames and notUnloadNames gets UnloadInMemWarm.
    Enter(assetUnloadPolicyDic, setting->unloadInMemWarmNames, AssetUnloadPolicy::UnloadInMemWarm);
    Enter(assetUnloadPolicyDic, setting->unloadInMemDangerousNames, AssetUnloadPolicy::UnloadInMemDangerous);
    Enter(assetUnloadPolicyDic, setting->notUnloadNames, AssetUnloadPolicy::NotUnload);
    Enter(goDestroyPolicyDic, setting->destoryInMemWarmNames, GoDestroyPolicy::DestroyInMemWarm);
    Enter(goDestroyPolicyDic, setting->destoryInMemDangerousNames, GoDestroyPolicy::DestroyInMemDangerous);
    Enter(goDestroyPolicyDic, setting->notDestoryNames, GoDestroyPolicy::NotDestroy);
    Enter(donotDestroyGoAndAttachDic, setting->notDestoryPrefabAndAttach, false);
}

AssetUnloadPolicy WebGLBaseRes::GetAssetUnloadPolicy(std::string_view abName, std::string_view assetName) const {
    // The first hit ends the search, so a policy listed for the bundle hides one for the asset,
    // even a stricter one.
    for (const std::string_view name : {abName, assetName}) {
        if (const auto found = assetUnloadPolicyDic.find(name); found != assetUnloadPolicyDic.end()) {
            return found->second;
        }
    }
    return AssetUnloadPolicy::Normal;
}

void WebGLBaseRes::OnLoadGameObject(std::string_view assetName, const Handle<GameObject>& prefab,
                                    AttachedGuidLister listAttachedGuids) {
    const auto listed = donotDestroyGoAndAttachDic.find(assetName);
    // The exchange must stay last: it marks the template as seen, and a null prefab must not get
    // that far. A null on the first report thus leaves the work for the next one.
    if (!prefab || listed == donotDestroyGoAndAttachDic.end() || std::exchange(listed->second, true)) {
        return;
    }
    goDestroyPolicyDic.emplace(assetName, GoDestroyPolicy::NotDestroy);
    for (const int guidStrId : listAttachedGuids(*prefab)) {
        if (const std::optional<WebGLDatabase::AssetPath> path = WebGLDatabase::GuidToPath(guidStrId)) {
            assetUnloadPolicyDic.emplace(path->assetName, AssetUnloadPolicy::NotUnload);
        }
    }
}

void WebGLBaseRes::TryAddBornScenePreloadAsset(int roleProf, int roleSex) {
    // A list made for one role is not remade for another until someone empties it.
    if (!enterScenePreloadAssets.empty()) {
        return;
    }
    for (const std::string& entry : enterBornScenePreloadAsset) {
        const std::vector<std::string_view> parts = Split(entry, ',');
        // For profession 3 and sex 1, "a,b" gives an item with -1 and -1, and "3_1,a,b" one with 3
        // and 1. An entry for another role, or with another number of parts, is left out.
        if (parts.size() == 2) {
            enterScenePreloadAssets.push_back(
                {.bundleName = std::string(parts[0]), .assetName = std::string(parts[1])});
        } else if (parts.size() == 3 && NamesRole(parts[0], roleProf, roleSex)) {
            enterScenePreloadAssets.push_back({roleProf, roleSex, std::string(parts[1]), std::string(parts[2])});
        }
    }
}

}  // namespace Lightfoot
