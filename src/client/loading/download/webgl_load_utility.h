#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/loading/load_types.h"
#include "client/loading/memory/webgl_shared_buffers.h"

namespace Lightfoot {

class IWebGLLoad;

/// The client's one download queue. Requests for a bundle are merged, wait by priority, and start as the limits on
/// count and bytes allow. Retries happen in here: a requester sees only the final result, which may come before its
/// call returns. While the queue is not initialised, bundle requests are ignored. Main thread only.
class WebGLLoadUtility {
public:
    LIGHTFOOT_MEMBER_ENUM(ThreadPriority, int, Low, Normal, High);

    using TextCallback = std::function<void(bool isSuccess, const std::string& text)>;

    /// There is always a buffer. It goes back to the pool when the receiver's loan ends, unless the receiver takes it.
    using PackCallback = std::function<void(bool isSuccess, SharedBufferLoan buffer)>;
    using StealCallback = std::function<void(const std::string& bundleName, bool isAllSuccess)>;

    /// A bundle as the manifest knows it. For one inside a pack, the md5 and the size are those of the pack.
    struct BundleSource {
        std::string bundleName;
        std::string md5;
        int size = 0;
        std::string lzmaName;
        bool isNativeData = false;
    };

    /// For the profiles.
    struct Statistics {
        int totaDownloadCount = 0;
        int64_t totalDownloadedAssetBundleSize = 0;

        // Of distinct bundles that were ever queued.
        int downloadedAsstetBundleCount = 0;
        int64_t downloadedAssetBundleSize = 0;

        bool operator==(const Statistics&) const = default;
    };

    /// The client's address appears in failure messages.
    static void Initialize(std::string_view ipAddress);

    /// Drops every request without a callback, those in flight too. The limits stay.
    static void Clear();
    static bool IsInitialized();

    /// One loading pass.
    static void Update();

    /// Starts what waits at the highest priority without waiting for the next pass.
    static void FlushWxSyncReqDownload();

    /// A client with downloads of its own that share the queue's limits. `isHoldingBack` true skips the whole pass;
    /// `updateInPriority` starts the client's waiting downloads of one priority before the queue's own of that
    /// priority. Either may be null. Clients register as they initialise, at every start: a gate that is already
    /// registered is kept once, and gates outlast a restart.
    struct DownloadGate {
        bool (*isHoldingBack)() = nullptr;
        void (*updateInPriority)(LoadPriority priority) = nullptr;

        bool operator==(const DownloadGate&) const = default;
    };
    static void AddDownloadGate(DownloadGate gate);

    static void DownloadAssetBundle(std::string_view bundleName, BundleCallback callback, LoadPriority priority,
                                    LoadRequester requester = LoadRequester::Unknown, ILoadItem* loadItem = nullptr);
    static void ReqDownloadAssetBundle(BundleSource source, BundleCallback callback, LoadPriority priority,
                                       LoadRequester requester, ILoadItem* loadItem);

    /// The callback is still called: with Cancel when nobody else wants the bundle and it has not started.
    static void CancleDownload(std::string_view bundleName, LoadRequester requester);

    /// Only ever raises the priority.
    static void TryChangeDownloadPriority(std::string_view bundleName, LoadPriority newPriority);

    /// Fetches a bundle in the background and keeps it open for `cacheTime` seconds. False when it has called back
    /// already.
    static bool StealDownload(std::string_view bundleName, bool includeDeps, StealCallback callback, int cacheTime);

    // These two bypass the queue and its limits. `tryCount` is the number of attempts, `timeout` the seconds for each.

    /// Always asks the server.
    static void RequestGet(std::string url, TextCallback complete, int tryCount, int timeout);

    /// Fetches a pack from the host's cache, a local copy or the server, and checks its header. A pack whose size the
    /// tables give fails as soon as the server sends more; 0 leaves the bound of every answer.
    static void RequestGetLzma(std::string url, PackCallback complete, int tryCount, int timeout,
                               bool isTryUseSyncLoadFromWxCache, LoadPriority priority, int byteSize = 0);

    static int GetLimitMaxDownloadCount();
    static int GetLimitMaxDownloadByteSize();
    static int CalTimeoutBySize(int size);

    // For loaders with queues of their own, which share the limits on count.

    /// Depends on whether a full-screen view is open.
    static LimitCountGroup GetLimitCountGroup(LoadPriority priority);
    static bool HasFreeSlot(LimitCountGroup group);
    static void TakeSlot(LimitCountGroup group);
    static void GiveBackSlot(LimitCountGroup group);

    // For the scripts.
    static void SetDoloadSpeedRatio(float ratio);
    static void SetMaxDownloadCount(int count);
    static void SetMaxDownloadKbSize(int kb);
    static void SetBusyQueueDownloadingCount(int count);
    static void SetMaxSynLoadCountOnce(int count);
    static void SetIsUseSyncLoadFromWxCache(bool value);
    static void SetIsOffDownloadLoginAttachLzma(bool value) { isOffDownloadLoginAttachLzma = value; }
    static void SetIsUseUIHighPriority(bool value);

    static void SetWebGlLoadInterface(IWebGLLoad* host) { iWebglLoad = host; }
    static void SetDelDiskCacheFileAction(std::function<void(const std::string&)> action);

    /// Asks the host to forget its own copy of a file.
    static void DelDiskCacheFile(const std::string& name);

    /// Follows the role level and the full-screen view.
    static void CalcBackgroundLoadingPriority();

    static const Statistics& GetStatistics();

    /// The bundles that wait or download.
    static std::vector<std::string> GetQueuedBundleNames();
    /// The requests of this class that are on their way: bundles, packs, native data and RequestGet, those past the
    /// queue among them. A bundle's download is one. Other services' own requests, such as music, are not counted.
    static int GetRequestsUnderWayCount();

    /// How eagerly assets should load in the background. The engine finishes every load within a frame regardless.
    static inline ThreadPriority backgroundLoadingPriority = ThreadPriority::High;

    /// Null while there is no root.
    static inline IWebGLLoad* iWebglLoad = nullptr;

    // Views of the queue's state, which the stop resets. The scripts may also write the count.
    static int& downloadingCount;
    /// Whether a full-screen view is open, in which case the root runs more loading passes.
    static const bool& isUseUIHighPriority;

    static inline bool isOffDownloadLoginAttachLzma = false;

    /// Whether bundle requests have a timeout while the local cache is off.
    static inline bool isOpenSetTimeout = true;
};

}  // namespace Lightfoot
