#pragma once

#include <functional>
#include <string_view>

#include "client/loading/load_types.h"
#include "engine/scene/object.h"

namespace Lightfoot {

class WebGLAssetPools;

/// Serves requests for an asset of any class, and calls back when it has come. Main thread only.
///
/// All requests for one name of an asset share a record and its id. Each adds a holder, also when the load fails, and
/// is ended by one release. A completion may run before the request returns, and may itself request and release. It
/// receives (id, empty) when the load has failed, and (0, empty) when the request is refused, which also returns 0.
class AssetLoadPools {
public:
    using Completion = std::function<void(int id, const Handle<Object>& asset)>;

    static void Initialize();
    static void Update();

    /// Drops every request without a callback, and forgets the registered pools.
    static void OnGameStop();

    /// The pool stays its owner's to update and to stop.
    static void AddBuiltinAssetPool(const ObjectClass& poolType, WebGLAssetPools& pools);

    /// The registered pool, or else one that this service makes and runs.
    static WebGLAssetPools& GetAssetPoolsInType(const ObjectClass& type);

    /// `isPreloadRguiData` asks for an RGUI template together with its data, not only for its identifier.
    static int LoadAsset(std::string_view bundleName, std::string_view assetName, const ObjectClass& type,
                         Completion complete, LoadPriority loadPriority, bool isRetryDownloadAgain = false,
                         bool isPreloadRguiData = false);

    // These take the names as ids of StringPool::LuaStringToId. The Attach forms also wait for the assets that are
    // attached to a template. The Lua forms call the script function that has the given id.

    static int LoadAssetInId(int bundleNameId, int assetNameId, const ObjectClass& type, Completion complete,
                             LoadPriority loadPriority, bool isRetryDownloadAgain, bool isPreloadRguiData = false);
    static int LoadAssetAttachInId(int bundleNameId, int assetNameId, const ObjectClass& type, Completion complete,
                                   LoadPriority loadPriority, bool isRetryDownloadAgain,
                                   bool isPreloadRguiData = false);
    static int LuaLoadAssetInId(int bundleNameId, int assetNameId, const ObjectClass& type, int completeLuaFunId,
                                LoadPriority loadPriority, bool isRetryDownloadAgain, bool isPreloadRguiData = false);
    static int LuaLoadAssetAttachInId(int bundleNameId, int assetNameId, const ObjectClass& type, int completeLuaFunId,
                                      LoadPriority loadPriority, bool isRetryDownloadAgain,
                                      bool isPreloadRguiData = false);

    /// For an asset whose bundle is open; give it back with ReleaseInObj. A miss is logged, and its request goes on.
    static Handle<Object> TryGetAsset(std::string_view bundleName, std::string_view assetName, const ObjectClass& type);
    static Handle<Object> TryGetAssetInId(int bundleNameId, int assetNameId, const ObjectClass& type);

    /// Ends one request. The last one cancels a load that is under way. Ids below 1 are ignored.
    static void Release(int assetItemId);
    static bool ReleaseInObj(const Handle<Object>& asset);

    /// How many assets have a record.
    static int GetAssetCount();
};

}  // namespace Lightfoot
