#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <thread>

#include "base/prelude.h"

namespace Lightfoot::Serve {

/// Accepts TCP connections on loopback and serves each on a thread of its own. Destroying it shuts every
/// connection down and waits for the threads, so it takes no longer than they need to notice.
class Listener {
public:
    /// Gets a connected socket, which it must not close, and the connection's number, counted from 1.
    using Handler = std::function<void(int socket, int number)>;

    /// Port 0 picks a free one. Throws std::system_error when the port cannot be had.
    Listener(int port, Handler handler);
    ~Listener();

    int GetPort() const { return port; }

private:
    struct Connection {
        explicit Connection(int socket) : socket(socket) {}
        ~Connection();

        int socket;
        std::atomic<bool> finished = false;
        std::thread thread;
    };

    void AcceptAll();

    int socket;
    int port;
    Handler handler;
    std::atomic<bool> stopping = false;
    std::list<Connection> connections;
    std::thread acceptor;
};

}  // namespace Lightfoot::Serve
