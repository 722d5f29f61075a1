/*
 * Registers two static script classes, AssetLoadPools for assets and GameObjects for live objects,
 * by tying each script name to a C++ function and a description. Both classes follow one scheme:
 * requests that call back later, variants that take string ids or the id of a script function,
 * tries that answer at once, and releases by request id or by object.
 */
#include "client/assets/objects/bindings.h"

#include "client/assets/objects/game_objects.h"
#include "client/assets/requests/asset_load_pools.h"
#include "script/script_registry.h"

namespace Lightfoot {

// Each Describe belongs to the entry before it: the one behind StaticClass tells of the class, the
// later ones of the Static they follow. A new entry therefore goes in together with its own
// Describe, not between an existing pair.
void BindAssetRequests(ScriptRegistry& registry) {
    // The two releases mirror the two ways to get an asset. LoadAsset returns an id, which Release
    // ends; TryGetAsset returns the asset alone, so its hold can only be ended through
    // ReleaseInObj.
    registry.StaticClass("AssetLoadPools")
        .Describe(
            "Loads assets of any class from bundles and calls back when they have come; every request holds its asset "
            "until it is released.")
        .Static("LoadAsset", &AssetLoadPools::LoadAsset, false)
        .Describe(
            "asks for the asset of a bundle by its name and class, and returns the request's id; the completion gets "
            "(id, asset), (id, nil) when the load failed, and (0, nil) when the request is refused, which returns 0.")
        .Static("LoadAssetInId", &AssetLoadPools::LoadAssetInId, false)
        .Describe("as LoadAsset, with the names as ids of StringPool.LuaStringToId.")
        .Static("LoadAssetAttachInId", &AssetLoadPools::LoadAssetAttachInId, false)
        .Describe("as LoadAssetInId, and the completion waits for the assets attached to a template too.")
        .Static("LuaLoadAssetInId", &AssetLoadPools::LuaLoadAssetInId, false)
        .Describe("as LoadAssetInId, calling back the script function registered under the given id.")
        .Static("LuaLoadAssetAttachInId", &AssetLoadPools::LuaLoadAssetAttachInId, false)
        .Describe("as LoadAssetAttachInId, calling back the script function registered under the given id.")
        .Static("TryGetAsset", &AssetLoadPools::TryGetAsset)
        .Describe(
            "the asset at once when its bundle is open, with a hold to give back through ReleaseInObj; otherwise nil, "
            "logged, and its load goes on.")
        .Static("TryGetAssetInId", &AssetLoadPools::TryGetAssetInId)
        .Describe("as TryGetAsset, with the names as ids of StringPool.LuaStringToId.")
        .Static("Release", &AssetLoadPools::Release)
        .Describe("ends one request by its id; the last one cancels a load under way. Ids below 1 are ignored.")
        .Static("ReleaseInObj", &AssetLoadPools::ReleaseInObj)
        .Describe("ends one request for the given asset; false when no request holds it.");

    // Given for the last parameter of the creating functions. Without a parent a newly built
    // object stands at the root and is kept across scene loads.
    const Handle<Transform> noParent;
    // Given for the cleanup of both releases. In Release the false behind it is isDelayDestroy, so
    // the object is taken back within the call; the values have to keep the order of the
    // parameters.
    const GameObjects::Cleanup noCleanup;
    // For a priority of RenderSync or above the completion can run before the creating function
    // has returned, so a script may see the id in its callback first. The functions that take an
    // IRequester are not bound here.
    registry.StaticClass("GameObjects")
        .Describe(
            "Makes live objects from templates in bundles, a few in each frame, and keeps the objects given back for "
            "the next request.")
        .Static("Create", &GameObjects::Create, noParent)
        .Describe(
            "asks for a new object of a template by bundle and name, pooled or not, under a parent or at the root, and "
            "returns the request's id; the completion gets (id, object), or (0, nil) when the template failed to load.")
        .Static("CreateInId", &GameObjects::CreateInId, noParent)
        .Describe("as Create, with the names as ids of StringPool.LuaStringToId.")
        .Static("CreateAndAttachInId", &GameObjects::CreateAndAttachInId, noParent)
        .Describe("as CreateInId, calling back only once the assets attached to the template have come too.")
        .Static("LuaCreateInId", &GameObjects::LuaCreateInId, noParent)
        .Describe("as CreateInId, calling back the script function registered under the given id.")
        .Static("LuaCreateAndAttachInId", &GameObjects::LuaCreateAndAttachInId, noParent)
        .Describe("as CreateAndAttachInId, calling back the script function registered under the given id.")
        .Static("TryGetOrCreate", &GameObjects::TryGetOrCreate, noParent)
        .Describe(
            "the object at once, to be given back with ReleaseInObj; nil when the template is not at hand, whose load "
            "is then started.")
        .Static("TryGetOrCreateInId", &GameObjects::TryGetOrCreateInId, noParent)
        .Describe("as TryGetOrCreate, with the names as ids of StringPool.LuaStringToId.")
        .Static("Release", &GameObjects::Release, noCleanup, false)
        .Describe(
            "cancels a request by its id or takes its object back, after a cleanup if given, at once or with "
            "isDelayDestroy in the next pass; an unknown id is ignored.")
        .Static("ReleaseInObj", &GameObjects::ReleaseInObj, noCleanup)
        .Describe("takes a handed-out object back, after a cleanup if given; false for anything else.");
}

}  // namespace Lightfoot
