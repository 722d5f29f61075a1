#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "base/bytes.h"
#include "client/net/web_socket_events.h"

// The sockets of the network client. One I/O thread owns them all; the classes here are how the main thread gives it
// work, and none of their calls waits for the network unless it says so.

namespace Lightfoot {

/// One TCP connection. Completions are called on the I/O thread, and so should only post to the main thread.
/// An operation that Close cuts short never completes.
class TcpSocket {
public:
    /// Empty for success, else the system's message.
    using Error = std::optional<std::string>;

    enum class ConnectStep { Unresolved, CannotOpen, Connecting, Failed, Connected };

    static std::shared_ptr<TcpSocket> Create();
    virtual ~TcpSocket() = default;

    /// Resolves the host and connects to its first address. Reports Connecting on the way, then one of the others.
    virtual void Connect(std::string host, int port, int receiveBufferSize,
                         std::function<void(ConnectStep, std::string cause)> report) = 0;

    /// A size of 0 without an error means that the peer has closed. The completion must keep `room` alive.
    virtual void Receive(std::span<uint8_t> room, std::function<void(size_t, Error)> completion) = 0;

    /// One send at a time. The completion must keep the bytes alive.
    virtual void Send(ByteSpan bytes, std::function<void(Error)> completion) = 0;

    /// Lets the send in flight finish, sends `rest` behind it, and closes. Waits for that no longer than `patience`;
    /// a slower peer is served in the background, and counts as success.
    virtual Error SendRestAndClose(Bytes rest, std::chrono::milliseconds patience) = 0;

    virtual void Close() = 0;
};

/// One WebSocket connection, over TLS for a "wss://" address. What happens to it is queued for the main thread.
class WebSocketStream {
public:
    using SocketEvent = std::variant<OpenEventArgs, MessageEventArgs, ErrorEventArgs, CloseEventArgs>;

    /// Starts connecting. Every way in which the connection ends, a malformed address included, gives a close event.
    /// While the messages that the main thread has not taken pass `maxQueuedBytes`, the stream stops reading, so that
    /// the peer's own flow control holds it back, and it reads again once half of them are taken.
    static std::shared_ptr<WebSocketStream> Open(std::string address, size_t maxQueuedBytes);
    virtual ~WebSocketStream() = default;

    /// From the end of the opening handshake to the start of the closing one.
    virtual bool IsOpen() const = 0;

    /// Queues one binary message.
    virtual void Send(Bytes message) = 0;

    /// The bytes of the messages queued and not yet written to the connection. Any thread.
    virtual size_t GetUnsentBytes() const = 0;

    /// Queues the closing handshake behind the messages.
    virtual void Close() = 0;

    /// Drops the connection as a failed receive does: an error event, then a close event.
    virtual void Fail(std::string cause) = 0;

    virtual std::optional<SocketEvent> TakeEvent() = 0;
};

}  // namespace Lightfoot
