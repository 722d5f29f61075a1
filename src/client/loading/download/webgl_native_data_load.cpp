/*
 * Fetches raw files and hands the bytes to the callers who asked for that URL in the meantime. One
 * download object serves them; the map refers to it weakly, and the request in flight owns it. An
 * attempt may try the host's cache first, then reads a local copy or the server. The answer
 * arrives in OnAnswer, which checks the size, stores the bytes locally, unpacks them if they are
 * compressed and completes; a failure goes through OnLoadFail into the next attempt. Clearing the
 * state orphans running downloads, whose answers are then dropped without a callback.
 */
#include "client/loading/download/webgl_native_data_load.h"

#include "base/log.h"
#include "base/ordered_map.h"
#include "base/state_text.h"
#include "client/loading/cache/webgl_load_cache.h"
#include "client/loading/download/transfers.h"
#include "client/loading/download/webgl_cdn_br.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/loading/webgl_load_interface.h"
#include "client/shell/logs/webgl_login_log.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "engine/scene/guarded_call.h"

namespace Lightfoot {
namespace {

// Tested against the retries that remain after the count was lowered. Starting from 16, the first
// failure leaves 15 and asks for a switch at once; the next ones come at 10, 5 and 0.
constexpr int kRetriesBetweenRootSwitches = 5;

/// One file on its way. The running request keeps it alive.
class NativeDataDownload : public std::enable_shared_from_this<NativeDataDownload> {
public:
    explicit NativeDataDownload(WebGLNativeDataLoad::Request wanted);

    void AddRequester(WebGLNativeDataLoad::Callback complete, LoadPriority priority);
    void StartAttempt();

private:
    bool IsPending() const;
    bool IsReadOnce() const;
    bool TryHostCache();
    void OnAnswer(HttpRequest& answer);
    bool TakeContent(HttpRequest& answer);
    bool Unpack();
    void OnLoadFail(std::string_view useUrl);
    void Complete(bool isSuccess);

    /// Its size is that of the file which is fetched, and its try count what is left.
    WebGLNativeDataLoad::Request request;

    /// The request's URL, or that of the compressed copy.
    std::string remoteUrl;
    bool isUseCdnBr = false;
    // Turns false when a local copy fails, and stays so for the remaining attempts of this
    // download.
    bool mayUseLocalCopy = true;
    std::vector<WebGLNativeDataLoad::Callback> completes;
    NativeDataPtr nativeData = std::make_shared<WebGLNativeData>();

    // Of the current attempt.
    std::string updateUrl;
    bool isLoadFromAppCache = false;
    WebGLDownloadHandlers::HandlerPtr handler;
};

struct State {
    bool isInitialized = false;

    /// By the URL that was asked for.
    StringMap<std::weak_ptr<NativeDataDownload>> loadDic;
};

State state;

// Matches what Clear leaves behind, so a new field of State needs its test here too.
bool IsStateInitial() {
    return !state.isInitialized && state.loadDic.empty();
}

const ServiceStates::Entry stateEntry("WebGLNativeDataLoad", state, IsStateInitial);

// The request is declared before remoteUrl and so is already filled when its URL is read. Its own
// URL stays as asked for even with a compressed copy, because it is the key in the map and the
// name given to the decompressor.
NativeDataDownload::NativeDataDownload(WebGLNativeDataLoad::Request wanted)
    : request(std::move(wanted)), remoteUrl(request.url) {
    if (std::optional<WebGLCdnBr::Copy> compressed = WebGLCdnBr::TryGetCdnBrUrl(request.url)) {
        remoteUrl = std::move(compressed->url);
        request.byteSize = compressed->size;
        isUseCdnBr = true;
    }
}

void NativeDataDownload::AddRequester(WebGLNativeDataLoad::Callback complete, LoadPriority priority) {
    completes.push_back(std::move(complete));
    WebGLLoginLog::LogReqDownload(remoteUrl, 0);
    WebGLProfiles::Notify(&WebGLBaseProfile::OnDownloadStart, remoteUrl, 0, ToUnderlying(priority));
}

void NativeDataDownload::StartAttempt() {
    updateUrl = WebGLUpdateUrl::GetUpdateUrl();
    if (request.isTryUseSyncLoadFromWxCache && TryHostCache()) {
        Complete(true);
        return;
    }

    // A local copy is read through the same kind of request as a remote file, so OnAnswer checks
    // its size and unpacks it in the same way.
    const std::optional<std::string_view> path = Downloads::GetCachePath(remoteUrl);
    const std::optional<Path> localCopy =
        path && mayUseLocalCopy ? WebGLLoadCache::FindLocalCopy(*path, request.byteSize) : std::nullopt;
    isLoadFromAppCache = localCopy.has_value();

    HttpRequest get = HttpRequest::Get(localCopy ? WebGLLoadCache::PathToLocalUrl(*localCopy) : remoteUrl);
    // One byte past the size shows that the server sends something else, which then fails as any other wrong size.
    get.SetMaxBodySize(int64_t{request.byteSize} + 1, HttpOverflow::Drop);
    // Without a handler the body collects in the answer, and TakeContent takes it from there. The
    // chunk callback holds a bare pointer; the handler lives in this object, which the request
    // keeps alive.
    handler = WebGLDownloadHandlers::GetOrCreateHandler(request.byteSize,
                                                        request.loadPriority > LoadPriority::Steal && IsReadOnce());
    if (handler) {
        get.SetChunkHandler(std::bind_front(&WebGLDownloadHandlerRaw::ReceiveData, handler.get()));
    }
    Downloads::Send(std::move(get), request.timeout,
                    std::bind_front(&NativeDataDownload::OnAnswer, shared_from_this()));
}

/// After a restart the same URL may be pending again, but as another download.
bool NativeDataDownload::IsPending() const {
    // Comparing the object, not just the URL, matters after Clear: an old download must not
    // complete or erase the entry of a newer one for the same file.
    const auto found = state.loadDic.find(request.url);
    return state.isInitialized && found != state.loadDic.end() && found->second.lock().get() == this;
}

/// Only such bytes are worth a pooled array, which is larger than they are.
bool NativeDataDownload::IsReadOnce() const {
    return request.allocatorType == WebGLNativeDataLoad::AllocatorType::Temp ||
           WebGLAssetBundleManifest::GetABAssetCount(request.abName) == 1;
}

bool NativeDataDownload::TryHostCache() {
    constexpr auto kSizeType = WebGLSharedBuffers::BufferSizeType::NativeData;
    const std::optional<std::string_view> path = Downloads::GetHostCachePath(remoteUrl);
    // A file larger than the shared buffer could not be read whole, so it takes the ordinary way.
    if (!path || request.byteSize > WebGLSharedBuffers::GetBufferSize(kSizeType) ||
        !WebGLLoadUtility::iWebglLoad->IsExistFileInWxCache(*path)) {
        return false;
    }
    SharedBuffer* buffer =
        WebGLSharedBuffers::Allocate(kSizeType, Format("WebGLNativeDataLoad_RequestGetNativeData_{0}", *path));
    buffer->length = WebGLLoadUtility::iWebglLoad->TryLoadBytesInWxCache(*path, *buffer);
    const bool isWhole = buffer->length == request.byteSize;
    if (isWhole) {
        // The content is copied out before the shared buffer is released below.
        nativeData->SetNativeArrary(NativeArray(ToBytes(buffer->GetContent())));
    }
    WebGLSharedBuffers::Release(buffer, WebGLSharedBuffers::DestroyType::DonotDestory);
    // False also when unpacking fails; the attempt then carries on with the local copy or the
    // server, whose bytes replace these.
    return isWhole && Unpack();
}

void NativeDataDownload::OnAnswer(HttpRequest& answer) {
    if (!IsPending()) {
        return;
    }
    if (!TakeContent(answer)) {
        OnLoadFail(answer.GetUrl());
        return;
    }
    // Stored before unpacking, so the local file keeps the fetched form and the size that a later
    // lookup compares. For a copy of 400 bytes that unpacks to 1000, the file has 400. Content
    // that came from a local copy is not written again.
    if (const auto path = Downloads::GetCachePath(remoteUrl); path && !isLoadFromAppCache) {
        WebGLLoadCache::TryCacheNativeDataToFile(*path, nativeData->GetNativeArray());
    }
    if (Unpack()) {
        Complete(true);
    } else {
        WebGLLoadCache::DeleteCacheFile(remoteUrl);
        OnLoadFail(answer.GetUrl());
    }
}

bool NativeDataDownload::TakeContent(HttpRequest& answer) {
    if (!answer.IsSuccess()) {
        return false;
    }
    // The size must match exactly: with 1000 expected, both 999 and 1001 bytes fail. The host is
    // asked to drop its copy so that a retry is not answered with the same wrong bytes.
    if (answer.GetDownloadedBytes() != request.byteSize) {
        const std::string relativePath = WebGLUpdateUrl::GetRelativePath(answer.GetUrl());
        Log::Error(
            "[WebGLNativeDatLoad]CoroutineRequestGetWWWNativeData，下载成功，但大小不一致， 重新下载:{0}, {1}, {2}",
            answer.GetUrl(), request.byteSize, answer.GetDownloadedBytes());
        Log::Error("[WebGLNativeDatLoad]删除缓存：{0}", relativePath);
        WebGLLoadUtility::DelDiskCacheFile(relativePath);
        return false;
    }
    // The handler already holds the received bytes, so ownership moves and nothing is copied.
    if (handler) {
        nativeData->SetHandler(std::move(handler));
    } else {
        nativeData->SetNativeArrary(NativeArray(answer.TakeBody()));
    }
    return true;
}

bool NativeDataDownload::Unpack() {
    return !isUseCdnBr || WebGLCdnBr::DecompressNativeData(request.url, *nativeData);
}

void NativeDataDownload::OnLoadFail(std::string_view useUrl) {
    // Partial or damaged bytes go before the retry, and after the last failure the callers receive
    // an empty object.
    handler.reset();
    nativeData->Dispose();
    // Reading the same damaged copy again would fail again.
    mayUseLocalCopy &= !isLoadFromAppCache;

    // Zero retries still means one attempt, and 16 means up to 17.
    if (request.tryCount <= 0) {
        WebGLLogs::LogError(
            WebGLLogType::Error_One,
            Log::Line("[WebGLNativeDatLoad]OnLoadFail，下载NativeData失败:{0}, {1}", useUrl, request.byteSize));
        Complete(false);
        return;
    }
    if (--request.tryCount % kRetriesBetweenRootSwitches == 0) {
        // Passes the root noted when the attempt began. If another download has switched roots
        // since then, this call does not switch them back.
        WebGLUpdateUrl::SwitchUpdateUrl(updateUrl);
    }
    StartAttempt();
}

void NativeDataDownload::Complete(bool isSuccess) {
    WebGLProfiles::Notify(&WebGLBaseProfile::OnDownloadComplete, remoteUrl, request.byteSize);
    // Erased before the callbacks run, so one that asks for the same URL again starts a new
    // download instead of joining this finished one, and the list of callbacks cannot grow during
    // the loop.
    state.loadDic.erase(request.url);
    for (const WebGLNativeDataLoad::Callback& complete : completes) {
        GuardedCall([&] { complete(isSuccess, nativeData); });
    }
}

}  // namespace

void WebGLNativeDataLoad::Initialize() {
    state.isInitialized = true;
}

void WebGLNativeDataLoad::Clear() {
    state = {};
}

// A later request for a pending URL adds just its callback; the timeout, retries and allocator
// type of the first one stay in force. Initialize must have run, since answers that arrive while
// the state is not initialised are dropped.
void WebGLNativeDataLoad::RequestGetNativeData(Request request, Callback complete) {
    const LoadPriority priority = request.loadPriority;
    std::weak_ptr<NativeDataDownload>& entry = state.loadDic[request.url];
    // The lock fails for a new entry and for one whose download has died without completing; both
    // get a fresh download.
    if (const std::shared_ptr<NativeDataDownload> pending = entry.lock()) {
        pending->AddRequester(std::move(complete), priority);
        return;
    }
    const auto download = std::make_shared<NativeDataDownload>(std::move(request));
    entry = download;
    // The requester comes first, because the host's cache completes an attempt at once.
    download->AddRequester(std::move(complete), priority);
    download->StartAttempt();
}

}  // namespace Lightfoot
