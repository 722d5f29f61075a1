#pragma once

#include "client/assets/typed/typed_asset_pool.h"
#include "engine/skeleton/skeleton_data_asset.h"

namespace Lightfoot {

/// The pool of 2D skeletons. Their texts and their material are unloaded with them.
class SkeletonDataAssetPools : public TypedAssetPool<SkeletonDataAsset> {
public:
    static void Initialize();

    static constexpr auto TryGetSkeleton = Get;
    static constexpr auto TryLoadSkeleton = Load;
    static constexpr auto ReleaseSkeleton = Release;
    static constexpr auto TryCancleLoadSkeleton = TryCancleLoadAsset;
    static constexpr auto GetSkeletonCount = GetCount;
};

}  // namespace Lightfoot
