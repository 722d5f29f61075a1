#include "engine/platform/http_client.h"

#include <curl/curl.h>

#include <chrono>
#include <optional>

#include "base/files.h"
#include "base/format.h"

namespace Vellum {
namespace {

constexpr int kStatusOk = 200;
constexpr int kFirstErrorStatus = 400;
constexpr int kStatusNotFound = 404;
constexpr long kMaxRedirects = 32;
constexpr long kMaxIdleConnections = 64;
constexpr long kReceiveBufferSize = 64 * 1024;
constexpr std::chrono::milliseconds kFrameBudget{2};
constexpr const char* kWebProtocols = "http,https";

/// A transfer on its way: over the network, or without a handle when it reads a file.
struct Job {
    std::shared_ptr<HttpTransfer> transfer;
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> form{nullptr, curl_mime_free};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle{nullptr, curl_easy_cleanup};
    std::optional<CURLcode> outcome;
};

struct State {
    CURLM* pool = nullptr;
    std::vector<std::shared_ptr<Job>> jobs;
};

State& GetState() {
    // Never destroyed: a request held by another static aborts itself at exit.
    static State& state = *new State;
    return state;
}

CURLM* GetPool() {
    CURLM*& pool = GetState().pool;
    if (!pool) {
        pool = curl_multi_init();
        curl_multi_setopt(pool, CURLMOPT_MAXCONNECTS, kMaxIdleConnections);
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

size_t Receive(char* data, size_t, size_t size, void* target) {
    HttpTransfer& transfer = *static_cast<HttpTransfer*>(target);
    const ByteSpan chunk = AsBytes({data, size});
    transfer.body.insert(transfer.body.end(), chunk.begin(), chunk.end());
    transfer.downloadedBytes += static_cast<int64_t>(size);
    return size;
}

void AddHeader(Job& job, const char* line) {
    job.headers.reset(curl_slist_append(job.headers.release(), line));
    curl_easy_setopt(job.handle.get(), CURLOPT_HTTPHEADER, job.headers.get());
}

void AttachForm(Job& job) {
    job.form.reset(curl_mime_init(job.handle.get()));
    for (const HttpForm::Field& field : job.transfer->form.fields) {
        curl_mimepart* part = curl_mime_addpart(job.form.get());
        curl_mime_name(part, field.name.c_str());
        curl_mime_data(part, field.content.data(), field.content.size());
        if (!field.fileName.empty()) {
            curl_mime_filename(part, field.fileName.c_str());
        }
        if (!field.contentType.empty()) {
            curl_mime_type(part, field.contentType.c_str());
        }
    }
    curl_easy_setopt(job.handle.get(), CURLOPT_MIMEPOST, job.form.get());
}

void AttachUpload(Job& job) {
    const HttpTransfer& transfer = *job.transfer;
    // Asking for leave to send a large body would cost a round trip.
    AddHeader(job, "Expect:");
    if (transfer.method == HttpTransfer::Method::PostForm) {
        AttachForm(job);
        return;
    }
    curl_easy_setopt(job.handle.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.upload.size()));
    curl_easy_setopt(job.handle.get(), CURLOPT_POSTFIELDS, transfer.upload.data());
    if (transfer.method == HttpTransfer::Method::Put) {
        curl_easy_setopt(job.handle.get(), CURLOPT_CUSTOMREQUEST, "PUT");
        curl_easy_setopt(job.handle.get(), CURLOPT_POSTREDIR, long{CURL_REDIR_POST_301 | CURL_REDIR_POST_302});
        AddHeader(job, "Content-Type: application/octet-stream");
    }
}

void Connect(Job& job) {
    CURLM* pool = GetPool();
    job.handle.reset(curl_easy_init());
    CURL* handle = job.handle.get();
    curl_easy_setopt(handle, CURLOPT_PRIVATE, &job);
    curl_easy_setopt(handle, CURLOPT_URL, EscapeUnsendable(job.transfer->url).c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kWebProtocols);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kWebProtocols);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, long{job.transfer->timeoutSeconds});
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Or giving a request up would wait for its name lookup.
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, kReceiveBufferSize);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, job.transfer.get());
    if (job.transfer->url.starts_with("http://127.0.0.1:")) {
        // The development server is out of any proxy's reach.
        curl_easy_setopt(handle, CURLOPT_PROXY, "");
    }
    if (job.transfer->method != HttpTransfer::Method::Get) {
        AttachUpload(job);
    }
    curl_multi_add_handle(pool, handle);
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
        curl_multi_remove_handle(state.pool, ended->handle.get());
        ended->handle.reset();
    }
}

/// A single pass takes only so much from each socket, so a fast line needs several in one frame.
void PumpNetwork() {
    const auto deadline = std::chrono::steady_clock::now() + kFrameBudget;
    int running = 0;
    int ready = 0;
    do {
        curl_multi_perform(GetPool(), &running);
        curl_multi_wait(GetPool(), nullptr, 0, 0, &ready);
    } while (running > 0 && ready > 0 && std::chrono::steady_clock::now() < deadline);
}

void CollectOutcomes() {
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(GetPool(), &left)) {
        Job* job = nullptr;
        long status = 0;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &job);
        curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        job->transfer->statusCode = static_cast<int>(status);
        job->outcome = message->data.result;
    }
}

void ReadLocalFile(Job& job) {
    HttpTransfer& transfer = *job.transfer;
    std::optional<Bytes> content = ReadFile(GetLocalPath(transfer.url).value());
    transfer.statusCode = content ? kStatusOk : kStatusNotFound;
    transfer.body = std::move(content).value_or(Bytes());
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

void Conclude(HttpTransfer& transfer, CURLcode outcome) {
    if (outcome == CURLE_OPERATION_TIMEDOUT) {
        Finish(transfer, HttpResult::ConnectionError, "Request timeout");
    } else if (outcome != CURLE_OK) {
        Finish(transfer, HttpResult::ConnectionError, curl_easy_strerror(outcome));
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
        Conclude(transfer, *job.outcome);
    }
}

}  // namespace

void HttpClient::Start(std::shared_ptr<HttpTransfer> transfer) {
    const auto job = std::make_shared<Job>();
    job->transfer = std::move(transfer);
    if (job->transfer->method != HttpTransfer::Method::Get || !GetLocalPath(job->transfer->url)) {
        Connect(*job);
    }
    GetState().jobs.push_back(job);
}

void HttpClient::Abort(HttpTransfer& transfer) {
    Finish(transfer, HttpResult::ConnectionError, "Request aborted");
}

void HttpClient::Update() {
    if (GetState().jobs.empty()) {
        return;
    }
    PumpNetwork();
    CollectOutcomes();
    for (const std::shared_ptr<Job>& job : std::vector(GetState().jobs)) {
        Advance(*job);
    }
}

void HttpClient::Stop() {
    State& state = GetState();
    while (!state.jobs.empty()) {
        Abort(*state.jobs.back()->transfer);
    }
    curl_multi_cleanup(std::exchange(state.pool, nullptr));
}

}  // namespace Vellum
