/*
 * Answers HTTP requests from memory and from routes, and spoils the answers that armed faults
 * select. The listener gives each connection a thread, which calls Serve for its requests. Serve
 * admits a request, waits out its delays and holds, makes the answer, damages it and hands it back
 * for the connection to send. One mutex guards the shared state, and one condition variable wakes
 * stalled requests when they are released or the server stops. No route's handler runs under that
 * mutex.
 */
#include "serve/http_server.h"

#include <algorithm>

#include <fmt/format.h>

#include "serve/http_connection.h"
#include "serve/listener.h"

namespace Lightfoot::Serve {
namespace {

bool PathContains(const Request& request, std::string_view part) {
    return request.path.find(part) != std::string::npos;
}

// Matches are counted from 1. With nth 2 and count 3, matches 2, 3 and 4 strike, since 4 - 2 < 3,
// and match 5 does not.
bool Strikes(const Fault& fault, int match) {
    return fault.nth == 0 || (match >= fault.nth && match - fault.nth < fault.count);
}

void Damage(Reply& reply, FaultKind kind) {
    std::string& body = reply.response.body;
    if (kind == FaultKind::Drop) {
        reply.delivery = Delivery::Nothing;
    } else if (kind == FaultKind::Truncate) {
        reply.delivery = Delivery::HalfOfBody;
    } else if (kind == FaultKind::Endless && reply.delivery == Delivery::Whole) {
        // Only a whole answer becomes endless, so one that an earlier fault or a stop has cut off
        // stays cut off.
        reply.delivery = Delivery::Endless;
    } else if (kind == FaultKind::Corrupt && !body.empty()) {
        char& middle = body[body.size() / 2];
        middle = static_cast<char>(~middle);
    }
}

}  // namespace

HttpServer::HttpServer(int wantedPort) {
    listener = std::make_unique<Listener>(wantedPort, [this](int socket, int number) {
        ServeHttpConnection(socket, [this, number](Request request) {
            request.connection = number;
            return Serve(request);
        });
    });
    // With a wanted port of 0 only the listener knows the real one. The copy keeps GetUrl working
    // after Stop.
    port = listener->GetPort();
}

HttpServer::~HttpServer() {
    Stop();
}

void HttpServer::Stop() {
    std::unique_lock lock(mutex);
    stopped = true;
    wake.notify_all();
    // Moved out under the lock, so a second Stop, such as the destructor's, finds null and has
    // nothing to close.
    const std::unique_ptr<Listener> ending = std::move(listener);
    // The listener waits for its connections, which need the lock to finish.
    lock.unlock();
}

std::string HttpServer::GetUrl(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", port, path);
}

void HttpServer::SetFile(const std::string& path, std::string_view content) {
    const std::lock_guard lock(mutex);
    files[path] = content;
}

void HttpServer::SetFile(const std::string& path, ByteSpan content) {
    SetFile(path, AsText(content));
}

void HttpServer::ForgetFile(const std::string& path) {
    const std::lock_guard lock(mutex);
    files.erase(path);
}

void HttpServer::Route(const std::string& prefix, Handler handler) {
    const std::lock_guard lock(mutex);
    routes[prefix] = std::move(handler);
}

void HttpServer::ServeFolder(const std::string& prefix, const Path& folder) {
    Route(prefix, [prefix, folder](const Request& request) {
        const std::optional<Path> file = JoinInside(folder, request.path.substr(prefix.size()));
        std::optional<std::string> content = file ? ReadTextFile(*file) : std::nullopt;
        return content ? Response{.body = std::move(*content)} : Response::NotFound();
    });
}

Response HttpServer::Answer(const Request& request) const {
    std::unique_lock lock(mutex);
    if (const auto file = files.find(request.path); file != files.end()) {
        return {.body = file->second};
    }
    // In descending order a prefix comes before its own prefixes.
    for (const auto& [prefix, routed] : routes) {
        if (request.path.starts_with(prefix)) {
            // A copy, because another thread may replace the route once the lock is gone. Without
            // the lock the handler may call this server's members, and a slow one holds up no
            // other request.
            const Handler handler = routed;
            lock.unlock();
            return handler(request);
        }
    }
    return Response::NotFound();
}

void HttpServer::AddFault(Fault fault) {
    const std::lock_guard lock(mutex);
    faults.push_back({std::move(fault)});
}

void HttpServer::ClearFaults() {
    const std::lock_guard lock(mutex);
    faults.clear();
    heldTickets.clear();
    wake.notify_all();
}

void HttpServer::ReleaseHeld() {
    const std::lock_guard lock(mutex);
    heldTickets.clear();
    wake.notify_all();
}

void HttpServer::ReleaseOldestHeld() {
    const std::lock_guard lock(mutex);
    if (!heldTickets.empty()) {
        // Tickets are handed out in rising order, so the first in the set is the oldest.
        heldTickets.erase(heldTickets.begin());
        wake.notify_all();
    }
}

int HttpServer::GetHeldCount() const {
    const std::lock_guard lock(mutex);
    return static_cast<int>(heldTickets.size());
}

std::vector<Request> HttpServer::GetRequests(std::string_view pathPart) const {
    const std::lock_guard lock(mutex);
    std::vector<Request> requests;
    std::ranges::copy_if(history, std::back_inserter(requests),
                         [pathPart](const Request& request) { return PathContains(request, pathPart); });
    return requests;
}

std::vector<std::string> HttpServer::GetPaths(std::string_view pathPart) const {
    std::vector<std::string> paths;
    // Takes no lock of its own, since GetRequests locks the mutex and one thread cannot lock it
    // twice.
    std::ranges::transform(GetRequests(pathPart), std::back_inserter(paths), &Request::path);
    return paths;
}

int HttpServer::CountRequests(std::string_view pathPart) const {
    return static_cast<int>(GetRequests(pathPart).size());
}

int HttpServer::GetPeakConcurrency() const {
    const std::lock_guard lock(mutex);
    return peakConcurrency;
}

void HttpServer::ClearHistory() {
    const std::lock_guard lock(mutex);
    history.clear();
    peakConcurrency = concurrency;
}

void HttpServer::SetKeepsHistory(bool keeps) {
    const std::lock_guard lock(mutex);
    keepsHistory = keeps;
}

Reply HttpServer::Serve(const Request& request) {
    std::unique_lock lock(mutex);
    const std::vector<Fault> striking = Admit(request);
    for (const Fault& fault : striking) {
        Stall(fault, lock);
    }
    // Read after the stalls, because a stop may be what ended them.
    Reply reply{.delivery = stopped ? Delivery::Nothing : Delivery::Whole};
    lock.unlock();

    const auto refusal = std::ranges::find(striking, FaultKind::Refuse, &Fault::kind);
    // The first refusal wins, and its request reaches no file or handler. Answer locks the mutex
    // itself, hence the unlock above.
    reply.response = refusal == striking.end() ? Answer(request) : Response{.status = refusal->status};
    for (const Fault& fault : striking) {
        Damage(reply, fault.kind);
    }
    if (reply.delivery == Delivery::Endless) {
        reply.tally = &endlessTally;
        // The connection counts this down again when it has finished sending.
        ++endlessTally.underWay;
    }

    // Counted out before the answer leaves, or the client's next request could seem to overlap this one.
    lock.lock();
    --concurrency;
    return reply;
}

// Needs the mutex held. Returns copies, since the faults may be cleared while the request stalls.
std::vector<Fault> HttpServer::Admit(const Request& request) {
    peakConcurrency = std::max(peakConcurrency, ++concurrency);
    if (keepsHistory) {
        history.push_back(request);
    }
    std::vector<Fault> striking;
    for (ArmedFault& armed : faults) {
        // The count rises only when the path fits, so each fault numbers its own matches.
        if (PathContains(request, armed.fault.path) && Strikes(armed.fault, ++armed.matches)) {
            striking.push_back(armed.fault);
        }
    }
    return striking;
}

void HttpServer::Stall(const Fault& fault, std::unique_lock<std::mutex>& lock) {
    if (fault.kind == FaultKind::Delay) {
        // Waiting gives up the mutex, so other requests go on meanwhile. Only a stop cuts a delay
        // short; clearing the faults does not.
        wake.wait_for(lock, fault.delay, [this] { return stopped; });
    } else if (fault.kind == FaultKind::Hold) {
        const int ticket = ++lastTicket;
        heldTickets.insert(ticket);
        wake.wait(lock, [this, ticket] { return stopped || !heldTickets.contains(ticket); });
    }
}

}  // namespace Lightfoot::Serve
