#pragma once

#include <atomic>
#include <deque>
#include <vector>

#include "client/net/base_net_client.h"
#include "client/net/net_buffers.h"
#include "client/net/socket_io.h"

namespace Lightfoot {

/// The TCP transport. It makes one connection in its life. Each tick it reads the socket at most once and sends at
/// most one group of messages, because every completion comes back to the main thread before the next operation starts.
class NetClient final : public BaseNetClient {
public:
    static std::shared_ptr<NetClient> Create();
    ~NetClient() override;

    /// Resuming delivers inside the call, unless a handler makes it.
    void SetStopProcess(bool isStop) override;
    void Connect(std::string_view host, int port, bool isWss, ConnectDelegate callback) override;
    void StartReceive() override;

    /// Without a connection the message is dropped and DisconnectEvent is raised, behind the messages that are still
    /// to be delivered, as for every lost connection.
    void SendMsg(ByteSpan data) override;

    /// Sends what is queued, closes, and raises DisconnectEvent inside the call.
    void Disconnect() override;
    void Clear() override;

    /// Queued behind the group in flight.
    int GetWriteMessageCount() const;

    int GetReadMessageCount() const override { return readBuffer->messages.GetMessageCount(); }

    /// Told the two counts when a backlog builds up.
    std::function<void(int)> OnWriteCountWarningEvent;
    std::function<void(int)> OnReadCountWarningEvent;

private:
    enum class State { Created, Resolving, Connecting, Open, Closed };
    using Group = std::shared_ptr<WriteMessageGroup>;

    NetClient() = default;

    /// A completion for the I/O thread, which has `method` called on the main thread if the client is still there and
    /// its connection has not ended.
    template <class... Results>
    std::function<void(Results...)> OnMainThread(void (NetClient::*method)(Results...),
                                                 std::shared_ptr<void> bytesInUse = {});
    /// The receive's completion, which also comes after a loss that was found while it was on its way.
    std::function<void(size_t, TcpSocket::Error)> OnReceivedOnMainThread();

    void OnConnectStep(TcpSocket::ConnectStep step, std::string cause);
    void OnReceived(size_t length, TcpSocket::Error error);
    void OnReadAfterLoss(size_t length);
    void OnSent(TcpSocket::Error error);
    void OnConnectionLost(std::string_view error);
    void CloseAndReport(std::string_view reason);

    Group TakeGroup();
    void Flush();

    /// Reads again once delivery has taken the queue below half of its bound.
    void TryResumeReading();
    /// Gives the storage of the queues back, once nothing more can be sent.
    void ReleaseWriteQueue();

    void Deliver() override;
    bool TryCompleteReadMsg(int msgId);

    std::shared_ptr<TcpSocket> socket = TcpSocket::Create();
    State state = State::Created;

    std::shared_ptr<ReceiveBuffer> readBuffer = std::make_shared<ReceiveBuffer>();
    std::unordered_map<int, int> msgCountDic;
    bool isReceiving = false;
    /// Set on the I/O thread as a receive posts what it read, cleared when the main thread takes it. A loss found
    /// meanwhile is reported once those messages are cut, behind them, as when the peer closes.
    std::shared_ptr<std::atomic<bool>> isReadPosted = std::make_shared<std::atomic<bool>>(false);
    /// Losses whose disconnect waits for that read.
    int lossesAwaitingRead = 0;
    bool isReadingHeld = false;
    bool isInDeliveryPass = false;
    NetQueueBounds bounds = queueBounds;
    size_t unsentBytes = 0;

    std::deque<Group> writeQueue;
    Group groupInFlight;
    std::vector<Group> groupPool;
};

}  // namespace Lightfoot
