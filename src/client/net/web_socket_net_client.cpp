/*
 * Runs a client's connection over a WebSocket and delivers the received messages to ReceiveEvent.
 * Open gives each connection a fresh receive buffer, which the socket fills and Deliver empties
 * within a budget. Socket events arrive through handlers bound to this object, so Detach has to
 * run before the client goes away, is cleared or opens another socket. After a close the buffer
 * stays until its last message is delivered.
 */
#include "client/net/web_socket_net_client.h"

#include "base/log.h"
#include "base/numbers.h"
#include "base/scope_exit.h"
#include "client/net/net_frame.h"
#include "client/shell/logs/webgl_login_log.h"
#include "client/shell/profiling/webgl_profiles.h"

namespace Lightfoot {
namespace {

constexpr size_t kKilobyte = 1024;
constexpr size_t kExpectedLongestMessage = 512 * kKilobyte;
constexpr size_t kLongMessage = 100 * kKilobyte;

// Formats only while the login log is recording, so that the calls made for each message stay
// cheap otherwise.
template <class... Args>
void LogToLogin(std::string_view pattern, const Args&... args) {
    if (WebGLLoginLog::IsRecording()) {
        WebGLLoginLog::LogSocketMsg(Format(pattern, args...));
    }
}

// Counts both directions, since SendMsg and Deliver both call it. The total wraps round on
// overflow.
void CountTraffic(ByteSpan payload) {
    BaseNetClient::totalTransportSize = WrappingAdd(BaseNetClient::totalTransportSize, CountOf(payload));
}

}  // namespace

// The handlers are bound to this object, and the socket can outlive it if somebody else holds a
// reference.
WebSocketNetClient::~WebSocketNetClient() {
    Detach();
}

void WebSocketNetClient::SetStopProcess(bool isStop) {
    BaseNetClient::SetStopProcess(isStop);
    if (WebGLLoginLog::IsRecording()) {
        const int queuedCount = receiveBuffer ? receiveBuffer->messages.GetMessageCount() : 0;
        WebGLLoginLog::LogStep(Format("[WebSocketNetClient] SetStopProcess: {0}, {1}", isStop, queuedCount));
    }
}

void WebSocketNetClient::Connect(std::string_view host, int port, bool isWss, ConnectDelegate callback) {
    address = MakeAddress(host, port, isWss);
    Log::Error("[WebSocketNetClient] Connect: {0}", address);
    Open(std::move(callback));
}

void WebSocketNetClient::ConnectByAddress(std::string_view fullAddress, ConnectDelegate callback) {
    address = fullAddress;
    Log::Error("[WebSocketNetClient] ConnectByAddress: {0}", address);
    Open(std::move(callback));
}

void WebSocketNetClient::Open(ConnectDelegate callback) {
    // An earlier socket must neither feed the new buffer nor drop it when it closes.
    Detach();
    if (socket) {
        socket->CloseAsync();
    }
    connectDelegate = std::move(callback);
    // The socket gets only a weak reference, so letting go of the old buffer also cuts the old
    // socket off from it.
    receiveBuffer = std::make_shared<ReceiveBuffer>();
    hasSocketClosed = false;
    ForgetWaitingDisconnects();
    longestMessage = kExpectedLongestMessage;
    StartDelivering();
    LogToLogin("[WebSocketNetClient] Connect {0}", address);
    WebGLProfiles::Notify(&WebGLBaseProfile::OnReqConnect, address);

    socket = std::make_shared<WebSocket>(address, receiveBuffer, bounds.maxUnreadBytes, bounds.maxUnsentBytes);
    // Remembered apart from the public member, which may be replaced, so that Detach finds the
    // socket that really has the handlers.
    attached = socket;
    // The handlers go in before ConnectAsync, so that no event of the connection can be missed.
    socket->OnOpen.Add(this, &WebSocketNetClient::OnSocketOpen);
    socket->OnClose.Add(this, &WebSocketNetClient::OnSocketClose);
    socket->OnError.Add(this, &WebSocketNetClient::OnSocketError);
    socket->ConnectAsync();
}

void WebSocketNetClient::Detach() {
    if (const std::shared_ptr<WebSocket> old = std::exchange(attached, {}).lock()) {
        old->OnOpen.Remove(this, &WebSocketNetClient::OnSocketOpen);
        old->OnClose.Remove(this, &WebSocketNetClient::OnSocketClose);
        old->OnError.Remove(this, &WebSocketNetClient::OnSocketError);
    }
}

void WebSocketNetClient::SendMsg(ByteSpan data) {
    if (!socket) {
        Log::Error("[WebSocketNetClient] SendMsg BigBug!!!");
        return;
    }
    // Data without a readable id is logged as 0 and still sent.
    const int id = ReadMessageId(data).value_or(0);
    LogToLogin("[WebSocketNetClient] SendMsg, id= {0}", id);
    WebGLProfiles::Notify(&WebGLBaseProfile::OnSendMsg, id, CountOf(data));
    CountTraffic(data);
    socket->SendAsync(data);
}

void WebSocketNetClient::Disconnect() {
    LogToLogin("[WebSocketNetClient] Disconnect {0}", address);
    WebGLProfiles::Notify(&WebGLBaseProfile::OnReqCloseSocket, address, "Disconnect");
    Log::Error("[WebSocketNetClient] Disconnect, {0} {1}", address, socket != nullptr);
    if (socket) {
        // The handlers stay attached, so the end of the connection is still reported through
        // OnSocketClose.
        socket->CloseAsync();
    }
}

void WebSocketNetClient::Clear() {
    Log::Error("[WebSocketNetClient] Clear: {0}, {1}", address, socket != nullptr);
    Detach();
    connectDelegate = nullptr;
    receiveBuffer.reset();
    if (socket) {
        // The member is already null when Dispose runs, so nothing reached from there can find the
        // old socket in it.
        std::exchange(socket, nullptr)->Dispose();
    }
    BaseNetClient::Clear();
}

void WebSocketNetClient::OnSocketOpen(const OpenEventArgs&) {
    WebGLProfiles::Notify(&WebGLBaseProfile::OnSocketConnect, address);
    LogToLogin("[WebSocketNetClient] OnSocketOpen {0}", address);
    Log::Error("[WebSocketNetClient] OnSocketOpen: Succ {0}", address);
    ExecuteConnectEvent(true);
}

void WebSocketNetClient::OnSocketError(const ErrorEventArgs& event) {
    Log::Error("[WebSocketNetClient] OnSocketError: Error {0}", event.message);
    WebGLProfiles::Notify(&WebGLBaseProfile::OnSocketError, address, event.message);
    // A failed connection queues an error and then a close, and both handlers report a disconnect,
    // which makes the two.
    ExecuteDisconnectEvent();
}

void WebSocketNetClient::OnSocketClose(const CloseEventArgs& event) {
    WebGLProfiles::Notify(&WebGLBaseProfile::OnSocketClose, address, EnumName(event.GetStatusCode()), event.reason);
    Log::Error("[WebSocketNetClient] OnSocketClose: {0},  StatusCode: {1}, Reason: {2}", address, event.GetStatusCode(),
               event.reason);
    // Set before the check that reads it. With three messages left the buffer stays and Deliver
    // drops it later; with none left it goes now.
    hasSocketClosed = true;
    DropBufferIfDone();
    ExecuteDisconnectEvent();
}

void WebSocketNetClient::DropBufferIfDone() {
    if (hasSocketClosed && GetReadMessageCount() == 0) {
        receiveBuffer.reset();
    }
}

void WebSocketNetClient::Deliver() {
    WebGLProfiles::OnNetClientProcessReadBufferBegin();
    const ScopeExit endSample(WebGLProfiles::OnNetClientProcessReadBufferEnd);

    // Checked before the holders are taken, since most ticks find nothing queued.
    if (stopProcess || !receiveBuffer || receiveBuffer->messages.GetMessageCount() == 0) {
        return;
    }
    // A handler may clear the client or connect it again; this pass then ends, and its buffer lives until it has.
    const std::shared_ptr<BaseNetClient> self = shared_from_this();
    const std::shared_ptr<ReceiveBuffer> buffer = receiveBuffer;
    ReadMessage& messages = buffer->messages;
    ReceiveCaller receive(ReceiveEvent);
    LogToLogin("[WebSocketNetClient] ProcessReadBuffer Start, count={0}", messages.GetMessageCount());
    // The budget is fixed from the count at the start. Clear empties receiveBuffer and Open
    // replaces it, so either one makes the comparison fail and no further message of the old
    // connection is delivered.
    for (int budget = GetBudget(messages.GetMessageCount()); budget > 0 && buffer == receiveBuffer; --budget) {
        const ByteSpan message = messages.PeekBuffer();
        // A held message was only peeked at, so it is still at the front for a later tick.
        // Returning here also leaves the waiting disconnects waiting.
        if (TryHoldForScene(message)) {
            return;
        }
        // The bytes are still read below, so consuming must leave them in place until the handlers
        // have run.
        messages.ConsumeBuffer();
        CountTraffic(message);
        ReportIfLong(message);
        ExecuteReceiveEvent(receive, message);
    }
    LogToLogin("[WebSocketNetClient] ProcessReadBuffer End!");
    // If a handler has connected again, Open has already forgotten the old disconnects and reset
    // hasSocketClosed, so the new buffer is not dropped.
    RaiseWaitingDisconnects();
    DropBufferIfDone();
}

void WebSocketNetClient::ReportIfLong(ByteSpan message) {
    // Reports new records only: after a message of 600000 bytes, one of 550000 does not get here.
    // The next Open sets the mark back to 524288.
    if (message.size() > longestMessage) {
        longestMessage = message.size();
        Log::Error("[WebSocketNetClient] ProcessReadBuffer, receiveBuffer length too long, {0} {1}", longestMessage,
                   message.size());
    }
    // Exactly 102400 bytes still pass, and 153600 are reported as 150kb. The dereference relies on
    // a message this long having an id.
    if (message.size() > kLongMessage) {
        Log::Error("[WebSocketNetClient] ProcessReadBuffer, 单条协议数据超过100K, 需要处理！ msgId={0}, size={1}kb",
                   *ReadMessageId(message), message.size() / kKilobyte);
    }
}

}  // namespace Lightfoot
