#pragma once

#include "client/assets/typed/typed_asset_pool.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

/// The pool of the engine's object templates.
class PrefabPools : public TypedAssetPool<GameObject> {
public:
    static void Initialize();

    static constexpr auto TryGetOrLoadPrefab = GetOrLoad;
    static constexpr auto ReleasePrefab = Release;
    static constexpr auto IsLoadPrefabFail = HasFailed;
};

}  // namespace Lightfoot
