#pragma once

#include <functional>
#include <memory>

#include "base/bytes.h"

namespace Lightfoot::Serve {

/// The game server's end of the wire, for development and tests. It listens on one loopback port and speaks the
/// client's framing over plain TCP or over WebSocket, as each connection's first bytes tell.
class GamePeer {
public:
    /// Names one connection; never used again.
    using ConnectionId = int;

    /// Called on the peer's own thread, one at a time.
    struct Handlers {
        std::function<void(GamePeer&, ConnectionId, ByteSpan payload)> onMessage;
        std::function<void(GamePeer&, ConnectionId)> onClose;
    };

    /// Port 0 picks a free one. Throws std::system_error when the port is taken.
    GamePeer(int port, Handlers handlers);
    ~GamePeer();

    int GetPort() const;

    /// From any thread. A connection that is gone is passed over.
    void Send(ConnectionId connection, ByteSpan payload);

private:
    class Server;

    std::unique_ptr<Server> server;
};

}  // namespace Lightfoot::Serve
