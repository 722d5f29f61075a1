#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/bytes.h"
#include "base/event.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_scheduler.h"

namespace Lightfoot {

/// How much a connection holds for its peer and for the scripts. Past the unread bound a client stops reading, so that
/// the peer's own flow control holds it back, and reads again once delivery has drained half of it; past the unsent
/// bound the connection has failed, as a send that cannot start has. That one takes a frame of the largest size.
struct NetQueueBounds {
    size_t maxUnreadBytes = size_t{8} << 20;
    size_t maxUnsentBytes = size_t{64} << 20;
};

/// A connection that carries the game server's byte messages, and hands them to the scripts under a per-frame budget.
/// Message ids, heartbeats and reconnecting are the scripts' business. Every call and callback is on the main thread.
///
/// A client is always held by a shared_ptr. While it delivers, the scheduler keeps it alive, until Clear or a restart;
/// its connection ends with it.
class BaseNetClient : public std::enable_shared_from_this<BaseNetClient> {
public:
    using ConnectDelegate = std::function<void(bool isCompleted)>;

    /// The payload, id first. Its bytes are good only during the call.
    using ReceiveDelegate = Delegate<void(ByteSpan message)>;
    using DisconnectDelegate = Delegate<void()>;

    virtual ~BaseNetClient() = default;

    /// For all clients. Off while a loading view covers the screen.
    static void SetUseProcessBudgetLimit(bool value) { isUseProcessBudgetLimit = value; }

    /// For the clients made afterwards.
    static void SetQueueBounds(NetQueueBounds bounds) { queueBounds = bounds; }

    /// Pauses or resumes delivery. Messages keep queuing meanwhile.
    virtual void SetStopProcess(bool isStop) { stopProcess = isStop; }

    virtual void Connect(std::string_view host, int port, bool isWss, ConnectDelegate callback) = 0;
    virtual void StartReceive() = 0;
    virtual void SendMsg(ByteSpan data) = 0;
    virtual void Disconnect() = 0;

    /// Drops every subscription and the per-frame work. It does not close the connection.
    virtual void Clear();

    /// The first cap given for an id stays until Clear.
    void SetReadMsgMaxCount(int msgId, int maxCount) { msgMaxCountDic.try_emplace(msgId, maxCount); }

    /// Received and not yet delivered.
    virtual int GetReadMessageCount() const = 0;

    Event<ByteSpan> ReceiveEvent;
    Event<> DisconnectEvent;

    /// Payload bytes sent and delivered over WebSocket.
    static inline int totalTransportSize = 0;
    static inline bool isUseProcessBudgetLimit = true;

protected:
    static inline NetQueueBounds queueBounds;

protected:
    static constexpr int kMinReadMsgCountPerFrame = 10;
    static constexpr int kMaxReadMsgCountPerFrame = 200;

    static std::string MakeAddress(std::string_view host, int port, bool isWss);

    /// How many of the queued messages one pass may deliver.
    static int GetBudget(int queuedCount);

    /// One delivery pass.
    virtual void Deliver() = 0;

    /// Has the scheduler run Deliver at every tick, until Clear.
    void StartDelivering();
    bool IsDelivering() const { return handle.has_value(); }

    /// True for a scene change whose scene is still to be downloaded. Delivery is then paused until that has ended.
    bool TryHoldForScene(ByteSpan message);

    /// Calls the callback of the attempt, once.
    void ExecuteConnectEvent(bool isCompleted);

    /// Raises DisconnectEvent for a lost connection. While messages that came before the loss wait, it waits for them:
    /// a server's last words before it closes (a kick and its reason) reach the scripts first.
    void ExecuteDisconnectEvent();
    /// Ends a delivery pass: raises the disconnects that waited, once nothing is left to deliver.
    void RaiseWaitingDisconnects();
    /// For a new connection, whose scripts have not heard of the old one's end.
    void ForgetWaitingDisconnects() { waitingDisconnects = 0; }

    /// A delivery pass makes one caller of ReceiveEvent for all of its messages. Defined here, because the pass calls
    /// it for every message.
    using ReceiveCaller = Event<ByteSpan>::Caller;
    static void ExecuteReceiveEvent(ReceiveCaller& receive, ByteSpan message) {
        if (WebGLProfiles::IsOpenProfile()) [[unlikely]] {
            ProfileReceived(message);
        }
        receive.Invoke(message);
    }

    ConnectDelegate connectDelegate;
    std::string address;
    std::unordered_map<int, int> msgMaxCountDic;
    bool stopProcess = false;

private:
    static void ProfileReceived(ByteSpan message);

    std::optional<ListenerId> handle;
    int waitingDisconnects = 0;
};

}  // namespace Lightfoot
