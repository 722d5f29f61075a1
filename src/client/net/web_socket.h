#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "client/net/net_buffers.h"
#include "client/net/socket_io.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// The main thread's side of one WebSocket connection. Each frame it dispatches what has happened on the I/O thread;
/// binary messages are appended to the receive buffer that it shares with its client. Always held by a shared_ptr.
class WebSocket : public std::enable_shared_from_this<WebSocket> {
public:
    /// Past `maxUnreadBytes` of messages in the receive buffer it takes no more events, so the stream stops reading;
    /// past `maxUnsentBytes` waiting to be written, the connection has failed.
    WebSocket(std::string address, std::weak_ptr<ReceiveBuffer> receiveBuffer, size_t maxUnreadBytes,
              size_t maxUnsentBytes);

    /// Closes the connection behind the messages that are queued.
    ~WebSocket();

    const std::string& GetAddress() const { return address; }
    bool IsOpening() const { return socket && socket->IsOpen(); }

    void ConnectAsync();

    /// Sends the payload as one frame in one binary message. Dropped unless the socket is open.
    void SendAsync(ByteSpan data);

    /// Closes behind everything that was sent before.
    void CloseAsync();

    /// Ends the dispatching, not the connection.
    void Dispose();

    Event<const OpenEventArgs&> OnOpen;
    Event<const CloseEventArgs&> OnClose;
    Event<const ErrorEventArgs&> OnError;
    std::function<void(const MessageEventArgs&)> OnMessage;

private:
    friend class WebSocketManager;

    bool HasRoomForMessages() const;
    void DispatchEvents();
    void Dispatch(const OpenEventArgs& event);
    void Dispatch(const MessageEventArgs& event);
    void Dispatch(const ErrorEventArgs& event);
    void Dispatch(const CloseEventArgs& event);

    std::string address;
    std::weak_ptr<ReceiveBuffer> receiveBuffer;
    size_t maxUnreadBytes;
    size_t maxUnsentBytes;
    bool hasFailedSending = false;
    std::shared_ptr<WebSocketStream> socket;
};

/// Has every live socket dispatch its events once a frame. Its object outlasts scene loads.
class WebSocketManager : public Behaviour {
    VELLUM_CLASS(WebSocketManager, Behaviour)
public:
    /// Made on first use.
    static WebSocketManager& Instance();

    /// Does not keep the socket alive.
    static void Add(WebSocket& socket);
    static void Remove(const WebSocket& socket);

private:
    void Awake() override;
    void Update() override;

    std::vector<std::weak_ptr<WebSocket>> sockets;
};

}  // namespace Lightfoot
