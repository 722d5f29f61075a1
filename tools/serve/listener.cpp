/*
 * Runs one accepting thread and one more thread per connection. The accepting thread adds
 * connections to the list and removes finished ones; the destructor joins it before clearing the
 * list, so the list needs no lock.
 */
#include "serve/listener.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace Lightfoot::Serve {
namespace {

void SwitchOn(int socket, int level, int option) {
    const int on = 1;
    setsockopt(socket, level, option, &on, sizeof on);
}

int ListenOnLoopback(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    SwitchOn(socket, SOL_SOCKET, SO_REUSEADDR);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(socket, SOMAXCONN) != 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        close(socket);
        throw std::system_error(error, std::generic_category(), "cannot listen on port " + std::to_string(port));
    }
    return socket;
}

int GetBoundPort(int socket) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

}  // namespace

Listener::Connection::~Connection() {
    // Wakes a thread that is blocked in a read, so that the join can end. Closing comes last, or
    // the descriptor's number could go to another socket while the thread still uses it.
    shutdown(socket, SHUT_RDWR);
    thread.join();
    close(socket);
}

Listener::Listener(int port, Handler handler)
    : socket(ListenOnLoopback(port)),
      port(GetBoundPort(socket)),
      handler(std::move(handler)),
      acceptor(&Listener::AcceptAll, this) {}

Listener::~Listener() {
    // Set before the shutdown that wakes accept4, so that the woken loop sees it.
    stopping = true;
    shutdown(socket, SHUT_RDWR);
    acceptor.join();
    close(socket);
    connections.clear();
}

void Listener::AcceptAll() {
    int count = 0;
    while (!stopping) {
        const int accepted = accept4(socket, nullptr, nullptr, SOCK_CLOEXEC);
        connections.remove_if([](const Connection& connection) { return connection.finished.load(); });
        if (accepted < 0) {
            continue;
        }
        SwitchOn(accepted, IPPROTO_TCP, TCP_NODELAY);
        // A list keeps its elements in place, so the thread's reference survives later additions
        // and removals.
        Connection& connection = connections.emplace_back(accepted);
        connection.thread = std::thread([this, &connection, number = ++count] {
            handler(connection.socket, number);
            // Tells the peer at once, as the descriptor stays open until the connection is removed
            // from the list.
            shutdown(connection.socket, SHUT_RDWR);
            connection.finished = true;
        });
    }
}

}  // namespace Lightfoot::Serve
