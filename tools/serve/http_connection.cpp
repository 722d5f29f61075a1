#include "serve/http_connection.h"

#include <httplib.h>

#include <fmt/format.h>

#include <charconv>
#include <limits>
#include <optional>

namespace Lightfoot::Serve {
namespace {

constexpr size_t kReadBufferSize = 16 * 1024;
constexpr size_t kMaxBodySize = 256 * 1024 * 1024;
constexpr size_t kEndlessPieceSize = 64 * 1024;
/// Where an endless response gives up after all, so that a client which never stops reading costs a test seconds
/// rather than minutes.
constexpr int64_t kEndlessGuard = int64_t{1} << 30;

/// Gathers what is written until the flush, so that a response can be cut short or withheld.
class BufferedSocket final : public httplib::Stream {
public:
    explicit BufferedSocket(int descriptor) : descriptor(descriptor) {}

    ssize_t read(char* target, size_t size) override {
        if (unread.empty()) {
            // A client that waits for "100 Continue" sends nothing until it has it.
            Flush(0);
            const ssize_t count = recv(descriptor, input.data(), input.size(), 0);
            if (count <= 0) {
                return count;
            }
            unread = {input.data(), static_cast<size_t>(count)};
        }
        const size_t count = unread.copy(target, size);
        unread.remove_prefix(count);
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* source, size_t size) override {
        output.append(source, size);
        return static_cast<ssize_t>(size);
    }

    /// Sends all but the last `withheld` bytes. A peer that has gone shows at the next read.
    void Flush(size_t withheld) {
        if (withheld < output.size()) {
            send(descriptor, output.data(), output.size() - withheld, MSG_NOSIGNAL);
        }
        output.clear();
    }

    /// Forgets what was written since the last flush.
    void Discard() { output.clear(); }

    /// Until the peer has gone, or the guard is reached; the tally counts what left.
    void SendForEver(std::string_view head, std::string_view body, EndlessTally& tally) {
        send(descriptor, head.data(), head.size(), MSG_NOSIGNAL);
        std::string piece;
        while (!body.empty() && piece.size() < kEndlessPieceSize) {
            piece += body;
        }
        int64_t sent = 0;
        while (!piece.empty() && sent < kEndlessGuard) {
            const ssize_t count = send(descriptor, piece.data(), piece.size(), MSG_NOSIGNAL);
            if (count <= 0) {
                return;
            }
            sent += count;
            tally.bytesSent += count;
        }
    }

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    void get_remote_ip_and_port(std::string&, int&) const override {}
    void get_local_ip_and_port(std::string&, int&) const override {}
    socket_t socket() const override { return descriptor; }

private:
    int descriptor;
    std::array<char, kReadBufferSize> input;
    std::string_view unread;
    std::string output;
};

Request ToRequest(const httplib::Request& source) {
    Request request{.method = source.method, .path = source.path, .body = source.body};
    if (const size_t mark = source.target.find('?'); mark != std::string::npos) {
        request.query = source.target.substr(mark + 1);
    }
    for (const auto& [name, part] : source.files) {
        request.form.push_back({name, part.filename, part.content_type, part.content});
    }
    return request;
}

/// What ends a form without fields: "--", the boundary and "--", then perhaps a line end. Empty for a request that
/// is no form, or whose length leaves room for a field.
std::string FindEmptyFormEnd(const httplib::Request& request) {
    constexpr std::string_view kBoundaryKey = "boundary=";
    constexpr size_t kLineEndSize = 2;
    const std::string type = request.get_header_value("Content-Type");
    const size_t key = type.find(kBoundaryKey);
    if (!request.is_multipart_form_data() || key == std::string::npos) {
        return {};
    }
    std::string boundary = type.substr(key + kBoundaryKey.size());
    boundary = boundary.substr(0, boundary.find(';'));
    if (boundary.size() >= 2 && boundary.front() == '"' && boundary.back() == '"') {
        boundary = boundary.substr(1, boundary.size() - 2);
    }
    std::string end = "--" + boundary + "--";
    const std::string length = request.get_header_value("Content-Length");
    size_t size = 0;
    const bool isRead = std::from_chars(length.data(), length.data() + length.size(), size).ec == std::errc();
    return isRead && size <= end.size() + kLineEndSize ? end : std::string();
}

/// Uses the library for parsing and writing only. Its own accept loop has a backlog of five and needs seconds to stop.
class HttpConnection final : httplib::Server {
public:
    HttpConnection(int socket, const std::function<Reply(Request)>& answer) : stream(socket) {
        const Handler handler = [this, &answer](const httplib::Request& request, httplib::Response& response) {
            Answer(request, response, answer);
        };
        Get(".*", handler);
        Post(".*", handler);
        Put(".*", handler);
        set_payload_max_length(kMaxBodySize);
    }

    void Run() {
        bool closed = false;
        while (!closed &&
               process_request(stream, false, closed, [this](httplib::Request& request) { Prepare(request); })) {
            if (endless) {
                SendEndless();
                return;
            }
            stream.Flush(withheld);
            closed = closed || withheld > 0;
        }
    }

private:
    /// The library would take a posted text for form fields, and refuse it beyond 8 KiB. It also refuses a form
    /// without fields, which is valid, so that is read as text and checked here.
    void Prepare(httplib::Request& request) {
        emptyFormEnd = FindEmptyFormEnd(request);
        if (!request.is_multipart_form_data() || !emptyFormEnd.empty()) {
            request.headers.erase("Content-Type");
        }
    }

    void Answer(const httplib::Request& source, httplib::Response& target,
                const std::function<Reply(Request)>& answer) {
        Request request = ToRequest(source);
        if (!emptyFormEnd.empty()) {
            if (request.body != emptyFormEnd && request.body != emptyFormEnd + "\r\n") {
                target.status = kStatusBadRequest;
                return;
            }
            request.body.clear();
        }
        Fill(target, answer(std::move(request)));
    }

    /// In place of what the library wrote: a head without a length, so that the body has no end but the connection's.
    void SendEndless() {
        stream.Discard();
        const std::string head = fmt::format("HTTP/1.1 {} Endless\r\nContent-Type: {}\r\nConnection: close\r\n\r\n",
                                             endless->response.status, endless->response.contentType);
        EndlessTally& tally = *endless->tally;
        stream.SendForEver(head, endless->response.body, tally);
        --tally.underWay;
    }

    void Fill(httplib::Response& target, Reply reply) {
        Response& response = reply.response;
        if (reply.delivery == Delivery::Endless) {
            endless = std::move(reply);
            return;
        }
        if (reply.delivery == Delivery::Nothing) {
            withheld = std::numeric_limits<size_t>::max();
        } else if (reply.delivery == Delivery::HalfOfBody) {
            withheld = response.body.size() - response.body.size() / 2;
        }
        target.status = response.status;
        target.body = std::move(response.body);
        target.set_header("Content-Type", response.contentType);
        if (!response.location.empty()) {
            target.set_header("Location", response.location);
        }
    }

    BufferedSocket stream;
    size_t withheld = 0;
    std::optional<Reply> endless;
    /// Set for each request.
    std::string emptyFormEnd;
};

}  // namespace

void ServeHttpConnection(int socket, const std::function<Reply(Request)>& answer) {
    HttpConnection(socket, answer).Run();
}

}  // namespace Lightfoot::Serve
