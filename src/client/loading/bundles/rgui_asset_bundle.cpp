/*
 * Puts one interface over an engine bundle or a native-data bundle. Loads by name turn the neutral
 * asset name into the one for the language in use, and listings turn the names back; both
 * conversions need the bundle name that GetBundleName works out. Unload empties the wrapper, and
 * from then on it finds no assets.
 */
#include "client/loading/bundles/rgui_asset_bundle.h"

#include "base/log.h"
#include "client/loading/languages/webgl_languages.h"
#include "client/shell/logs/webgl_logs.h"

namespace Lightfoot {

RGUIAssetBundle::RGUIAssetBundle(const Handle<AssetBundle>& assetBundle,
                                 std::unique_ptr<NativeDataBundle> nativeDataBundle)
    : assetBundle(assetBundle), nativeDataBundle(std::move(nativeDataBundle)) {
    // IsInvalid looks at the members, which matters because the parameter of the same name has
    // been moved from. An empty wrapper is logged but still built.
    if (IsInvalid()) {
        WebGLLogs::LogError(WebGLLogType::Error_One, "[RGUIAssetBundle]BigBug!!!，必须指定AB");
    }
}

BundlePtr RGUIAssetBundle::Wrap(const Handle<AssetBundle>& assetBundle) {
    return assetBundle ? std::make_shared<RGUIAssetBundle>(assetBundle) : nullptr;
}

BundlePtr RGUIAssetBundle::Wrap(std::string_view bundleName, NativeDataPtr nativeData) {
    return std::make_shared<RGUIAssetBundle>(
        nullptr, std::make_unique<NativeDataBundle>(std::string(bundleName), std::move(nativeData)));
}

const std::string& RGUIAssetBundle::GetBundleName() {
    // Worked out on the first call and then kept, so the name outlives Unload if it was asked for
    // before. Asked for only afterwards, it is empty.
    if (abName.empty() && assetBundle) {
        abName = WebGLLanguages::TryConvertToCnAssetBundleName(assetBundle->GetName());
    } else if (abName.empty() && nativeDataBundle) {
        abName = nativeDataBundle->GetBundleName();
    }
    return abName;
}

Handle<Object> RGUIAssetBundle::LoadAsset(std::string_view assetName, const ObjectClass& type) {
    // GetBundleName also fills abName here, which the log lines below rely on.
    const std::string name = WebGLLanguages::TryConvertToLangAssetName(GetBundleName(), assetName);
    if (nativeDataBundle) {
        const Handle<Object> asset = nativeDataBundle->LoadAsset(name, type);
        if (!asset) {
            Log::Error("[RGUIAssetBundle] LoadAsset，从NativeDataBundle中加载资源失败：{0}, {1}", abName, name);
        }
        return asset;
    }
    if (!assetBundle) {
        return nullptr;
    }
    const Handle<Object> asset = assetBundle->LoadAsset(name, type);
    if (!asset) {
        Log::Error("[RGUIAssetBundle] LoadAsset，从AssetBundle中加载资源失败：{0}, {1}, {2}", assetBundle->GetName(),
                   abName, name);
    }
    return asset;
}

AssetBundleRequest RGUIAssetBundle::LoadAssetAsync(std::string_view assetName, const ObjectClass& type) {
    if (!assetBundle) {
        return {};
    }
    return assetBundle->LoadAssetAsync(WebGLLanguages::TryConvertToLangAssetName(GetBundleName(), assetName), type);
}

std::vector<Handle<Object>> RGUIAssetBundle::LoadAllAssets(const ObjectClass& type) {
    return assetBundle ? assetBundle->LoadAllAssets(type) : std::vector<Handle<Object>>();
}

std::vector<std::string> RGUIAssetBundle::GetAllAssetNames() {
    std::vector<std::string> names;
    if (assetBundle) {
        names = assetBundle->GetAllAssetNames();
    } else if (nativeDataBundle) {
        names = nativeDataBundle->GetAllAssetNames();
    }
    WebGLLanguages::TryConvertToCnNames(GetBundleName(), names);
    return names;
}

void RGUIAssetBundle::Unload(bool unloadAllLoadedObjects) {
    // The member is emptied before the bundle unloads, so a call that comes back during the unload
    // finds nothing left to do, and neither does a second Unload. The native-data bundle is
    // destroyed when its branch ends.
    if (const Handle<AssetBundle> open = std::exchange(assetBundle, nullptr)) {
        open->Unload(unloadAllLoadedObjects);
    } else if (const std::unique_ptr<NativeDataBundle> file = std::move(nativeDataBundle)) {
        file->Unload(unloadAllLoadedObjects);
    }
}

}  // namespace Lightfoot
