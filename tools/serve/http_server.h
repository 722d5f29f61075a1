#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "serve/http_connection.h"
#include "serve/http_message.h"

namespace Lightfoot::Serve {

class Listener;

enum class FaultKind {
    Delay,     ///< Answers after `delay`.
    Hold,      ///< Answers once it is released.
    Drop,      ///< Closes without a word. On a reused connection an HTTP client then asks once more by itself.
    Truncate,  ///< Promises the whole body, sends half of it and closes.
    Corrupt,   ///< Inverts the byte in the middle of the body.
    Refuse,    ///< Answers with `status` alone.
    Endless,   ///< Promises no length and sends the body over and over until the client goes, or 1 GiB has gone.
};

/// What goes wrong, and for which requests: `{.kind = FaultKind::Refuse, .path = "login", .nth = 2}`.
struct Fault {
    FaultKind kind = FaultKind::Refuse;
    std::string path;  ///< Matches every path that contains this.
    int nth = 0;       ///< Strikes from the Nth matching request from now, counted from 1; 0 strikes them all.
    int count = 1;     ///< How many in a row, when `nth` is set.
    std::chrono::milliseconds delay{0};
    int status = kStatusUnavailable;
};

/// A loopback HTTP server that can be told to misbehave and remembers what it was asked. It answers from files in
/// memory first, then from the route with the longest matching prefix. Every member may be called from any thread.
class HttpServer {
public:
    /// Runs on a connection's thread.
    using Handler = std::function<Response(const Request&)>;

    /// Listens at once; port 0 picks a free one. Throws std::system_error when the port cannot be had.
    explicit HttpServer(int port = 0);
    virtual ~HttpServer();

    /// Closes the port and every connection, which makes this a dead server.
    void Stop();

    int GetPort() const { return port; }

    /// "http://127.0.0.1:PORT" followed by the path.
    std::string GetUrl(std::string_view path = {}) const;

    void SetFile(const std::string& path, std::string_view content);
    void SetFile(const std::string& path, ByteSpan content);
    void ForgetFile(const std::string& path);

    /// Adds or replaces the handler, for any method, of the paths that start with the prefix.
    void Route(const std::string& prefix, Handler handler);

    /// The prefix ends with "/".
    void ServeFolder(const std::string& prefix, const Path& folder);

    /// What the server answers when nothing goes wrong.
    Response Answer(const Request& request) const;

    void AddFault(Fault fault);

    /// Also releases what is held.
    void ClearFaults();

    /// Both leave the fault in place for later requests.
    void ReleaseHeld();
    void ReleaseOldestHeld();
    int GetHeldCount() const;

    /// In order of arrival, those whose path contains the text. A request is listed before it is answered.
    std::vector<Request> GetRequests(std::string_view pathPart = {}) const;
    std::vector<std::string> GetPaths(std::string_view pathPart = {}) const;
    int CountRequests(std::string_view pathPart = {}) const;

    /// The most requests that were waiting for their answers at one time.
    int GetPeakConcurrency() const;

    /// What the endless answers have sent, and how many are still sending.
    int64_t GetEndlessBytesSent() const { return endlessTally.bytesSent; }
    int GetEndlessAnswersUnderWay() const { return endlessTally.underWay; }

    /// Forgets the requests and the peak.
    void ClearHistory();

    /// A server that runs for long should not keep its requests.
    void SetKeepsHistory(bool keeps);

private:
    struct ArmedFault {
        Fault fault;
        int matches = 0;
    };

    Reply Serve(const Request& request);
    std::vector<Fault> Admit(const Request& request);
    void Stall(const Fault& fault, std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::map<std::string, std::string> files;
    std::map<std::string, Handler, std::greater<>> routes;
    std::vector<ArmedFault> faults;
    std::set<int> heldTickets;
    int lastTicket = 0;
    std::vector<Request> history;
    bool keepsHistory = true;
    int concurrency = 0;
    int peakConcurrency = 0;
    bool stopped = false;
    EndlessTally endlessTally;
    std::unique_ptr<Listener> listener;
    int port = 0;
};

}  // namespace Lightfoot::Serve
