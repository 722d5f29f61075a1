#pragma once

#include "client/net/base_net_client.h"
#include "client/net/web_socket.h"

namespace Lightfoot {

/// The WebSocket transport. It can connect again, and reports a failed connect as two disconnects, never through the
/// connect callback. What arrived before a close is still delivered, and then the disconnect is raised. Caps by message
/// id are not applied.
class WebSocketNetClient final : public BaseNetClient {
public:
    ~WebSocketNetClient() override;

    /// Resuming takes effect at the next tick.
    void SetStopProcess(bool isStop) override;
    void Connect(std::string_view host, int port, bool isWss, ConnectDelegate callback) override;
    void ConnectByAddress(std::string_view fullAddress, ConnectDelegate callback);

    /// Receiving starts with the connection.
    void StartReceive() override {}
    void SendMsg(ByteSpan data) override;

    /// DisconnectEvent follows when the server has answered.
    void Disconnect() override;
    void Clear() override;

    int GetReadMessageCount() const override { return receiveBuffer ? receiveBuffer->messages.GetMessageCount() : 0; }

    /// Null before a connect and after Clear. Scripts may replace it.
    std::shared_ptr<WebSocket> socket;

private:
    void Open(ConnectDelegate callback);

    /// Stops listening to the socket that this client opened last.
    void Detach();

    void OnSocketOpen(const OpenEventArgs& event);
    void OnSocketError(const ErrorEventArgs& event);
    void OnSocketClose(const CloseEventArgs& event);

    void Deliver() override;
    void ReportIfLong(ByteSpan message);
    /// Once the socket has closed and its last messages are delivered.
    void DropBufferIfDone();

    std::weak_ptr<WebSocket> attached;
    std::shared_ptr<ReceiveBuffer> receiveBuffer;
    bool hasSocketClosed = false;
    size_t longestMessage = 0;
    NetQueueBounds bounds = queueBounds;
};

}  // namespace Lightfoot
