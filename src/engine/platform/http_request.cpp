/*
 * Builds requests and hands them to HttpClient, which carries them out and fills in the answer.
 * Both work on one shared HttpTransfer: the named constructors fill it, the setters adjust it,
 * Send passes it on, and the getters read whatever result, error and body it holds by then. A
 * request gives up its transfer when it is moved from, and after that it may only be destroyed or
 * assigned to.
 */
#include "engine/platform/http_request.h"

#include "base/errors.h"
#include "engine/platform/http_client.h"

namespace Vellum {

void HttpForm::AddField(std::string name, std::string value) {
    fields.push_back({std::move(name), std::move(value)});
}

void HttpForm::AddBinaryData(std::string name, ByteSpan content, std::string fileName, std::string contentType) {
    fields.push_back({std::move(name), std::string(AsText(content)), std::move(fileName), std::move(contentType)});
}

HttpRequest HttpRequest::Get(std::string url) {
    return HttpRequest({.method = HttpTransfer::Method::Get, .url = std::move(url)});
}

HttpRequest HttpRequest::Post(std::string url, std::string text) {
    return HttpRequest({.method = HttpTransfer::Method::PostText, .url = std::move(url), .upload = std::move(text)});
}

HttpRequest HttpRequest::Post(std::string url, HttpForm form) {
    return HttpRequest({.method = HttpTransfer::Method::PostForm, .url = std::move(url), .form = std::move(form)});
}

HttpRequest HttpRequest::Put(std::string url, ByteSpan content) {
    return HttpRequest(
        {.method = HttpTransfer::Method::Put, .url = std::move(url), .upload = std::string(AsText(content))});
}

HttpRequest::HttpRequest(HttpTransfer transfer) : transfer(std::make_shared<HttpTransfer>(std::move(transfer))) {}

// The old transfer is aborted first, because the client may hold a share of it and would carry on
// after this one is dropped. Without the self-check, assigning a request to itself would abort it.
HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        Abort();
        transfer = std::move(other.transfer);
    }
    return *this;
}

HttpRequest::~HttpRequest() {
    Abort();
}

void HttpRequest::SetTimeout(int seconds) {
    // A negative number of seconds counts as 0, which is no timeout.
    transfer->timeoutSeconds = std::max(seconds, 0);
}

void HttpRequest::SetChunkHandler(ChunkHandler handler) {
    Require(!transfer->sent, "a chunk handler must be set before the request is sent");
    transfer->chunkHandler = std::move(handler);
}

void HttpRequest::SetMaxBodySize(int64_t bytes, HttpOverflow overflow) {
    Require(!transfer->sent, "a body's bound must be set before the request is sent");
    transfer->maxBodySize = std::max<int64_t>(bytes, 0);
    transfer->overflow = overflow;
}

void HttpRequest::SetUrlCheck(UrlCheck check) {
    HttpClient::SetUrlCheck(std::move(check));
}

void HttpRequest::Send() {
    Require(!transfer->sent, "a request can be sent only once");
    transfer->sent = true;
    // A request that already has a result, such as one aborted before it was sent, is marked as
    // sent but never reaches the client.
    if (!IsDone()) {
        HttpClient::Start(transfer);
    }
}

void HttpRequest::Abort() {
    // The transfer is null after a move, and the destructor still comes through here.
    if (transfer && !IsDone()) {
        HttpClient::Abort(*transfer);
    }
}

const std::string& HttpRequest::GetUrl() const {
    return transfer->url;
}

HttpResult HttpRequest::GetResult() const {
    return transfer->result;
}

int HttpRequest::GetStatusCode() const {
    return transfer->statusCode;
}

const std::string& HttpRequest::GetError() const {
    return transfer->error;
}

int64_t HttpRequest::GetDownloadedBytes() const {
    return transfer->downloadedBytes;
}

const Bytes& HttpRequest::GetBody() const {
    return transfer->body;
}

Bytes HttpRequest::TakeBody() {
    // Leaves an empty body behind, so a second call returns nothing; the downloaded byte count is
    // kept apart and stays.
    return std::exchange(transfer->body, {});
}

std::string HttpRequest::GetText() const {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const std::string_view text = AsText(transfer->body);
    // A body of EF BB BF 68 69 gives "hi"; one without the mark is copied from its first byte.
    return std::string(text.substr(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0));
}

}  // namespace Vellum
