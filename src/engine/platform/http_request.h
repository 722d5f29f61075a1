#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/enum_names.h"

namespace Vellum {

struct HttpTransfer;

/// ConnectionError: no whole answer came. ProtocolError: the answer has an error status. DataProcessingError: the
/// chunk handler refused the body.
LIGHTFOOT_ENUM(HttpResult, int, InProgress, Success, ConnectionError, ProtocolError, DataProcessingError);

/// What a request does with the part of a body past its bound: fail as a broken download would, or drop it and
/// succeed with what it kept, for an answer that nobody reads. Either way the transfer ends at the bound.
LIGHTFOOT_ENUM(HttpOverflow, int, Fail, Drop);

/// Whether a request may go to its URL, as the rules that the client installs decide.
struct HttpUrlVerdict {
    /// Empty lets the request go; any other text refuses it, and the request fails with that text.
    std::string refusal;
    /// Whether a redirect may lead to plain http. Without it, redirects go to https only.
    bool mayRedirectToPlainHttp = true;
};

/// The fields of a multipart post.
struct HttpForm {
    struct Field {
        std::string name;
        std::string content;
        std::string fileName;
        std::string contentType;
    };

    void AddField(std::string name, std::string value);
    void AddBinaryData(std::string name, ByteSpan content, std::string fileName, std::string contentType);

    std::vector<Field> fields;
};

/// One request and its answer. Sending never waits for the network, and the answer comes at the start of a later frame:
/// poll IsDone, or wait for it in a routine. The first request over the network may wait for libcurl to be opened, and
/// where it cannot be, every such request fails at once, with the loader's reason. Destroying or overwriting a request
/// aborts it. Main thread only.
///
/// Besides http and https, a GET reads "file://" and "jar:file://" followed by a path; a missing file is a 404.
class HttpRequest {
public:
    /// Gets the body piece by piece, in place of the request's own buffer. Returning false aborts the request.
    using ChunkHandler = std::function<bool(ByteSpan chunk)>;

    /// Asked before each request goes out. Without one, every URL may be asked.
    using UrlCheck = std::function<HttpUrlVerdict(std::string_view url)>;

    /// The bound of a body for which the caller sets none: larger than any answer a game needs, and small enough that
    /// a server that never stops sending cannot take the memory.
    static constexpr int64_t kDefaultMaxBodySize = int64_t{256} << 20;

    static void SetUrlCheck(UrlCheck check);

    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, std::string text);
    static HttpRequest Post(std::string url, HttpForm form);
    static HttpRequest Put(std::string url, ByteSpan content);

    HttpRequest(HttpRequest&& other) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    ~HttpRequest();

    /// Both come before Send. The timeout covers the whole request, and 0 is none.
    void SetTimeout(int seconds);
    void SetChunkHandler(ChunkHandler handler);

    /// Past the bound a failing request ends with a connection error whose text names the bound, and one log line
    /// names the URL and the bound; a dropping one ends there, as the answer's status says.
    void SetMaxBodySize(int64_t bytes, HttpOverflow overflow = HttpOverflow::Fail);

    /// Throws when it has been sent before.
    void Send();

    /// Ends an unfinished request with a connection error.
    void Abort();

    const std::string& GetUrl() const;
    bool IsDone() const { return GetResult() != HttpResult::InProgress; }
    bool IsSuccess() const { return GetResult() == HttpResult::Success; }
    HttpResult GetResult() const;

    /// 0 when no answer came.
    int GetStatusCode() const;

    /// Empty unless it failed.
    const std::string& GetError() const;

    /// The size of the body so far.
    int64_t GetDownloadedBytes() const;

    /// What has arrived, after a failure too.
    const Bytes& GetBody() const;
    Bytes TakeBody();

    /// The body without a byte-order mark.
    std::string GetText() const;

private:
    explicit HttpRequest(HttpTransfer transfer);

    std::shared_ptr<HttpTransfer> transfer;
};

}  // namespace Vellum
