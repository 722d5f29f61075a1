#include "engine/platform/http_client.h"

#include <curl/curl.h>

#include <chrono>
#include <exception>
#include <optional>
#include <utility>

#include "base/files.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/platform/shared_library.h"

namespace Vellum {
namespace {

constexpr int kStatusOk = 200;
constexpr int kFirstErrorStatus = 400;
constexpr int kStatusNotFound = 404;
constexpr long kMaxRedirects = 32;
constexpr long kMaxIdleConnections = 64;
constexpr long kReceiveBufferSize = 64 * 1024;
constexpr std::chrono::milliseconds kFrameBudget{2};
constexpr int kPassesToSend = 2;
constexpr const char* kWebProtocols = "http,https";
constexpr const char* kSecureProtocols = "https";
constexpr const char* kCurlLibrary = "libcurl.so.4";

// libcurl is opened when it is first needed instead of being linked: it and the libraries that only it needs were 25 of
// the 65 that the process loaded before main, and a run that reads only local files, or none, needs none of them.
// These are all the functions of libcurl that the client calls.
#define LIGHTFOOT_CURL_FUNCTIONS(X) \
    X(easy_cleanup)                 \
    X(easy_getinfo)                 \
    X(easy_init)                    \
    X(easy_setopt)                  \
    X(easy_strerror)                \
    X(mime_addpart)                 \
    X(mime_data)                    \
    X(mime_filename)                \
    X(mime_free)                    \
    X(mime_init)                    \
    X(mime_name)                    \
    X(mime_type)                    \
    X(multi_add_handle)             \
    X(multi_cleanup)                \
    X(multi_info_read)              \
    X(multi_init)                   \
    X(multi_perform)                \
    X(multi_remove_handle)          \
    X(multi_setopt)                 \
    X(multi_wait)                   \
    X(slist_append)                 \
    X(slist_free_all)

struct Curl {
#define LIGHTFOOT_DECLARE(name) decltype(&curl_##name) name = nullptr;
    LIGHTFOOT_CURL_FUNCTIONS(LIGHTFOOT_DECLARE)
#undef LIGHTFOOT_DECLARE
};

/// Null when libcurl cannot be loaded; every request over the network then fails with the reason that the second
/// result gives. Any thread: the first call loads it, and a call meanwhile waits for that one.
std::pair<const Curl*, const std::string&> LoadCurl() {
    static Curl functions;
    static const std::string problem = [] {
        SharedLibrary library(kCurlLibrary);
#define LIGHTFOOT_RESOLVE(name) library.Resolve("curl_" #name, functions.name);
        LIGHTFOOT_CURL_FUNCTIONS(LIGHTFOOT_RESOLVE)
#undef LIGHTFOOT_RESOLVE
        return library.GetProblem();
    }();
    return {problem.empty() ? &functions : nullptr, problem};
}

/// Only what libcurl made is released, so libcurl is loaded by then.
const Curl& GetCurl() {
    return *LoadCurl().first;
}

struct CurlRelease {
    void operator()(CURL* handle) const { GetCurl().easy_cleanup(handle); }
    void operator()(curl_mime* form) const { GetCurl().mime_free(form); }
    void operator()(curl_slist* list) const { GetCurl().slist_free_all(list); }
};

/// A transfer on its way: over the network, or without a handle when it reads a file.
struct Job {
    std::shared_ptr<HttpTransfer> transfer;
    std::unique_ptr<curl_mime, CurlRelease> form;
    std::unique_ptr<curl_slist, CurlRelease> headers;
    std::unique_ptr<CURL, CurlRelease> handle;
    std::optional<CURLcode> outcome;
    /// The room for the body that could not be had, which ends the transfer as failed.
    size_t missingRoom = 0;
};

struct State {
    CURLM* pool = nullptr;
    std::vector<std::shared_ptr<Job>> jobs;
    HttpRequest::UrlCheck urlCheck;
};

State& GetState() {
    // Never destroyed: a request held by another static aborts itself at exit.
    static State& state = *new State;
    return state;
}

CURLM* GetPool() {
    CURLM*& pool = GetState().pool;
    if (!pool) {
        pool = GetCurl().multi_init();
        GetCurl().multi_setopt(pool, CURLMOPT_MAXCONNECTS, kMaxIdleConnections);
    }
    return pool;
}

std::optional<Path> GetLocalPath(std::string_view url) {
    for (const std::string_view scheme : {"file://", "jar:file://"}) {
        if (url.starts_with(scheme)) {
            return url.substr(scheme.size());
        }
    }
    return std::nullopt;
}

/// Callers put device names and Chinese text into URLs as they are. What is already escaped stays so.
std::string EscapeUnsendable(std::string_view url) {
    std::string escaped;
    for (const unsigned char letter : url) {
        if (letter > ' ' && letter <= '~') {
            escaped += static_cast<char>(letter);
        } else {
            escaped += fmt::format("%{:02X}", letter);
        }
    }
    return escaped;
}

/// Without an announced length, the room for a body doubles until it would pass this part of the bound, and then takes
/// the whole bound. Each step copies what came into the larger room, so the old room and the new never hold much more
/// than the bound together, while a short answer stays small. Room that is not yet written takes no memory.
constexpr size_t kPartOfBoundGrownInSteps = 8;

/// The room that a body needs for `needed` bytes: all that is still to come at once when its length is announced, so
/// that it is never copied. A chunk handler empties the body at every hand-over, and the bytes that it has taken count
/// against both the announced length and the bound, so that no frame makes room for them again.
size_t ChooseRoom(const Bytes& body, size_t needed, curl_off_t announced, size_t handedOn, size_t bound) {
    const size_t roomLeft = bound - handedOn;
    if (announced >= 0 && static_cast<size_t>(announced) >= handedOn + needed) {
        return std::min(static_cast<size_t>(announced) - handedOn, roomLeft);
    }
    const size_t doubled = std::max(needed, 2 * body.capacity());
    return doubled > roomLeft / kPartOfBoundGrownInSteps ? roomLeft : doubled;
}

/// False when the room cannot be had.
bool MakeRoom(Job& job, size_t more) noexcept {
    Bytes& body = job.transfer->body;
    const size_t needed = body.size() + more;
    if (needed <= body.capacity()) {
        return true;
    }
    curl_off_t announced = -1;
    GetCurl().easy_getinfo(job.handle.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    const size_t handedOn = static_cast<size_t>(job.transfer->downloadedBytes) - body.size();
    const size_t room = ChooseRoom(body, needed, announced, handedOn, static_cast<size_t>(job.transfer->maxBodySize));
    try {
        body.reserve(room);
        return true;
    } catch (const std::exception&) {
        job.missingRoom = room;
        return false;
    }
}

/// Returning less than the size ends the transfer, which is what a body past its bound does, whether it fails or is
/// dropped: reading on would let a server that never stops sending hold the request until its timeout.
/// Called by libcurl, through which no exception may pass. Room that cannot be had ends the transfer as failed.
size_t Receive(char* data, size_t, size_t size, void* target) noexcept {
    Job& job = *static_cast<Job*>(target);
    HttpTransfer& transfer = *job.transfer;
    const int64_t room = std::max<int64_t>(transfer.maxBodySize - transfer.downloadedBytes, 0);
    const size_t kept = static_cast<size_t>(std::min<int64_t>(room, static_cast<int64_t>(size)));
    const ByteSpan chunk = AsBytes({data, kept});
    if (!MakeRoom(job, kept)) {
        return 0;
    }
    // Into the room just made, so nothing is allocated here.
    transfer.body.insert(transfer.body.end(), chunk.begin(), chunk.end());
    transfer.downloadedBytes += static_cast<int64_t>(kept);
    if (kept == size) {
        return size;
    }
    transfer.isOverBound = true;
    return 0;
}

void AddHeader(Job& job, const char* line) {
    const Curl& curl = GetCurl();
    job.headers.reset(curl.slist_append(job.headers.release(), line));
    curl.easy_setopt(job.handle.get(), CURLOPT_HTTPHEADER, job.headers.get());
}

void AttachForm(Job& job) {
    const Curl& curl = GetCurl();
    job.form.reset(curl.mime_init(job.handle.get()));
    for (const HttpForm::Field& field : job.transfer->form.fields) {
        curl_mimepart* part = curl.mime_addpart(job.form.get());
        curl.mime_name(part, field.name.c_str());
        curl.mime_data(part, field.content.data(), field.content.size());
        if (!field.fileName.empty()) {
            curl.mime_filename(part, field.fileName.c_str());
        }
        if (!field.contentType.empty()) {
            curl.mime_type(part, field.contentType.c_str());
        }
    }
    curl.easy_setopt(job.handle.get(), CURLOPT_MIMEPOST, job.form.get());
}

void AttachUpload(Job& job) {
    const Curl& curl = GetCurl();
    const HttpTransfer& transfer = *job.transfer;
    // Asking for leave to send a large body would cost a round trip.
    AddHeader(job, "Expect:");
    if (transfer.method == HttpTransfer::Method::PostForm) {
        AttachForm(job);
        return;
    }
    curl.easy_setopt(job.handle.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.upload.size()));
    curl.easy_setopt(job.handle.get(), CURLOPT_POSTFIELDS, transfer.upload.data());
    if (transfer.method == HttpTransfer::Method::Put) {
        curl.easy_setopt(job.handle.get(), CURLOPT_CUSTOMREQUEST, "PUT");
        curl.easy_setopt(job.handle.get(), CURLOPT_POSTREDIR, long{CURL_REDIR_POST_301 | CURL_REDIR_POST_302});
        AddHeader(job, "Content-Type: application/octet-stream");
    }
}

void Connect(Job& job, const HttpUrlVerdict& verdict) {
    const Curl& curl = GetCurl();
    CURLM* pool = GetPool();
    job.handle.reset(curl.easy_init());
    CURL* handle = job.handle.get();
    curl.easy_setopt(handle, CURLOPT_PRIVATE, &job);
    curl.easy_setopt(handle, CURLOPT_URL, EscapeUnsendable(job.transfer->url).c_str());
    curl.easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kWebProtocols);
    curl.easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR,
                     verdict.mayRedirectToPlainHttp ? kWebProtocols : kSecureProtocols);
    curl.easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl.easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easy_setopt(handle, CURLOPT_TIMEOUT, long{job.transfer->timeoutSeconds});
    curl.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Or giving a request up would wait for its name lookup.
    curl.easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
    curl.easy_setopt(handle, CURLOPT_BUFFERSIZE, kReceiveBufferSize);
    curl.easy_setopt(handle, CURLOPT_WRITEFUNCTION, Receive);
    curl.easy_setopt(handle, CURLOPT_WRITEDATA, &job);
    if (job.transfer->url.starts_with("http://127.0.0.1:")) {
        // The development server is out of any proxy's reach.
        curl.easy_setopt(handle, CURLOPT_PROXY, "");
    }
    if (job.transfer->method != HttpTransfer::Method::Get) {
        AttachUpload(job);
    }
    curl.multi_add_handle(pool, handle);
}

void Finish(HttpTransfer& transfer, HttpResult result, std::string error) {
    transfer.result = result;
    transfer.error = std::move(error);

    State& state = GetState();
    const auto job = std::ranges::find(state.jobs, &transfer, [](const auto& each) { return each->transfer.get(); });
    if (job == state.jobs.end()) {
        return;
    }
    const std::shared_ptr<Job> ended = *job;
    state.jobs.erase(job);
    if (ended->handle) {
        GetCurl().multi_remove_handle(state.pool, ended->handle.get());
        ended->handle.reset();
    }
}

/// A single pass takes only so much from each socket, so a fast line needs several in one frame.
void PumpNetwork() {
    const Curl& curl = GetCurl();
    const auto deadline = std::chrono::steady_clock::now() + kFrameBudget;
    int running = 0;
    int ready = 0;
    do {
        curl.multi_perform(GetPool(), &running);
        curl.multi_wait(GetPool(), nullptr, 0, 0, &ready);
    } while (running > 0 && ready > 0 && std::chrono::steady_clock::now() < deadline);
}

/// Puts a request that was just added on its way, so that its answer can be in by the next frame's pump instead of the
/// one after it. The first pass begins the connection, which to a near server is up by the second pass, and that one
/// sends the request; to a far one the second pass finds it still opening, and the next pump goes on from there.
/// Nothing calls Start from inside libcurl (chunk handlers run in Update, after the pump), so the passes never nest.
void SendAtOnce() {
    const Curl& curl = GetCurl();
    int running = 0;
    for (int pass = 0; pass < kPassesToSend; ++pass) {
        curl.multi_perform(GetPool(), &running);
    }
}

void CollectOutcomes() {
    const Curl& curl = GetCurl();
    int left = 0;
    while (const CURLMsg* message = curl.multi_info_read(GetPool(), &left)) {
        Job* job = nullptr;
        long status = 0;
        curl.easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &job);
        curl.easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        job->transfer->statusCode = static_cast<int>(status);
        job->outcome = message->data.result;
    }
}

void ReadLocalFile(Job& job) {
    HttpTransfer& transfer = *job.transfer;
    std::optional<Bytes> content = ReadFile(GetLocalPath(transfer.url).value());
    transfer.statusCode = content ? kStatusOk : kStatusNotFound;
    transfer.body = std::move(content).value_or(Bytes());
    if (std::ssize(transfer.body) > transfer.maxBodySize) {
        transfer.body.resize(static_cast<size_t>(transfer.maxBodySize));
        transfer.isOverBound = true;
    }
    transfer.downloadedBytes = static_cast<int64_t>(transfer.body.size());
    job.outcome = CURLE_OK;
}

/// The handler runs outside libcurl, so it may send, abort and destroy requests, its own included.
void HandOverChunk(HttpTransfer& transfer) {
    if (!transfer.chunkHandler || transfer.body.empty()) {
        return;
    }
    const auto refuse = [&transfer] {
        Finish(transfer, HttpResult::DataProcessingError, "The download handler refused the data");
    };
    try {
        if (!transfer.chunkHandler(std::exchange(transfer.body, {}))) {
            refuse();
        }
    } catch (...) {
        // The chunk is lost, so the request must not go on to succeed.
        refuse();
        throw;
    }
}

void Conclude(Job& job, CURLcode outcome) {
    HttpTransfer& transfer = *job.transfer;
    if (job.missingRoom > 0) {
        Log::Error("[Http] {0}: no memory for {1} bytes of the answer, and the request fails", transfer.url,
                   job.missingRoom);
        Finish(transfer, HttpResult::ConnectionError, Format("Out of memory for {0} bytes", job.missingRoom));
        return;
    }
    if (transfer.isOverBound && transfer.overflow == HttpOverflow::Fail) {
        Log::Error("[Http] {0}: the answer passed its bound of {1} bytes, and the request fails", transfer.url,
                   transfer.maxBodySize);
        Finish(transfer, HttpResult::ConnectionError, Format("Too large: more than {0} bytes", transfer.maxBodySize));
        return;
    }
    // A dropped rest was refused to end the transfer, which is no fault of the answer.
    if (transfer.isOverBound) {
        outcome = CURLE_OK;
    }
    if (outcome == CURLE_OPERATION_TIMEDOUT) {
        Finish(transfer, HttpResult::ConnectionError, "Request timeout");
    } else if (outcome != CURLE_OK) {
        Finish(transfer, HttpResult::ConnectionError, GetCurl().easy_strerror(outcome));
    } else if (transfer.statusCode >= kFirstErrorStatus) {
        Finish(transfer, HttpResult::ProtocolError, Format("HTTP status {0}", transfer.statusCode));
    } else {
        Finish(transfer, HttpResult::Success, {});
    }
}

void Advance(Job& job) {
    HttpTransfer& transfer = *job.transfer;
    if (transfer.result != HttpResult::InProgress) {
        return;
    }
    if (!job.handle) {
        ReadLocalFile(job);
    }
    HandOverChunk(transfer);
    if (job.outcome && transfer.result == HttpResult::InProgress) {
        Conclude(job, *job.outcome);
    }
}

}  // namespace

void HttpClient::SetUrlCheck(HttpRequest::UrlCheck check) {
    GetState().urlCheck = std::move(check);
}

void HttpClient::Start(std::shared_ptr<HttpTransfer> transfer) {
    const auto job = std::make_shared<Job>();
    job->transfer = std::move(transfer);
    GetState().jobs.push_back(job);
    const HttpUrlVerdict verdict = GetState().urlCheck ? GetState().urlCheck(job->transfer->url) : HttpUrlVerdict();
    if (!verdict.refusal.empty()) {
        Log::Error("[Http] {0} is refused: {1}", job->transfer->url, verdict.refusal);
        Finish(*job->transfer, HttpResult::ConnectionError, Format("Refused: {0}", verdict.refusal));
        return;
    }
    if (job->transfer->method == HttpTransfer::Method::Get && GetLocalPath(job->transfer->url)) {
        return;
    }
    if (const auto [curl, problem] = LoadCurl(); !curl) {
        static bool isLogged = false;
        if (!std::exchange(isLogged, true)) {
            Log::Error("No requests over the network: {0}", problem);
        }
        Finish(*job->transfer, HttpResult::ConnectionError, problem);
        return;
    }
    Connect(*job, verdict);
    SendAtOnce();
}

void HttpClient::OpenLibrary() {
    LoadCurl();
}

void HttpClient::Abort(HttpTransfer& transfer) {
    Finish(transfer, HttpResult::ConnectionError, "Request aborted");
}

void HttpClient::Update() {
    if (GetState().jobs.empty()) {
        return;
    }
    // Only a request over the network makes the pool.
    if (GetState().pool) {
        PumpNetwork();
        CollectOutcomes();
    }
    for (const std::shared_ptr<Job>& job : std::vector(GetState().jobs)) {
        Advance(*job);
    }
}

void HttpClient::Stop() {
    State& state = GetState();
    while (!state.jobs.empty()) {
        Abort(*state.jobs.back()->transfer);
    }
    if (state.pool) {
        GetCurl().multi_cleanup(std::exchange(state.pool, nullptr));
    }
}

}  // namespace Vellum
