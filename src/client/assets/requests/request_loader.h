#pragma once

// The first half of a request, which AssetLoadPools and GameObjects share: the wait for the asset or the template.

#include "client/assets/pools/work_lists.h"
#include "client/assets/requests/asset_claim.h"

namespace Lightfoot {

enum class RequestState {
    None,
    WaitLoad,
    Loading,
    LoadFail,
    LoadCancel,
    LoadSucc,
    LoadSuccAndPreLoadingAttachAsset,
    LoadSuccAndPreLoadedAttachAsset,

    // Only requests for objects get this far.
    LoadSuccAndCreating,
    LoadSuccButCancelCreate,
    LoadSuccAndAsyncCreating,
    LoadSuccAndCreated,
    LoadSuccAndCreatedButInPool,
};

/// The base of both services' records.
struct LoadRequest : Pooled {
    /// True until the loader has reported its end.
    bool IsWaiting() const { return waitNode != nullptr; }

    int id = 0;
    RequestState state = RequestState::None;
    LoadPriority loadPriority = LoadPriority::Normal;
    AssetClaim claim;
    bool isRetryDownloadAgain = false;
    bool isPreloadAttach = false;

    /// A pool's hooks may make requests, and the walk that those start must leave this one alone.
    bool isAskingPool = false;
    RLinkedListNode<LoadRequest*>* waitNode = nullptr;
};

/// Holds requests in one list for each priority, and asks their pools until each has come to one of three ends.
/// Whatever it calls may add, cancel and walk again.
class RequestLoader {
public:
    /// The three ends, which the owner of the requests tells. The request has left its list by then, and holds its
    /// asset only in the first.
    struct Ends {
        void (*onLoaded)(LoadRequest& request) = nullptr;
        void (*onFailed)(LoadRequest& request) = nullptr;
        void (*onCancelled)(LoadRequest& request) = nullptr;
    };

    /// `attachKeepAliveTime` is how many seconds preloaded attachments wait for their template's user. Every end
    /// must be given.
    RequestLoader(int attachKeepAliveTime, Ends ends) : attachKeepAliveTime(attachKeepAliveTime), ends(ends) {}

    /// Also moves a request that waits already.
    void Add(LoadRequest& request, LoadPriority priority);

    /// The request ends at the next walk of its list.
    static void Cancel(LoadRequest& request);

    /// Drops the request at once, without an end, and without giving anything back.
    void Abandon(LoadRequest& request);

    void UpdateLoad(LoadPriority priority);
    int GetCount() const { return waitLists.GetCount(); }

private:
    void Advance(LoadRequest& request);
    void AskPool(LoadRequest& request);
    void PreloadAttachAsset(LoadRequest& request) const;

    WaitLists<LoadRequest> waitLists;
    int attachKeepAliveTime;
    Ends ends;
};

/// Whether a request for these names can be served at all.
bool IsInManifest(std::string_view bundleName, std::string_view assetName);

}  // namespace Lightfoot
