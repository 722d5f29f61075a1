// Carries one item of the queue from its start to its delivery. With the local cache on, files go through the disk;
// with it off, the host's HTTP cache is all there is, and bundles are opened from memory.

#include "base/log.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/cache/webgl_load_cache.h"
#include "client/loading/download/download_queue.h"
#include "client/loading/download/transfers.h"
#include "client/loading/download/webgl_cdn_br.h"
#include "client/loading/download/webgl_native_data_load.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/memory/webgl_js_gc.h"
#include "client/loading/packs/webgl_lzma_bundles.h"
#include "client/loading/webgl_load_interface.h"
#include "client/shell/logs/webgl_login_log.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_time.h"
#include "client/shell/webgl_game_engine_event.h"

namespace Lightfoot::Downloads {
namespace {

using AnswerHandler = void (*)(LoadItem& item, HttpRequest& request);

// A bundle inside a pack takes the pack's name, so its items ask for the pack and not for
// themselves. The md5 in the name gives changed content a new file name. With bundleName "ui_main"
// and md5 "ab12" the result is "ui_main_ab12", or "ui_main_ab12.txt" for native data.
std::string GetFileName(const LoadItem& item) {
    return Format("{0}_{1}{2}", item.lzmaName.empty() ? item.bundleName : item.lzmaName, item.md5, item.GetExtension());
}

// The root is asked for on each call and not stored in the item, so an attempt made after
// SwitchUpdateUrl uses whatever root is then current.
std::string GetUrl(const LoadItem& item) {
    return Format("{0}/{1}", WebGLUpdateUrl::GetUpdateUrl(), GetFileName(item));
}

// The third argument is the time spent in the queue, in frames: an item added at frame 100 and
// started at frame 130 reports 30.
void ProfileStart(const LoadItem& item, std::string_view url) {
    WebGLProfiles::Notify(&WebGLBaseProfile::OnDownloadStart, url, SRPTime::GetFrameCount() - item.frameOnAddQueue,
                          ToUnderlying(item.loadPriority));
}

/// The handler runs after the charges are given back, and not at all after a restart.
void FetchFile(LoadItem& item, std::string url, int timeout, AnswerHandler onAnswer) {
    ProfileStart(item, url);
    // Copied before the move below takes the string away.
    item.profiledUrl = url;
    HttpRequest request = HttpRequest::Get(std::move(url));
    // The manifest gives the size, and a server that sends more is sending something else.
    if (item.size > 0) {
        // A size of 0 means that the size is not known, and then no limit is set.
        request.SetMaxBodySize(item.size);
    }
    // The item is held by Ref because a restart can release it while the request runs; the Ref
    // then tests false. The charges go back first because the handler may release the item, or put
    // it back in the wait list, where it must be admitted and charged afresh.
    Send(std::move(request), timeout, [item = Ref(&item), onAnswer](HttpRequest& request) {
        if (item) {
            GiveBackCharges(*item);
            onAnswer(*item, request);
        }
    });
}

// A plain bundle, through the disk.

void DeliverOrRetry(LoadItem& item, std::string_view url, const BundlePtr& bundle, LoadResult result) {
    // Only a bundle counts as done, so Succ without one, as after a write that did not open it,
    // also goes back to the queue. With kMaxRetryCount at 15, an item with retryCount 14 is queued
    // again, and one with 15 is delivered with a null bundle and the given result.
    if (bundle || item.retryCount >= kMaxRetryCount) {
        OnDownloadComplete(item, bundle, result);
    } else {
        OnDownloadFail(item, url);
    }
}

void OnAnswerInFileSystem(LoadItem& item, HttpRequest& request) {
    const int received = GetReceivedSize(request);
    // Nothing is written to the cache unless it passes here, so a cut-off file does not get there:
    // with a size of 1000, an answer of 990 bytes is rejected. When the size is unknown, only an
    // empty answer or a failed request is caught.
    if (received == 0 || !request.IsSuccess() || (item.size > 0 && received != item.size)) {
        Log::Error(
            "[WebGLLoadUtility] CoroutineDownloadInFileSystem 下载失败, 可能网络不好， {0} {1} {2}, 尝试次数：{3}, "
            "错误code:{4}, clientIP:{5}",
            request.GetUrl(), item.size, received, item.retryCount, DescribeOutcome(request), queue.ipAddress);
        DeliverOrRetry(item, request.GetUrl(), nullptr, LoadResult::BadError);
        return;
    }

    // The write may report after a restart. The item is then gone and nobody else will take the
    // opened bundle, so it is unloaded here.
    const auto onWritten = [item = Ref(&item), url = request.GetUrl()](const BundlePtr& bundle, LoadResult result) {
        if (item) {
            DeliverOrRetry(*item, url, bundle, result);
        } else if (bundle) {
            bundle->Unload(true);
        }
    };
    // A bundle that is written unopened takes one retry, which finds it on the disk.
    WebGLLoadCache::TryWriteCache({.bundleName = item.bundleName,
                                   .md5 = item.md5,
                                   .size = item.size,
                                   .content = request.TakeBody(),
                                   .isOpenAfterWrite = item.loadPriority != LoadPriority::StealLow,
                                   .writeComplete = onWritten},
                                  item.loadPriority > LoadPriority::UIRawImage);
}

// A bundle inside a pack.

void CompletePackItems(const std::string& lzmaName, bool isSuccess) {
    // The list is moved out and its entry erased before anyone is called back. A requester may ask
    // for another bundle of the same pack from its callback; that request must start a new list,
    // not grow the one being walked.
    const std::vector<Ref<LoadItem>> items = std::move(queue.loadingLzmaDic[lzmaName]);
    queue.loadingLzmaDic.erase(lzmaName);
    // If the pack arrived, a bundle missing from the cache is a fault of the file; if it did not,
    // all the waiting items share the network error.
    const LoadResult failure = isSuccess ? LoadResult::ExceptionFile : LoadResult::BadError;
    for (const Ref<LoadItem>& item : items) {
        if (item) {
            const BundlePtr bundle = isSuccess ? WebGLBundleCache::PeekAssetBundle(item->bundleName) : nullptr;
            OnDownloadComplete(*item, bundle, bundle ? LoadResult::Succ : failure);
        }
    }
}

void LogPackFailure(const LoadItem& item, std::string_view url, int received) {
    Log::Error(WebGLLoadCache::IsUseCache()
                   ? "[WebGLLoadUtility] InternalDownloadLzmaBundleInFileSystem 下载失败, 可能网络不好， {0} {1} {2} "
                     "timeout:{3}"
                   : "[WebGLLoadUtility] InternalDownloadLzmaBundleInWeb 下载失败, 可能网络不好， {0} {1} {2}",
               url, item.size, received, item.timeout);
}

/// A pack gets one attempt at each root, and its failure is final.
void FetchPack(LoadItem& first, bool lastTimeIsFail) {
    // Captured by the callback, so that SwitchUpdateUrl is told which URL failed even though
    // GetUrl may answer differently by then.
    const std::string url = GetUrl(first);
    const auto onPack = [item = Ref(&first), url, lastTimeIsFail](bool isSuccess, SharedBufferLoan buffer) {
        // Read first, because the buffer may be given back or moved away before the failure is
        // logged.
        const int received = buffer->length;
        // Given back before a retry, which may borrow it again.
        if (!item || !isSuccess) {
            buffer.GiveBack(WebGLSharedBuffers::DestroyType::Immediate);
        }
        if (!item) {
            return;
        }
        // The first item keeps its charges through the second attempt, and the pack's other items
        // stay in loadingLzmaDic. Both are settled only after the last attempt, further down.
        if (!isSuccess && !lastTimeIsFail) {
            WebGLUpdateUrl::SwitchUpdateUrl(url);
            FetchPack(*item, true);
            return;
        }

        GiveBackCharges(*item);
        // Copied because completing the items releases this one, too.
        const std::string lzmaName = item->lzmaName;
        if (isSuccess) {
            // Has to come before CompletePackItems, which looks for the unpacked bundles in the
            // bundle cache by name.
            WebGLLzmaBundles::ReadLzmaAndLoadAB(lzmaName, item->md5, std::move(buffer), GetFileName(*item));
        } else {
            LogPackFailure(*item, url, received);
        }
        CompletePackItems(lzmaName, isSuccess);
    };
    // One try only: RequestGetLzma would repeat the same URL, while the retry above changes the
    // root.
    WebGLLoadUtility::RequestGetLzma(url, onPack, 1, first.timeout, true, LoadPriority::Normal, first.size);
}

void DownloadFromPack(LoadItem& item) {
    // An earlier download of the pack may have left the bundle in the cache. The item has been
    // admitted by now, so its charges must still go back.
    if (const BundlePtr bundle = WebGLBundleCache::PeekAssetBundle(item.bundleName)) {
        GiveBackCharges(item);
        OnDownloadComplete(item, bundle, LoadResult::Succ);
        return;
    }
    // The first item to wait fetches for all and alone stays charged. If A, B and C share a pack,
    // A downloads while B and C give their charges back and wait. Don't touch the list or the item
    // after FetchPack: a hit in the host's cache completes at once, which erases the entry and
    // releases the item.
    std::vector<Ref<LoadItem>>& waiting = queue.loadingLzmaDic[item.lzmaName];
    waiting.emplace_back(&item);
    if (waiting.size() == 1) {
        FetchPack(item, false);
    } else {
        GiveBackCharges(item);
    }
}

// Native data, and plain bundles without the local cache.

void CoroutineDownloadInWebComplete(LoadItem& item, std::string_view url, const BundlePtr& bundle, LoadResult result) {
    WebGLJSGC::OnDownloadComplete(result == LoadResult::Succ, item.size);
    // ErrorFile is final even with retries left, since it means that the same wrong size came
    // twice.
    if (bundle || result == LoadResult::ErrorFile || item.retryCount >= kMaxRetryCount) {
        OnDownloadComplete(item, bundle, result);
        return;
    }
    OnDownloadFail(item, url);
    // Only a file of the right size that would not open casts doubt on the cached copy. After a
    // network error the host's cache is left alone.
    if (result != LoadResult::ExceptionFile) {
        return;
    }
    // Remembered for the next attempt. If the host can delete the file, that happens here; if not,
    // DownloadInWeb changes the URL.
    item.skipDiskCache = true;
    if (queue.delDiskCacheFileAction) {
        const std::string fileName = GetFileName(item);
        Log::Error("[WebGLLoadUtility] InternalDownloadAssetBundleInWeb 下载异常，调用宿主的删除缓存文件 {0}",
                   fileName);
        queue.delDiskCacheFileAction(fileName);
    }
}

void DownloadNativeData(LoadItem& item, const std::string& url, bool mayUseHostCache) {
    // Only the queue knows how long the item waited. The loader reports the end, under the URL that it fetches.
    const std::optional<WebGLCdnBr::Copy> compressed = WebGLCdnBr::TryGetCdnBrUrl(url);
    ProfileStart(item, compressed ? compressed->url : url);

    const auto onData = [item = Ref(&item), url](bool isSuccess, const NativeDataPtr& nativeData) {
        if (item) {
            GiveBackCharges(*item);
            const BundlePtr bundle = isSuccess ? RGUIAssetBundle::Wrap(item->bundleName, nativeData) : nullptr;
            CoroutineDownloadInWebComplete(*item, url, bundle, isSuccess ? LoadResult::Succ : LoadResult::BadError);
        }
    };
    // A single try, because failures return to the queue through OnDownloadFail, which has its own
    // retry limit.
    WebGLNativeDataLoad::RequestGetNativeData({.url = url,
                                               .abName = item.bundleName,
                                               .byteSize = item.size,
                                               .tryCount = 1,
                                               .timeout = item.timeout,
                                               .isTryUseSyncLoadFromWxCache = mayUseHostCache,
                                               .loadPriority = item.loadPriority},
                                              onData);
}

// Called only for an answer that could not be delivered, and the order of the tests matters. Take
// a size of 1000 and a bundle that opens at 900 bytes: the first time lastDownloadedBytes is still
// 0, so the result is BadError and a retry; the second time 900 equals 900, and the result is
// ErrorFile. Only what passes both tests, the right size but no bundle, becomes ExceptionFile.
LoadResult ReportWebFailure(const LoadItem& item, const HttpRequest& request, bool hasOpened) {
    const int received = GetReceivedSize(request);
    const auto report = [&](std::string_view pattern, const auto& last) {
        WebGLLogs::LogError(WebGLLogType::Error_One,
                            Log::Line(pattern, request.GetUrl(), item.size, received, DescribeOutcome(request), last));
    };
    // A whole bundle of the same wrong size twice is what the server has: asking again would not help.
    if (hasOpened && received == item.lastDownloadedBytes) {
        report(
            "[WebGLLoadUtility] CoroutineDownloadInWeb 下载失败, 可能出Bug，文件大小对不上， {0} {1} {2}, "
            "错误code:{3}, clientIP: {4}",
            queue.ipAddress);
        return LoadResult::ErrorFile;
    }
    if (!request.IsSuccess() || received == 0 || (item.size > 0 && received != item.size)) {
        report(
            "[WebGLLoadUtility] CoroutineDownloadInWeb 下载失败, 可能网络不好， {0} {1} {2}, 错误code:{3}  "
            "超时时间:{4}",
            item.timeout);
        return LoadResult::BadError;
    }
    report(
        "[WebGLLoadUtility] CoroutineDownloadInWeb "
        "文件大小对得上，但是Vellum却告知downloadAssetBundle失败，下次启动绕过缓存重新下载 {0} {1} {2}, 错误code:{3}, "
        "clientIP: {4}",
        queue.ipAddress);
    return LoadResult::ExceptionFile;
}

void OnAnswerInWeb(LoadItem& item, HttpRequest& request) {
    WebGLLoginLog::LogDownloadComplete(item.bundleName, item.size);
    const int received = GetReceivedSize(request);
    const bool hasBody = request.IsSuccess() && received > 0;
    // Opened even when the size is wrong, because ReportWebFailure needs to know whether the body
    // was a bundle at all.
    const BundlePtr bundle = hasBody ? RGUIAssetBundle::Wrap(AssetBundle::LoadFromMemory(request.GetBody())) : nullptr;
    if (bundle && (item.size <= 0 || received == item.size)) {
        CoroutineDownloadInWebComplete(item, request.GetUrl(), bundle, LoadResult::Succ);
        return;
    }

    const LoadResult result = ReportWebFailure(item, request, bundle != nullptr);
    // Must follow the report, which compares this answer with the previous one; set earlier, every
    // wrong size would look like a repeat.
    item.lastDownloadedBytes = received;
    if (bundle) {
        bundle->Unload(true);
    }
    CoroutineDownloadInWebComplete(item, request.GetUrl(), nullptr, result);
}

/// The file was only meant to land in the host's HTTP cache.
void OnAnswerForHostCache(LoadItem& item, HttpRequest& request) {
    // Requesters get a null bundle even on success, and a failure is final, without a retry.
    OnDownloadComplete(item, nullptr, request.IsSuccess() ? LoadResult::Succ : LoadResult::ErrorFile);
}

// WxSync always qualifies while the setting is on. UIRenderSync does so only in the full-screen
// view with the queue busy: at the default of 10, 11 downloads under way are enough and 10 are
// not.
bool CalcIsUseWxSyncLoad(const LoadItem& item) {
    const bool isViewHeldUp = item.loadPriority == LoadPriority::UIRenderSync &&
                              WebGLGameEngineEvent::isInFullScreenView &&
                              WebGLLoadUtility::downloadingCount > settings.busyQueueDownloadingCount;
    return settings.isUseSyncLoadFromWxCache && (item.loadPriority == LoadPriority::WxSync || isViewHeldUp);
}

/// True when the host's cache has served the item, or will in a later pass.
bool TryHostCache(LoadItem& item) {
    IWebGLLoad* host = WebGLLoadUtility::iWebglLoad;
    if (!host || item.isNativeData || !CalcIsUseWxSyncLoad(item)) {
        return false;
    }
    // Once this pass has used up its synchronous loads, an item that the host holds answers true
    // without being served. That keeps it in the wait list for a later pass and spares a download;
    // an item the host lacks goes on to be downloaded.
    if (queue.syncLoadCountOnce >= settings.maxSyncLoadingCountOnce) {
        return host->IsExistABInWxCache(item.bundleName, item.md5);
    }
    const BundlePtr bundle = RGUIAssetBundle::Wrap(
        host->TryLoadABInWxCache(item.bundleName, item.md5, item.GetExtension(), false, item.size));
    if (bundle) {
        ++queue.syncLoadCountOnce;
        OnDownloadComplete(item, bundle, LoadResult::Succ);
    }
    return bundle != nullptr;
}

bool TryLocalCache(LoadItem& item) {
    // Reads the flag and sets it in one step, so the disk is looked at in the first pass and
    // skipped in later ones for as long as the flag stays set.
    if (item.isNativeData || std::exchange(item.isKnownNotCached, true)) {
        return false;
    }
    const BundlePtr bundle = WebGLLoadCache::TryReadCache(item.bundleName, item.md5, item.GetExtension(), item.size);
    if (bundle) {
        OnDownloadComplete(item, bundle, LoadResult::Succ);
    }
    return bundle != nullptr;
}

void DownloadInFileSystem(LoadItem& item) {
    if (item.isNativeData) {
        DownloadNativeData(item, GetUrl(item), false);
    } else {
        FetchFile(item, GetUrl(item), item.timeout, OnAnswerInFileSystem);
    }
}

void DownloadInWeb(LoadItem& item) {
    std::string url = GetUrl(item);
    // The query makes the URL a new one to an HTTP cache, so the damaged copy is not served again.
    // With a delete action the file has already been removed, and the plain URL will do.
    if (item.skipDiskCache && !queue.delDiskCacheFileAction) {
        url = Format("{0}?v={1}", url, SRPTime::GetFrameTime());
        Log::Error("[WebGLLoadUtility] InternalDownloadAssetBundleInWeb 下载异常，跳过缓存开启强制重新下载 {0}", url);
    }
    WebGLLoginLog::LogReqDownload(item.bundleName, item.size);

    const int timeout = WebGLLoadUtility::isOpenSetTimeout ? item.timeout : 0;
    // Tested before native data, so that background work of either kind only fills the host's
    // cache and opens nothing.
    if (item.loadPriority == LoadPriority::StealLow) {
        FetchFile(item, url, timeout, OnAnswerForHostCache);
    } else if (item.isNativeData) {
        DownloadNativeData(item, url, CalcIsUseWxSyncLoad(item));
    } else {
        FetchFile(item, url, timeout, OnAnswerInWeb);
    }
}

}  // namespace

void TryStartDownload(LoadItem& item) {
    const bool usesDisk = WebGLLoadCache::IsUseCache();
    // The order matters. A cache hit needs no room under the limits, so it is tried first, and the
    // item may be released by it and must not be used afterwards. TryAdmit comes last because it
    // charges the item: each path below has to give the charges back.
    if ((usesDisk ? TryLocalCache(item) : TryHostCache(item)) || !TryAdmit(item)) {
        return;
    }
    if (!item.lzmaName.empty()) {
        DownloadFromPack(item);
    } else if (usesDisk) {
        DownloadInFileSystem(item);
    } else {
        DownloadInWeb(item);
    }
}

}  // namespace Lightfoot::Downloads
