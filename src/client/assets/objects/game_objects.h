#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "client/loading/load_types.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

/// Turns templates into live objects, a few in each pass, and keeps the objects that are given back for the next
/// request. Main thread only.
///
/// Every request has an id and an object of its own. A completion may run before the request returns, and may itself
/// create and release. It receives (0, empty) when the template has failed to load; the id needs no release then.
/// A request that is refused returns 0 and never calls back.
class GameObjects {
public:
    using Completion = std::function<void(int id, const Handle<GameObject>& object)>;

    /// Puts a pooled object in order. The object is not handed out again before this has run.
    using Cleanup = std::function<void(const Handle<GameObject>& object)>;

    /// For a caller that changes its objects so much that they do not suit everyone. It stays with the object while
    /// that is pooled.
    class IRequester {
    public:
        virtual ~IRequester() = default;

        virtual void OnCreate(const Handle<GameObject>& object) = 0;

        /// The request got a pooled object, whose last user had that requester, or none.
        virtual void OnGetInPool(IRequester* oldRequester) = 0;

        /// Whether this requester's pooled object may go to a request with that one, or with none.
        virtual bool IsCanGetInObjPool(IRequester* requester) = 0;

        /// The service has let go of this requester.
        virtual void Dispose() = 0;
    };

    /// For the statistics display.
    struct Statistics {
        int goCount = 0;  ///< The pooled ones included.
        int goCountInPool = 0;
        int waitLoadCount = 0;
        int waitCreatCount = 0;
    };

    static void Initialize();
    static void Update();

    /// Drops every request without a callback, and destroys the pooled objects.
    static void OnGameStop();

    /// `useGoPool` lets the object come from the pool and go back to it. One without a parent survives scene loads.
    static int Create(std::string_view bundleName, std::string_view assetName, bool useGoPool, Completion complete,
                      LoadPriority loadPriority, const Handle<Transform>& parent = {});

    // These take the names as ids of StringPool::LuaStringToId. The Attach forms first wait for the assets that are
    // attached to the template. The Lua forms call the script function that has the given id.

    static int CreateInId(int bundleNameId, int assetNameId, bool useGoPool, Completion complete,
                          LoadPriority loadPriority, const Handle<Transform>& parent = {});
    static int CreateAndAttachInId(int bundleNameId, int assetNameId, bool useGoPool, Completion complete,
                                   LoadPriority loadPriority, const Handle<Transform>& parent = {});
    static int LuaCreateInId(int bundleNameId, int assetNameId, bool useGoPool, int completeFunId,
                             LoadPriority loadPriority, const Handle<Transform>& parent = {});
    static int LuaCreateAndAttachInId(int bundleNameId, int assetNameId, bool useGoPool, int completeFunId,
                                      LoadPriority loadPriority, const Handle<Transform>& parent = {});
    static int CreateInIdWithRequester(int bundleNameId, int assetNameId, bool useGoPool, Completion complete,
                                       LoadPriority loadPriority, std::shared_ptr<IRequester> iRequester);
    static int CreateAndAttachInIdWithRequester(int bundleNameId, int assetNameId, bool useGoPool, Completion complete,
                                                LoadPriority loadPriority, std::shared_ptr<IRequester> iRequester);

    /// The object at once, to be given back with ReleaseInObj. Empty when the template is not at hand, whose load is
    /// then started.
    static Handle<GameObject> TryGetOrCreate(std::string_view bundleName, std::string_view assetName, bool useGoPool,
                                             const Handle<Transform>& parent = {});
    static Handle<GameObject> TryGetOrCreateInId(int bundleNameId, int assetNameId, bool useGoPool,
                                                 const Handle<Transform>& parent = {});

    /// Cancels the request, or takes its object back: at once, or with `isDelayDestroy` in the next pass. An id that
    /// is unknown or was released before is ignored.
    static void Release(int goItemId, Cleanup cleanup = {}, bool isDelayDestroy = false);

    /// False for anything but an object that is handed out.
    static bool ReleaseInObj(const Handle<Object>& obj, Cleanup cleanup = {});

    static bool IsLoadComplete(int id);

    // These three know only the objects that are handed out.
    static bool IsGoUsing(const Handle<GameObject>& object);
    static Handle<GameObject> TryGetGoPrefab(const Handle<GameObject>& object);
    static bool TryGetGoAbAssetName(const Handle<GameObject>& object, std::string& bundleName, std::string& assetName);

    /// RGUI calls this for every node that it destroys.
    static void OnDestroyRGUIGo(const Handle<GameObject>& object);

    static Statistics GetStatistics();

    /// Whether a pass creates only so many objects. Off while a loading view covers the screen; a stop leaves it.
    static const bool& isUseBudgetLimit;
    static void SetUseBudgetLimit(bool isUse);

    /// Never changed: a constant under the name that the pool's rules use.
    static constexpr bool isUseGoPool = true;
};

}  // namespace Lightfoot
