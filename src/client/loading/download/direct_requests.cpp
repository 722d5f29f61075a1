// The requests of WebGLLoadUtility for text, for packs and for background work.

#include "base/log.h"
#include "base/numbers.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/cache/webgl_load_cache.h"
#include "client/loading/download/download_queue.h"
#include "client/loading/download/transfers.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/loading/webgl_load_interface.h"
#include "client/shell/io/memory_stream_utility.h"
#include "client/shell/logs/webgl_login_log.h"
#include "client/shell/profiling/webgl_profiles.h"

namespace Lightfoot {

using namespace Downloads;

namespace {

using BufferSizeType = WebGLSharedBuffers::BufferSizeType;

/// The query answer, the version file and the other texts of the start are some KiB; a server's answer beyond this is
/// no such text.
constexpr int64_t kMaxTextAnswerBytes = int64_t{8} << 20;

// What an answer needs in order to be judged, cached or asked for again. The url stays the remote
// one even if a local copy is read, so a retry starts from the original address.
struct PackAttempt {
    std::string url;
    WebGLLoadUtility::PackCallback complete;
    int tryCount = 0;
    int timeout = 0;
    LoadPriority priority = LoadPriority::Normal;
    bool isFromCache = false;
    int byteSize = 0;
};

/// Empty unless the host holds the whole pack.
SharedBufferLoan ReadPackFromHost(std::string_view url) {
    // An empty loan is no error: the caller then goes on to the local copy or the network. The
    // bytes are checked before they are handed out, so a damaged pack in the host's cache counts
    // as a miss.
    const std::optional<std::string_view> path = GetHostCachePath(url);
    if (!path) {
        return {};
    }
    SharedBufferLoan buffer(
        WebGLSharedBuffers::Allocate(BufferSizeType::CompressBr, Format("RequestGet_LoadBytes_{0}", *path)),
        WebGLSharedBuffers::DestroyType::Delay);
    buffer->length = WebGLLoadUtility::iWebglLoad->TryLoadBytesInWxCache(*path, *buffer);
    if (buffer->length > 0 && MemoryStreamUtility::CheckVaildLzmaBytes(buffer->GetContent())) {
        return buffer;
    }
    return {};
}

/// Left in place, a damaged copy would fail every retry and every later start.
void DiscardDamagedPack(const PackAttempt& attempt, std::string_view useUrl) {
    // Both deletions go by the remote URL, under which the copies are kept; useUrl, which may be a
    // local one, is only logged. The local cache is touched only if this attempt read from it.
    const std::string relativePath = WebGLUpdateUrl::GetRelativePath(attempt.url);
    Log::Error("[WebGLLoadUtility] RequestGetLzma 下载异常，调用宿主的删除缓存文件 {0}, {1}", useUrl, relativePath);
    WebGLLoadUtility::DelDiskCacheFile(relativePath);
    if (attempt.isFromCache) {
        WebGLLoadCache::DeleteCacheFile(attempt.url);
    }
}

void OnPackAnswer(const PackAttempt& attempt, HttpRequest& request) {
    const std::string& useUrl = request.GetUrl();
    // Judged by the body alone, before the outcome of the request. An answer without a whole pack
    // thus clears the damaged copies before the next try looks for them.
    const bool isWhole = MemoryStreamUtility::CheckVaildLzmaBytes(request.GetBody());
    if (!isWhole) {
        DiscardDamagedPack(attempt, useUrl);
    }
    const bool isSuccess = isWhole && request.IsSuccess();
    // A tryCount of 3 allows three requests in all, counted down 3, 2, 1. The retry passes false
    // for the host's cache, so it does not read there again, but it does look for a local copy.
    if (!isSuccess && attempt.tryCount > 1) {
        WebGLLoadUtility::RequestGetLzma(attempt.url, attempt.complete, attempt.tryCount - 1, attempt.timeout, false,
                                         attempt.priority, attempt.byteSize);
        return;
    }

    SharedBufferLoan buffer(
        WebGLSharedBuffers::Allocate(BufferSizeType::Zero, Format("RequestGet_WWW_{0}", Path(useUrl).filename())),
        WebGLSharedBuffers::DestroyType::Delay);
    // The body is taken over, not copied, so the request holds none from here on. The length must
    // be set along with it, as readers go by the length.
    buffer->bytes = request.TakeBody();
    buffer->length = CountOf(buffer->bytes);

    WebGLLoginLog::LogDownloadComplete(attempt.url, buffer->length);
    WebGLProfiles::Notify(&WebGLBaseProfile::OnDownloadComplete, useUrl, buffer->length);
    queue.statistics.totalDownloadedAssetBundleSize += buffer->length;
    // Only a whole pack that came from elsewhere is written; one read from the local cache is
    // there already. This has to precede the callback, which takes the buffer.
    if (const auto path = GetCachePath(attempt.url); path && isSuccess && !attempt.isFromCache) {
        WebGLLoadCache::TryCacheBytesToFile(*path, buffer->bytes);
    }
    // A final failure passes a buffer as well, and FetchPack relies on that when it reads the
    // length for its log.
    attempt.complete(isSuccess, std::move(buffer));
}

/// The bundles of one background download.
struct StealBatch {
    // One failed bundle makes the whole batch fail, but the others still load. A cacheTime below 1
    // releases a bundle at once; a higher one is handed on as the delay. The count starts at the
    // full number of names, so the callback runs once, after the last bundle, even if some finish
    // while others are still being requested.
    void OnLoaded(const std::string& bundleName, const BundlePtr& bundle, LoadResult result) {
        loadSucc &= result == LoadResult::Succ;
        if (bundle && cacheTime < 1) {
            WebGLBundleCache::ReleaseAssetBundle(bundleName);
        } else if (bundle) {
            WebGLBundleCache::DelayReleaseAssetBundle(bundleName, static_cast<float>(cacheTime), false);
        }
        if (--remainingCount == 0) {
            callback(bundleName, loadSucc);
        }
    }

    WebGLLoadUtility::StealCallback callback;
    int cacheTime = 0;
    size_t remainingCount = 0;
    bool loadSucc = true;
};

std::vector<std::string> ListNeverRequested(std::string_view bundleName, bool includeDeps) {
    std::vector<std::string> names{std::string(bundleName)};
    if (includeDeps) {
        for (const auto& dependency : WebGLAssetBundleManifest::GetABDepList(bundleName)) {
            names.emplace_back(dependency);
        }
    }
    // Names already in the queue's set are dropped, the requested bundle itself included, so the
    // list may come out empty.
    std::erase_if(names, [](const std::string& name) { return queue.downloadedAbNameSet.contains(name); });
    return names;
}

}  // namespace

// A tryCount of 3 makes up to three requests; 1 or less makes a single one. The callback runs only
// after the last of them, with whatever text arrived, but only a successful answer is written to
// the cache.
void WebGLLoadUtility::RequestGet(std::string url, TextCallback complete, int tryCount, int timeout) {
    HttpRequest request = HttpRequest::Get(url);
    request.SetMaxBodySize(kMaxTextAnswerBytes);
    Send(std::move(request), timeout, [url, complete = std::move(complete), tryCount, timeout](HttpRequest& request) {
        if (!request.IsSuccess() && tryCount > 1) {
            RequestGet(url, complete, tryCount - 1, timeout);
            return;
        }
        const std::string text = request.GetText();
        if (const auto path = GetCachePath(url); path && request.IsSuccess()) {
            WebGLLoadCache::TryCacheTextToFile(*path, text);
        }
        complete(request.IsSuccess(), text);
    });
}

void WebGLLoadUtility::RequestGetLzma(std::string url, PackCallback complete, int tryCount, int timeout,
                                      bool isTryUseSyncLoadFromWxCache, LoadPriority priority, int byteSize) {
    WebGLLoginLog::LogReqDownload(url, 0);
    const bool mayUseHostCache = isTryUseSyncLoadFromWxCache && settings.isUseSyncLoadFromWxCache;
    // A hit calls back before this function returns, so a caller must have its own state in order
    // before it calls.
    if (SharedBufferLoan buffer = mayUseHostCache ? ReadPackFromHost(url) : SharedBufferLoan()) {
        queue.statistics.totalDownloadedAssetBundleSize += buffer->length;
        complete(true, std::move(buffer));
        return;
    }

    const std::optional<std::string_view> path = GetCachePath(url);
    // A local copy is read through the same request path as a remote file, by way of a local URL,
    // so its bytes pass the same check in OnPackAnswer.
    const std::optional<Path> localCopy = path ? WebGLLoadCache::FindLocalCopy(*path) : std::nullopt;
    const std::string useUrl = localCopy ? WebGLLoadCache::PathToLocalUrl(*localCopy) : url;
    WebGLProfiles::Notify(&WebGLBaseProfile::OnDownloadStart, useUrl, 0, ToUnderlying(priority));
    const PackAttempt attempt{url, std::move(complete), tryCount, timeout, priority, localCopy.has_value(), byteSize};
    HttpRequest request = HttpRequest::Get(useUrl);
    // A server that sends more than the tables give is sending something else.
    if (byteSize > 0) {
        request.SetMaxBodySize(byteSize);
    }
    Send(std::move(request), timeout, std::bind_front(OnPackAnswer, attempt));
}

bool WebGLLoadUtility::StealDownload(std::string_view bundleName, bool includeDeps, StealCallback callback,
                                     int cacheTime) {
    const auto info = WebGLAssetBundleManifest::TryGetInfo(bundleName);
    // A bundle that the manifest doesn't know, or one inside a pack, is refused, and the callback
    // hears so at once.
    if (!info || !info->lzmaName.empty()) {
        callback(std::string(bundleName), false);
        return false;
    }
    const std::vector<std::string> names = ListNeverRequested(bundleName, includeDeps);
    // Nothing left to request counts as success, though the return value is false because no
    // download is pending.
    if (names.empty()) {
        callback(std::string(bundleName), true);
        return false;
    }

    // Shared by the callbacks, so the batch lives until the last of them is dropped. With three
    // names, remainingCount goes from 3 to 0 and then calls back.
    const auto batch = std::make_shared<StealBatch>(StealBatch{std::move(callback), cacheTime, names.size()});
    for (const std::string& name : names) {
        const auto onLoaded = [batch, name](ILoadItem*, const BundlePtr& bundle, LoadResult result) {
            batch->OnLoaded(name, bundle, result);
        };
        DownloadAssetBundle(name, onLoaded, LoadPriority::Steal, LoadRequester::Steal);
    }
    // True while at least one bundle is outstanding; false if they were all answered during the
    // loop.
    return batch->remainingCount > 0;
}

}  // namespace Lightfoot
