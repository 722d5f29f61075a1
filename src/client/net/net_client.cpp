/*
 * Carries framed messages over one TCP connection and keeps the client's state on the main thread.
 * Socket completions run on the I/O thread and post a task back; the atomic isReadPosted is the
 * flag that both threads touch. Incoming bytes go from StartReceive through OnReceived into the
 * message queue of readBuffer, and Deliver hands them to the handlers within a budget. Outgoing
 * messages gather in groups in writeQueue, and Flush sends one group at a time. Losses run through
 * CloseAndReport, which holds the disconnect back while a posted read is still to be processed.
 */
#include "client/net/net_client.h"

#include <exception>

#include "base/log.h"
#include "base/scope_exit.h"
#include "client/net/net_frame.h"
#include "client/shell/profiling/webgl_profiles.h"

namespace Lightfoot {
namespace {

constexpr int kReadLength = 1 << 20;
constexpr int kSendMsgCountPerFrame = 10;
constexpr size_t kMaxPooledGroups = 2;
constexpr size_t kWriteWarningGroups = 10;
constexpr int kReadWarningFrames = 10;
// The longest that Disconnect blocks the main thread while the remaining messages go out.
constexpr std::chrono::milliseconds kDisconnectPatience{500};

/// Takes a copy, since the callback may unset itself.
void Warn(std::function<void(int)> callback, int count) {
    try {
        if (callback) {
            callback(count);
        }
    } catch (const std::exception& exception) {
        Log::Error(exception.what());
    }
}

}  // namespace

std::shared_ptr<NetClient> NetClient::Create() {
    const std::shared_ptr<NetClient> client(new NetClient);
    client->StartDelivering();
    return client;
}

NetClient::~NetClient() {
    // After Disconnect the socket closes itself, once the peer has taken the last messages.
    if (state != State::Closed) {
        socket->Close();
    }
}

// The outer callable captures `bytesInUse` without reading it: that keeps the buffer the socket
// works on alive until the completion is destroyed. The state is checked in the posted task, so a
// step queued before the connection closed is dropped rather than applied late.
template <class... Results>
std::function<void(Results...)> NetClient::OnMainThread(void (NetClient::*method)(Results...),
                                                        std::shared_ptr<void> bytesInUse) {
    return [weakClient = weak_from_this(), method, bytesInUse](Results... results) {
        SRPScheduler::PostTask([weakClient, method, results...] {
            const auto client = std::static_pointer_cast<NetClient>(weakClient.lock());
            if (client && client->state != State::Closed) {
                (*client.*method)(results...);
            }
        });
    };
}

std::function<void(size_t, TcpSocket::Error)> NetClient::OnReceivedOnMainThread() {
    return [weakClient = weak_from_this(), isPosted = isReadPosted, bytesInUse = readBuffer](size_t length,
                                                                                             TcpSocket::Error error) {
        // Raised before the post. In the other order the main thread could take the read and clear
        // the flag first; the late store would then leave it set for a finished read, and a later
        // loss would wait for nothing.
        isPosted->store(true);
        SRPScheduler::PostTask([weakClient, length, error = std::move(error)] {
            // Unlike in OnMainThread, a closed state does not stop the call, since OnReceived must
            // still release the losses that wait for this read.
            if (const auto client = std::static_pointer_cast<NetClient>(weakClient.lock())) {
                client->OnReceived(length, error);
            }
        });
    };
}

void NetClient::Connect(std::string_view host, int port, bool isWss, ConnectDelegate callback) {
    address = MakeAddress(host, port, isWss);
    Log::Error("[Socket] Connect: {0} {1}, {2}", host, port, isWss);
    if (state != State::Created) {
        if (callback) {
            callback(false);
        }
        return;
    }
    connectDelegate = std::move(callback);
    state = State::Resolving;
    socket->Connect(std::string(host), port, kReadLength, OnMainThread(&NetClient::OnConnectStep));
}

void NetClient::OnConnectStep(TcpSocket::ConnectStep step, std::string cause) {
    switch (step) {
        case TcpSocket::ConnectStep::Connecting:
            state = State::Connecting;
            WebGLProfiles::Notify(&WebGLBaseProfile::OnReqConnect, address);
            return;
        case TcpSocket::ConnectStep::Connected:
            state = State::Open;
            WebGLProfiles::Notify(&WebGLBaseProfile::OnSocketConnect, address);
            break;
        case TcpSocket::ConnectStep::Unresolved:
            Log::Error("[NetClient]Connect failed: can not resolve DNS.");
            // Back to Created, so Connect may be called again. The two failures below end in
            // Closed, which Connect refuses.
            state = State::Created;
            break;
        case TcpSocket::ConnectStep::CannotOpen:
            Log::Error("[NetClient]Connect failed: {0}", cause);
            state = State::Closed;
            break;
        case TcpSocket::ConnectStep::Failed:
            Log::Error("[NetClient]Socket receive: {0}", cause);
            state = State::Closed;
            break;
    }
    ExecuteConnectEvent(state == State::Open);
}

void NetClient::StartReceive() {
    if (state != State::Open) {
        const std::string error = Format("[NetClient]Socket receive: {0}", "The socket is not connected.");
        Log::Error(error);
        WebGLProfiles::Notify(&WebGLBaseProfile::OnSocketError, address, error);
        CloseAndReport(error);
    } else if (!isReceiving && !isReadingHeld) {
        // Only delivery lifts a hold: a script that asked again would have the client read past its bound.
        isReceiving = true;
        // isReceiving admits one read at a time: a second Prepare would work on the stream while
        // the socket may still be writing into the room handed out here.
        socket->Receive(readBuffer->stream.Prepare(kReadLength), OnReceivedOnMainThread());
    }
}

void NetClient::OnReceived(size_t length, TcpSocket::Error error) {
    // Cleared before the checks below: a loss found in this very read must be reported at once,
    // not wait for a read that has already arrived.
    isReadPosted->store(false);
    isReceiving = false;
    if (state == State::Closed) {
        OnReadAfterLoss(length);
        return;
    }
    readBuffer->stream.Submit(length);
    if (!error && !readBuffer->ProcessReadBuffer()) {
        error = kOversizedFrameText;
    }
    if (error) {
        const std::string text = Format("Socket receive: {0}", *error);
        Log::Error(text);
        OnConnectionLost(text);
    } else if (length == 0) {
        OnConnectionLost("Socket receive: length小于0");
    } else if (readBuffer->messages.GetQueuedBytes() >= bounds.maxUnreadBytes) {
        // Nothing is lost: the peer's bytes wait in its own buffers until delivery has caught up.
        isReadingHeld = true;
    } else {
        StartReceive();
    }
}

void NetClient::OnReadAfterLoss(size_t length) {
    // A read that no loss waits for ended after the loss was found, and goes with the connection.
    if (lossesAwaitingRead == 0) {
        return;
    }
    readBuffer->stream.Submit(length);
    // A broken frame behind the whole ones goes with the connection too.
    static_cast<void>(readBuffer->ProcessReadBuffer());
    // The counter is emptied before the first event, so a loss reported during the loop goes out
    // directly instead of waiting for a read that has already come.
    for (int losses = std::exchange(lossesAwaitingRead, 0); losses > 0; --losses) {
        ExecuteDisconnectEvent();
    }
}

void NetClient::TryResumeReading() {
    // The gap between the two limits keeps reading from flipping on and off around one value: with
    // a bound of 1000 bytes it pauses at 1000 and resumes at 499 or fewer.
    if (isReadingHeld && state == State::Open && readBuffer->messages.GetQueuedBytes() < bounds.maxUnreadBytes / 2) {
        isReadingHeld = false;
        StartReceive();
    }
}

void NetClient::SendMsg(ByteSpan data) {
    if (state != State::Open) {
        CloseAndReport("Socket Is Not Connect");
        return;
    }
    const bool isLastGroupFull = !writeQueue.empty() && writeQueue.back()->totalMessageCount >= kSendMsgCountPerFrame;
    // A group is added only behind a full one, so this fires with at least 10 * 10 = 100 messages
    // queued, and again whenever a further group has filled up.
    if (isLastGroupFull && writeQueue.size() >= kWriteWarningGroups) {
        Warn(OnWriteCountWarningEvent, GetWriteMessageCount());
    }
    // Covers the group in flight as well as the queue, prefixes included: a payload of 100 bytes
    // adds 104. OnSent takes the same total off again.
    unsentBytes += kFramePrefixSize + data.size();
    if (unsentBytes > bounds.maxUnsentBytes) {
        const std::string reason = Format("{0} bytes wait for a peer that does not read", unsentBytes);
        Log::Error("[NetClient]Socket send error: {0}", reason);
        WebGLProfiles::Notify(&WebGLBaseProfile::OnSocketError, address, Format("[NetClient]send error: {0}", reason));
        CloseAndReport(Format("[NetClient]send error: {0}", reason));
        return;
    }
    if (writeQueue.empty() || isLastGroupFull) {
        writeQueue.push_back(TakeGroup());
    }
    writeQueue.back()->SetData(data);
    if (!groupInFlight) {
        Flush();
    }
}

NetClient::Group NetClient::TakeGroup() {
    if (groupPool.empty()) {
        return std::make_shared<WriteMessageGroup>();
    }
    Group group = std::move(groupPool.back());
    groupPool.pop_back();
    return group;
}

// Must not run while a group is in flight: SendMsg tests for that, and OnSent has moved the
// finished group out. Once a group leaves the queue no message can be appended to it, which could
// reallocate the bytes being sent.
void NetClient::Flush() {
    if (writeQueue.empty()) {
        return;
    }
    groupInFlight = std::move(writeQueue.front());
    writeQueue.pop_front();
    const ByteSpan first = groupInFlight->GetFirstPayload();
    WebGLProfiles::Notify(&WebGLBaseProfile::OnSendMsg, ReadMessageId(first).value_or(0),
                          static_cast<int>(kFramePrefixSize + first.size()));
    socket->Send(groupInFlight->frames, OnMainThread(&NetClient::OnSent, groupInFlight));
}

void NetClient::OnSent(TcpSocket::Error error) {
    if (error) {
        Log::Error("[NetClient]SendCallback, Socket send: {0}", *error);
        OnConnectionLost(Format("[NetClient]send error: {0}", *error));
        return;
    }
    Group group = std::move(groupInFlight);
    unsentBytes -= std::min(unsentBytes, group->frames.size());
    if (groupPool.size() < kMaxPooledGroups) {
        group->Clear();
        groupPool.push_back(std::move(group));
    }
    Flush();
}

int NetClient::GetWriteMessageCount() const {
    int count = 0;
    for (const Group& group : writeQueue) {
        count += group->totalMessageCount;
    }
    return count;
}

void NetClient::Disconnect() {
    if (state != State::Open) {
        return;
    }
    // The group in flight is left out: the socket finishes it first and writes `rest` behind it,
    // so the order holds and nothing goes out twice.
    Bytes rest;
    for (const Group& group : std::exchange(writeQueue, {})) {
        rest.insert(rest.end(), group->frames.begin(), group->frames.end());
    }
    ReleaseWriteQueue();
    // Set before the socket is asked to close, so that OnMainThread drops the completion of a send
    // in flight and OnSent cannot start another.
    state = State::Closed;
    WebGLProfiles::Notify(&WebGLBaseProfile::OnReqCloseSocket, address, "DisConnect");
    if (const TcpSocket::Error error = socket->SendRestAndClose(std::move(rest), kDisconnectPatience)) {
        Log::Error("[NetClient]Socket disconnect: {0}", *error);
        // The connection was lost rather than closed, and a loss is reported at the next tick.
        SRPScheduler::PostTask([self = shared_from_this()] { self->DisconnectEvent.Invoke(); });
        return;
    }
    DisconnectEvent.Invoke();
}

void NetClient::OnConnectionLost(std::string_view error) {
    WebGLProfiles::Notify(&WebGLBaseProfile::OnSocketError, address, error);
    CloseAndReport("");
}

void NetClient::CloseAndReport(std::string_view reason) {
    WebGLProfiles::Notify(&WebGLBaseProfile::OnReqCloseSocket, address, reason);
    // Before the name is resolved there is nothing to close, and the attempt goes on.
    const bool isClosing = state == State::Connecting || state == State::Open;
    if (isClosing) {
        state = State::Closed;
        connectDelegate = nullptr;
        socket->Close();
        ReleaseWriteQueue();
    }
    // What the socket read before the loss is still on its way to this thread, and reaches the scripts first.
    if (lossesAwaitingRead > 0 || (isClosing && isReadPosted->load())) {
        ++lossesAwaitingRead;
        return;
    }
    ExecuteDisconnectEvent();
}

void NetClient::ReleaseWriteQueue() {
    // The socket keeps its own holder of the group in flight until its operation ends.
    writeQueue = {};
    groupInFlight.reset();
    groupPool = {};
    unsentBytes = 0;
}

void NetClient::Clear() {
    msgCountDic.clear();
    OnWriteCountWarningEvent = nullptr;
    OnReadCountWarningEvent = nullptr;
    BaseNetClient::Clear();
}

void NetClient::SetStopProcess(bool isStop) {
    BaseNetClient::SetStopProcess(isStop);
    Deliver();
}

void NetClient::Deliver() {
    ReadMessage& messages = readBuffer->messages;
    const int queuedCount = messages.GetMessageCount();
    // Most ticks find nothing queued, and they take no holder: that would count up and down under a lock of the bus.
    if (stopProcess || isInDeliveryPass || queuedCount == 0) {
        return;
    }
    const std::shared_ptr<BaseNetClient> self = shared_from_this();  // A handler may drop its last holder.
    // A handler that calls SetStopProcess re-enters Deliver, and the flag turns that call away.
    // The scope exit clears it on every way out, the return for a scene hold included.
    isInDeliveryPass = true;
    const ScopeExit endPass([this] { isInDeliveryPass = false; });

    ReceiveCaller receive(ReceiveEvent);
    for (int budget = GetBudget(queuedCount); budget > 0 && IsDelivering(); --budget) {
        const ByteSpan message = messages.PeekBuffer();
        const std::optional<int> id = ReadMessageId(message);
        // The message has only been peeked at, so a hold leaves it at the head of the queue for a
        // later pass. The return also skips the resume, so reading that was paused stays paused.
        if (id == kSceneChangeMessageId && TryHoldForScene(message)) {
            return;
        }
        // The message leaves the queue before its handlers run. `message` is still used below, so
        // ConsumeBuffer must leave the bytes it views in place.
        messages.ConsumeBuffer();
        const bool isCapped = id && TryCompleteReadMsg(*id);
        ExecuteReceiveEvent(receive, message);
        if (isCapped && isUseProcessBudgetLimit) {
            break;
        }
    }
    if (queuedCount > kReadWarningFrames * kMaxReadMsgCountPerFrame) {
        Warn(OnReadCountWarningEvent, GetReadMessageCount());
    }
    TryResumeReading();
    RaiseWaitingDisconnects();
}

bool NetClient::TryCompleteReadMsg(int msgId) {
    // Most clients set no caps, and an empty map still hashes the key.
    if (msgMaxCountDic.empty()) {
        return false;
    }
    const auto cap = msgMaxCountDic.find(msgId);
    if (cap == msgMaxCountDic.end()) {
        return false;
    }
    // The counts run from the last Clear, so an id that has reached its cap ends every pass that delivers it.
    int& count = msgCountDic[msgId];
    // With a cap of 3 the first two messages raise the count to 1 and 2; the third finds 2 + 1 >=
    // 3 and returns true without counting, as do the ones after it.
    if (count > 0 && count + 1 >= cap->second) {
        return true;
    }
    ++count;
    return false;
}

}  // namespace Lightfoot
