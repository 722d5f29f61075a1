/*
 * Moves each waiting request from its first question to its claim, through an optional preload of
 * attachments, to one of the owner's three callbacks. UpdateLoad walks one priority's list and
 * Advance takes each request one step. A request leaves its list before its end is told, so the
 * callback may add it again.
 */
#include "client/assets/requests/request_loader.h"

#include "base/scope_exit.h"
#include "client/assets/requests/webgl_pre_load.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"

namespace Lightfoot {

using enum RequestState;

void RequestLoader::Add(LoadRequest& request, LoadPriority priority) {
    request.state = WaitLoad;
    waitLists.Add(request, priority);
}

void RequestLoader::Cancel(LoadRequest& request) {
    request.state = LoadCancel;
    request.claim.GiveBack();
}

void RequestLoader::Abandon(LoadRequest& request) {
    waitLists.Remove(request);
    request.claim.Abandon();
}

void RequestLoader::UpdateLoad(LoadPriority priority) {
    if (waitLists[priority].Count() == 0) {
        return;
    }
    using Snapshots = ListPool<Ref<LoadRequest>>;
    // Callbacks and pool hooks can change the list during the walk, so it runs over Refs. A
    // request that an earlier one has ended is skipped by the test below.
    Snapshots::List* snapshot = Snapshots::Get();
    const ScopeExit giveBack([snapshot] { Snapshots::Release(snapshot); });
    for (LoadRequest* request : waitLists[priority]) {
        snapshot->emplace_back(request);
    }
    for (const Ref<LoadRequest>& request : *snapshot) {
        if (request && request->IsWaiting() && !request->isAskingPool) {
            Advance(*request);
        }
    }
}

void RequestLoader::Advance(LoadRequest& request) {
    if (request.state == Loading && request.claim.HasFailed()) {
        request.state = LoadFail;
    } else if (request.state == WaitLoad || request.state == Loading) {
        AskPool(request);
        // The later walk that finds the attachments done reports this request, even if they finish
        // within this call.
        if (request.state == LoadSucc && request.isPreloadAttach) {
            PreloadAttachAsset(request);
            return;
        }
    }

    if (request.state == LoadSucc || request.state == LoadSuccAndPreLoadedAttachAsset) {
        request.state = LoadSucc;
        waitLists.Remove(request);
        ends.onLoaded(request);
    } else if (request.state == LoadFail) {
        waitLists.Remove(request);
        ends.onFailed(request);
    } else if (request.state == LoadCancel) {
        waitLists.Remove(request);
        // Cancel has given back already, but a cancel from within TryTake can come before the
        // claim is filled.
        request.claim.GiveBack();
        ends.onCancelled(request);
    }
}

void RequestLoader::AskPool(LoadRequest& request) {
    const bool isFirstAsk = std::exchange(request.state, Loading) == WaitLoad;
    request.isAskingPool = true;
    const ScopeExit done([&request] { request.isAskingPool = false; });
    // The state is tested again because a hook may have cancelled the request meanwhile, and
    // LoadCancel must survive.
    if (request.claim.TryTake(request.loadPriority, isFirstAsk && request.isRetryDownloadAgain) &&
        request.state == Loading) {
        request.state = LoadSucc;
    }
}

void RequestLoader::PreloadAttachAsset(LoadRequest& request) const {
    request.state = LoadSuccAndPreLoadingAttachAsset;
    const auto done = [waiting = Ref(&request)] {
        if (waiting && waiting->state == LoadSuccAndPreLoadingAttachAsset) {
            waiting->state = LoadSuccAndPreLoadedAttachAsset;
        }
    };
    WebGLPreLoad::LoadAttachAsset(request.claim.GetAsset().As<GameObject>(), done, request.loadPriority,
                                  attachKeepAliveTime);
}

bool IsInManifest(std::string_view bundleName, std::string_view assetName) {
    // Only the bundle is looked up. A wrong asset name in a known bundle passes.
    return !bundleName.empty() && !assetName.empty() && WebGLAssetBundleManifest::IsExists(bundleName);
}

}  // namespace Lightfoot
