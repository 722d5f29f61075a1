#pragma once

#include "client/loading/bundles/rgui_asset_bundle.h"

namespace Lightfoot {

/// Warming up is optional, so neither a missing bundle nor a missing asset is an error.
template <class T>
Handle<T> LoadIfPresent(const BundlePtr& bundle, std::string_view assetName) {
    const bool isPresent = bundle && bundle->GetAssetBundle() && bundle->GetAssetBundle()->Contains(assetName);
    return isPresent ? bundle->LoadAsset<T>(assetName) : nullptr;
}

}  // namespace Lightfoot
