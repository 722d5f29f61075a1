/*
 * Starts the skeleton pool with a hook that, when a skeleton is unloaded, also unloads the assets
 * it refers to.
 */
#include "client/assets/typed/skeleton_data_asset_pools.h"

#include "engine/assets/resources.h"
#include "engine/graphics/shading/material.h"

namespace Lightfoot {
namespace {

void UnloadIfPresent(const Handle<Object>& asset) {
    if (asset) {
        Resources::UnloadAsset(asset);
    }
}

class SkeletonHooks final : public IAssetPool {
    void OnUnloadAsset(std::string_view, std::string_view assetName, const Handle<Object>& asset) override {
        const Handle<SkeletonDataAsset> skeleton = asset.As<SkeletonDataAsset>();
        if (!skeleton) {
            return;
        }
        // Comes before the atlas check, so the JSON goes even when the number of atlases is
        // unexpected.
        UnloadIfPresent(skeleton->skeletonJSON);
        // Just one atlas is handled. With none or with two, the count is logged and the atlases
        // are left alone.
        if (skeleton->atlasAssets.size() != 1) {
            Log::Error("[SkeletonDataAssetPools]OnUnloadAsset  Error! {0}  {1}", assetName,
                       skeleton->atlasAssets.size());
            return;
        }
        if (const Handle<SkeletonAtlasAsset> atlas = skeleton->atlasAssets.front()) {
            // The atlas file and the first material are reached through the atlas, so they are
            // unloaded before it.
            UnloadIfPresent(atlas->atlasFile);
            if (!atlas->materials.empty()) {
                UnloadIfPresent(atlas->materials.front());
            }
            // The bundle would hand this atlas out again, with its references dead, when the skeleton comes back.
            Resources::UnloadAsset(atlas);
        }
    }
};

SkeletonHooks hooks;

}  // namespace

void SkeletonDataAssetPools::Initialize() {
    Start({.loadRequester = LoadRequester::SkeletonPool, .assetPool = &hooks});
}

}  // namespace Lightfoot
