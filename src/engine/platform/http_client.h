#pragma once

#include <memory>
#include <string>

#include "engine/platform/http_request.h"

namespace Vellum {

/// What a request and the client share. The client's share keeps it alive while a chunk handler destroys the request.
struct HttpTransfer {
    enum class Method { Get, PostText, PostForm, Put };

    Method method = Method::Get;
    std::string url;
    std::string upload;
    HttpForm form;
    int timeoutSeconds = 0;
    HttpRequest::ChunkHandler chunkHandler;
    int64_t maxBodySize = HttpRequest::kDefaultMaxBodySize;
    HttpOverflow overflow = HttpOverflow::Fail;
    bool isOverBound = false;
    bool sent = false;

    HttpResult result = HttpResult::InProgress;
    int statusCode = 0;
    std::string error;
    int64_t downloadedBytes = 0;
    Bytes body;
};

/// Carries every HttpRequest, over one pool of connections. Main thread only, but for OpenLibrary.
class HttpClient {
public:
    /// Opens libcurl ahead of the first request over the network, which would otherwise open it. Any thread; a
    /// request sent meanwhile waits for it.
    static void OpenLibrary();

    static void SetUrlCheck(HttpRequest::UrlCheck check);

    static void Start(std::shared_ptr<HttpTransfer> transfer);
    static void Abort(HttpTransfer& transfer);

    /// Moves the requests on as far as they go without waiting. Chunk handlers run here.
    static void Update();

    /// Aborts what is running and closes the connections.
    static void Stop();
};

}  // namespace Vellum
