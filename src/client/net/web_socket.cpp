/*
 * Runs WebSocket connections whose events are handled on the engine's update. ConnectAsync opens a
 * stream and lists the socket with WebSocketManager, whose Update has each listed socket take its
 * waiting events. Message bytes go to the shared receive buffer and then to OnMessage. The manager
 * holds weak pointers, so being listed does not keep a socket alive.
 */
#include "client/net/web_socket.h"

#include "base/log.h"
#include "client/net/net_frame.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kRootName = "[VellumWebSocket]";

Handle<WebSocketManager> instance;

}  // namespace

WebSocket::WebSocket(std::string address, std::weak_ptr<ReceiveBuffer> receiveBuffer, size_t maxUnreadBytes,
                     size_t maxUnsentBytes)
    : address(std::move(address)),
      receiveBuffer(std::move(receiveBuffer)),
      maxUnreadBytes(maxUnreadBytes),
      maxUnsentBytes(maxUnsentBytes) {}

WebSocket::~WebSocket() {
    CloseAsync();
}

void WebSocket::ConnectAsync() {
    CloseAsync();
    hasFailedSending = false;
    WebSocketManager::Add(*this);
    socket = WebSocketStream::Open(address, maxUnreadBytes);
}

void WebSocket::SendAsync(ByteSpan data) {
    if (hasFailedSending) {
        return;
    }
    // With 900 bytes unsent and a limit of 1000, a message of 100 still goes out and one of 101
    // fails the connection.
    if (IsOpening() && socket->GetUnsentBytes() + data.size() > maxUnsentBytes) {
        // The failure reaches the client as the stream's error and close events; what is sent meanwhile is dropped.
        hasFailedSending = true;
        const std::string reason = Format("{0} bytes wait for a peer that does not read", socket->GetUnsentBytes());
        Log::Error("[WebSocketNetClient] Socket send error: {0}", reason);
        socket->Fail(reason);
    } else if (IsOpening()) {
        Bytes frame;
        frame.reserve(kFramePrefixSize + data.size());
        AppendFrame(frame, data);
        socket->Send(std::move(frame));
    }
}

void WebSocket::CloseAsync() {
    if (socket) {
        socket->Close();
    }
}

void WebSocket::Dispose() {
    WebSocketManager::Remove(*this);
}

bool WebSocket::HasRoomForMessages() const {
    const std::shared_ptr<ReceiveBuffer> buffer = receiveBuffer.lock();
    // Without a buffer nothing can fill up, so the events, the closing ones included, keep
    // flowing.
    return !buffer || buffer->messages.GetQueuedBytes() < maxUnreadBytes;
}

void WebSocket::DispatchEvents() {
    // The events wait in the stream meanwhile, which then stops reading: nothing is lost, and the order holds.
    while (HasRoomForMessages()) {
        const std::optional<WebSocketStream::SocketEvent> event = socket->TakeEvent();
        if (!event) {
            return;
        }
        std::visit([this](const auto& happened) { Dispatch(happened); }, *event);
    }
}

void WebSocket::Dispatch(const OpenEventArgs& event) {
    OnOpen.Invoke(event);
}

void WebSocket::Dispatch(const MessageEventArgs& event) {
    if (const std::shared_ptr<ReceiveBuffer> buffer = receiveBuffer.lock();
        buffer && !buffer->WriteBuffer(event.rawData)) {
        // Letting go of the buffer keeps later messages from being written behind the broken
        // frame, and lifts the limit in HasRoomForMessages so that the error and close events get
        // through.
        receiveBuffer.reset();
        socket->Fail(kOversizedFrameText);
    }
    // Calls a copy, since the callback may replace OnMessage while it runs.
    if (const auto callback = OnMessage) {
        callback(event);
    }
}

void WebSocket::Dispatch(const ErrorEventArgs& event) {
    OnError.Invoke(event);
}

void WebSocket::Dispatch(const CloseEventArgs& event) {
    // Taken off the list before the handlers run: one that calls ConnectAsync lists the socket
    // again, and a removal afterwards would undo that.
    WebSocketManager::Remove(*this);
    OnClose.Invoke(event);
}

WebSocketManager& WebSocketManager::Instance() {
    if (!instance) {
        Handle<GameObject> root = GameObject::Find("/" + std::string(kRootName));
        if (!root) {
            root = GameObject::Create(kRootName);
        }
        instance = root->GetOrAddComponent<WebSocketManager>();
    }
    return *instance;
}

void WebSocketManager::Add(WebSocket& socket) {
    Remove(socket);
    Instance().sockets.push_back(socket.weak_from_this());
}

void WebSocketManager::Remove(const WebSocket& socket) {
    if (instance) {
        std::erase_if(instance->sockets, [&socket](const std::weak_ptr<WebSocket>& listed) {
            return listed.expired() || listed.lock().get() == &socket;
        });
    }
}

void WebSocketManager::Awake() {
    SceneManager::DontDestroyOnLoad(*GetGameObject());
}

void WebSocketManager::Update() {
    // Runs backwards, so a socket that removes itself shifts only entries already visited, and one
    // added meanwhile waits for the next update. The local shared_ptr keeps the socket alive
    // through its own callbacks.
    for (size_t index = sockets.size(); index-- > 0;) {
        // A callback may have taken other sockets off the list.
        if (const std::shared_ptr<WebSocket> socket = index < sockets.size() ? sockets[index].lock() : nullptr) {
            socket->DispatchEvents();
        }
    }
}

}  // namespace Lightfoot
