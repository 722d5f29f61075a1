/*
 * Runs WebSocket connections over TCP or TLS on the I/O thread and hands their events to the main
 * thread through a locked queue. Open picks the stream for the address; a BeastStream then
 * resolves, connects, does the TLS handshake if it is secure, and does the WebSocket handshake,
 * each step started by the handler of the one before. After that a read loop and a send queue run
 * side by side. Reading pauses while the main thread lags behind. Whatever ends the connection
 * goes through End, so one close event is queued, and it is the last.
 */
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <atomic>
#include <deque>
#include <mutex>

#include "base/format.h"
#include "client/net/io_thread.h"
#include "client/net/net_frame.h"
#include "client/net/socket_io.h"
#include "client/net/web_socket_address.h"

namespace Lightfoot {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::ip::tcp;
using boost::system::error_code;
using TlsSocket = asio::ssl::stream<tcp::socket>;

/// One outgoing message, or the request to close.
struct SendBuffer {
    Bytes data;
    // A close carries no data and waits its turn in the same queue, which puts it behind the
    // messages sent earlier.
    bool isClose = false;
};

/// The side of a connection that the main thread sees.
class QueuedStream : public WebSocketStream {
public:
    explicit QueuedStream(size_t maxQueuedBytes = SIZE_MAX) : maxQueuedBytes(maxQueuedBytes) {}

    bool IsOpen() const override { return isOpen; }
    size_t GetUnsentBytes() const override { return unsentBytes; }

    std::optional<SocketEvent> TakeEvent() override {
        bool mayReadAgain = false;
        std::optional<SocketEvent> event;
        {
            const std::lock_guard lock(eventQueueLock);
            if (eventQueue.empty()) {
                return std::nullopt;
            }
            event = std::move(eventQueue.front());
            eventQueue.pop_front();
            queuedBytes -= GetSize(*event);
            // Reading resumes only below half the limit, so that it does not stop and start at
            // each message. With a limit of 1000, messages of 600 and 500 bytes hold it at 1100;
            // taking the first leaves 500, which is not yet below half, and taking the second
            // resumes it.
            mayReadAgain = isReadingHeld && queuedBytes < maxQueuedBytes / 2;
            isReadingHeld = isReadingHeld && !mayReadAgain;
        }
        if (mayReadAgain) {
            ResumeReading();
        }
        return event;
    }

protected:
    /// Returns whether reading must wait until the main thread has taken enough. The decision is made under the
    /// queue's lock, so that the main thread cannot drain the queue between it and the holding.
    bool Queue(SocketEvent event) {
        const std::lock_guard lock(eventQueueLock);
        queuedBytes += GetSize(event);
        eventQueue.push_back(std::move(event));
        isReadingHeld = queuedBytes >= maxQueuedBytes;
        return isReadingHeld;
    }

    /// Called on the main thread once a held stream may read again.
    virtual void ResumeReading() {}

    std::atomic<size_t> unsentBytes = 0;

    // The error goes first, so that the close stays the last event of the connection.
    void QueueFailure(const std::string& cause) {
        Queue(ErrorEventArgs{cause});
        Queue(CloseEventArgs{ToUnderlying(CloseStatusCode::Abnormal), cause});
    }

    std::atomic<bool> isOpen = false;

private:
    static size_t GetSize(const SocketEvent& event) {
        // Only message payloads count towards the limit; the other events add nothing.
        const auto* message = std::get_if<MessageEventArgs>(&event);
        return message ? message->rawData.size() : 0;
    }

    const size_t maxQueuedBytes;
    std::mutex eventQueueLock;
    std::deque<SocketEvent> eventQueue;
    size_t queuedBytes = 0;
    bool isReadingHeld = false;
};

/// A connection that ended before it began.
class MalformedStream final : public QueuedStream {
public:
    // The failure waits in the queue, so the caller learns of it through TakeEvent, just as when a
    // real connection fails.
    explicit MalformedStream(const std::string& address) { QueueFailure(Format("Invalid address: {0}", address)); }

    void Send(Bytes) override {}
    void Close() override {}
    void Fail(std::string) override {}
};

/// The public calls only post; everything else runs on the I/O thread.
template <class Transport>
class BeastStream final : public QueuedStream, public std::enable_shared_from_this<BeastStream<Transport>> {
public:
    template <class... Extras>
    static std::shared_ptr<WebSocketStream> Start(WebSocketAddress address, size_t maxQueuedBytes, Extras&... extras) {
        auto started = std::make_shared<BeastStream>(std::move(address), maxQueuedBytes, extras...);
        // Posted from here and not from the constructor, since shared_from_this needs an object
        // that a shared_ptr already owns.
        started->Post(&BeastStream::Resolve);
        return started;
    }

    template <class... Extras>
    BeastStream(WebSocketAddress address, size_t maxQueuedBytes, Extras&... extras)
        : QueuedStream(maxQueuedBytes), address(std::move(address)), stream(GetIoContext(), extras...) {}

    void Send(Bytes message) override {
        // Counted at once on the calling thread, so GetUnsentBytes includes messages that the I/O
        // thread has not picked up yet.
        unsentBytes += message.size();
        Post(&BeastStream::Enqueue, SendBuffer{.data = std::move(message)});
    }
    void Close() override { Post(&BeastStream::Enqueue, SendBuffer{.isClose = true}); }
    void Fail(std::string cause) override { Post(&BeastStream::EndWithFailure, std::move(cause)); }

private:
    static constexpr bool kIsSecure = std::is_same_v<Transport, TlsSocket>;

    // The bound handler holds a shared reference, so the stream lives as long as an operation is
    // pending, even if its owner has let go.
    template <class Method, class... Arguments>
    auto Then(Method method, Arguments... arguments) {
        return beast::bind_front_handler(method, this->shared_from_this(), std::move(arguments)...);
    }

    template <class Method, class... Arguments>
    void Post(Method method, Arguments... arguments) {
        asio::post(GetIoContext(), Then(method, std::move(arguments)...));
    }

    /// Ends the connection on an error, and returns whether it goes on.
    bool Survives(error_code error) {
        if (error) {
            EndWithFailure(error.message());
        }
        // This can be false without an error: if Fail ended the connection while a name was being
        // resolved, the result must not lead to a connect.
        return !hasEnded;
    }

    void Resolve() { resolver.async_resolve(address.host, address.port, Then(&BeastStream::OnResolved)); }

    void OnResolved(error_code error, const tcp::resolver::results_type& found) {
        if (Survives(error)) {
            asio::async_connect(beast::get_lowest_layer(stream), found, Then(&BeastStream::OnConnected));
        }
    }

    void OnConnected(error_code error, const tcp::endpoint&) {
        if (!Survives(error)) {
            return;
        }
        if constexpr (kIsSecure) {
            TlsSocket& tls = stream.next_layer();
            // The server name has to be set before the handshake, as it goes out in the first TLS
            // message. The verification below ties the certificate to the same host.
            SSL_set_tlsext_host_name(tls.native_handle(), address.host.c_str());
            tls.set_verify_mode(asio::ssl::verify_peer);
            tls.set_verify_callback(asio::ssl::host_name_verification(address.host));
            tls.async_handshake(asio::ssl::stream_base::client, Then(&BeastStream::OnTransportReady));
        } else {
            OnTransportReady({});
        }
    }

    void OnTransportReady(error_code error) {
        if (Survives(error)) {
            stream.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
            // Leaves room for one frame of the largest size with its prefix; a longer message ends
            // the read with an error.
            stream.read_message_max(kFramePrefixSize + kMaxPayloadSize);
            stream.binary(true);
            stream.async_handshake(address.authority, address.target, Then(&BeastStream::OnOpened));
        }
    }

    void OnOpened(error_code error) {
        if (Survives(error)) {
            // Set before the event is queued, so that a listener that sends as soon as it hears of
            // the opening finds the stream open.
            isOpen = true;
            Queue(OpenEventArgs{});
            ReadNext();
            // A close requested during the handshakes has been waiting in the queue until now.
            SendNext();
        }
    }

    void ReadNext() { stream.async_read(received, Then(&BeastStream::OnRead)); }

    void OnRead(error_code error, size_t) {
        // Once the peer has said why it closes, a rough end of the transport is no failure.
        if (error == websocket::error::closed || (error && stream.reason())) {
            EndAsThePeerSaid();
            return;
        }
        // The closing handshake takes the reading over, and reports the end itself.
        if ((isClosing && error == asio::error::operation_aborted) || !Survives(error)) {
            return;
        }
        bool isHeld = false;
        // Text messages are read and dropped.
        if (stream.got_binary()) {
            const ByteSpan bytes(static_cast<const uint8_t*>(received.cdata().data()), received.size());
            isHeld = Queue(MessageEventArgs{Opcode::Binary, ToBytes(bytes)});
        }
        received.clear();
        // While reading is held no read is pending, and ReadAgain starts the next one. Beast
        // allows only one read at a time.
        if (!isHeld) {
            ReadNext();
        }
    }

    void ResumeReading() override { Post(&BeastStream::ReadAgain); }

    void ReadAgain() {
        // A close may have begun between the posting and this call, and its handshake does its own
        // reading.
        if (!hasEnded && !isClosing) {
            ReadNext();
        }
    }

    void Enqueue(SendBuffer buffer) {
        if (hasEnded) {
            // End may have lowered the count already. If it ends a 200-byte write while 300 bytes
            // are on their way here, it sets the count to 200; this takes off 200, not 300, and
            // OnSent then takes off 0. A plain subtraction would wrap round.
            unsentBytes -= std::min<size_t>(unsentBytes, buffer.data.size());
            return;
        }
        sendQueue.push_back(std::move(buffer));
        SendNext();
    }

    void SendNext() {
        // Beast allows one write at a time, so OnSent starts the next. Before the opening, buffers
        // only pile up.
        if (isSending || !isOpen || sendQueue.empty()) {
            return;
        }
        // OnClosed does not clear this flag, so nothing is written after a close.
        isSending = true;
        if (sendQueue.front().isClose) {
            isOpen = false;
            isClosing = true;
            stream.async_close({websocket::close_code::normal, "Normal Closure"}, Then(&BeastStream::OnClosed));
        } else {
            // The write uses the bytes in place. Appending to a deque does not move its elements,
            // so Enqueue may add more meanwhile.
            stream.async_write(asio::buffer(sendQueue.front().data), Then(&BeastStream::OnSent));
        }
    }

    void OnSent(error_code error, size_t) {
        isSending = false;
        unsentBytes -= std::min<size_t>(unsentBytes, sendQueue.front().data.size());
        sendQueue.pop_front();
        if (!error) {
            // An aborted write adds no event, nor does one that fails after End, since the close
            // event must stay the last.
            SendNext();
        } else if (!hasEnded && error != asio::error::operation_aborted) {
            Queue(ErrorEventArgs{error.message()});
        }
    }

    void OnClosed(error_code error) {
        // A close reason from the peer outweighs an error of the transport, as in OnRead.
        if (stream.reason() || Survives(error)) {
            EndAsThePeerSaid();
        }
    }

    void EndAsThePeerSaid() {
        if (End()) {
            // A peer that closes with 1001 is reported with 1001; if it gave no code, 1005 stands
            // in.
            const websocket::close_reason& reason = stream.reason();
            Queue(
                CloseEventArgs{reason ? reason.code : ToUnderlying(CloseStatusCode::NoStatus), reason.reason.c_str()});
        }
    }

    void EndWithFailure(const std::string& cause) {
        if (End()) {
            QueueFailure(cause);
        }
    }

    /// True the first time only.
    bool End() {
        isOpen = false;
        error_code ignored;
        // Pending operations on the socket now finish with an error, and their handlers give up
        // their references to the stream.
        beast::get_lowest_layer(stream).close(ignored);
        // Nothing more is written, and a peer that did not read may have left much waiting: only the buffer that a
        // write still holds is kept, until that write ends.
        sendQueue.erase(sendQueue.begin() + (isSending && !sendQueue.empty() ? 1 : 0), sendQueue.end());
        sendQueue.shrink_to_fit();
        // With 200, 300 and 500 bytes queued and the first being written, 200 remain until OnSent.
        unsentBytes = sendQueue.empty() ? 0 : sendQueue.front().data.size();
        return !std::exchange(hasEnded, true);
    }

    const WebSocketAddress address;
    tcp::resolver resolver{GetIoContext()};
    websocket::stream<Transport, false> stream;
    beast::flat_buffer received;
    std::deque<SendBuffer> sendQueue;
    bool isSending = false;
    bool isClosing = false;
    bool hasEnded = false;
};

}  // namespace

std::shared_ptr<WebSocketStream> WebSocketStream::Open(std::string address, size_t maxQueuedBytes) {
    std::optional<WebSocketAddress> parts = WebSocketAddress::Parse(address);
    if (!parts) {
        return std::make_shared<MalformedStream>(address);
    }
    if (!parts->isSecure) {
        return BeastStream<tcp::socket>::Start(std::move(*parts), maxQueuedBytes);
    }
    // The connection keeps its own reference to what it needs of the context.
    asio::ssl::context tls(asio::ssl::context::tls_client);
    // Loads the default certificate authorities, against which verify_peer checks the server.
    tls.set_default_verify_paths();
    return BeastStream<TlsSocket>::Start(std::move(*parts), maxQueuedBytes, tls);
}

}  // namespace Lightfoot
