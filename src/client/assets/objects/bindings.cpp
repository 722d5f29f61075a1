#include "client/assets/objects/bindings.h"

#include "client/assets/objects/game_objects.h"
#include "client/assets/requests/asset_load_pools.h"
#include "script/script_registry.h"

namespace Lightfoot {

void BindAssetRequests(ScriptRegistry& registry) {
    registry.StaticClass("AssetLoadPools")
        .Static("LoadAsset", &AssetLoadPools::LoadAsset, false)
        .Static("LoadAssetInId", &AssetLoadPools::LoadAssetInId, false)
        .Static("LoadAssetAttachInId", &AssetLoadPools::LoadAssetAttachInId, false)
        .Static("LuaLoadAssetInId", &AssetLoadPools::LuaLoadAssetInId, false)
        .Static("LuaLoadAssetAttachInId", &AssetLoadPools::LuaLoadAssetAttachInId, false)
        .Static("TryGetAsset", &AssetLoadPools::TryGetAsset)
        .Static("TryGetAssetInId", &AssetLoadPools::TryGetAssetInId)
        .Static("Release", &AssetLoadPools::Release)
        .Static("ReleaseInObj", &AssetLoadPools::ReleaseInObj);

    const Handle<Transform> noParent;
    const GameObjects::Cleanup noCleanup;
    registry.StaticClass("GameObjects")
        .Static("Create", &GameObjects::Create, noParent)
        .Static("CreateInId", &GameObjects::CreateInId, noParent)
        .Static("CreateAndAttachInId", &GameObjects::CreateAndAttachInId, noParent)
        .Static("LuaCreateInId", &GameObjects::LuaCreateInId, noParent)
        .Static("LuaCreateAndAttachInId", &GameObjects::LuaCreateAndAttachInId, noParent)
        .Static("TryGetOrCreate", &GameObjects::TryGetOrCreate, noParent)
        .Static("TryGetOrCreateInId", &GameObjects::TryGetOrCreateInId, noParent)
        .Static("Release", &GameObjects::Release, noCleanup, false)
        .Static("ReleaseInObj", &GameObjects::ReleaseInObj, noCleanup);
}

}  // namespace Lightfoot
