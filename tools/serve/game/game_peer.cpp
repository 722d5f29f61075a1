/*
 * Accepts clients on a loopback port and passes their messages to the handlers, on one thread that
 * runs the io_context. A Connection reads its first bytes to choose between plain TCP and
 * WebSocket, then loops between ReadNext and OnRead until an error or a bad frame ends it. Sending
 * goes the other way: GamePeer frames the payload on the caller's thread, and Server posts it to
 * the context's thread, where the connection queues and writes it.
 */
#include "serve/game/game_peer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <array>
#include <thread>

#include "client/net/net_buffers.h"
#include "client/net/net_frame.h"

namespace Lightfoot::Serve {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

constexpr size_t kReadLength = 64 << 10;

/// As a length prefix these bytes are far above the limit, so no TCP client can begin with them.
constexpr std::string_view kWebSocketOpening = "GET ";
// `opening` has the size of a frame prefix and is compared as a whole, so the two lengths must
// agree.
static_assert(kWebSocketOpening.size() == kFramePrefixSize);

/// One client. It lives as long as it has an operation outstanding.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, std::function<void(ByteSpan)> onMessage, std::function<void()> onClose)
        : stream(std::move(socket)), onMessage(std::move(onMessage)), onClose(std::move(onClose)) {}

    void Start() {
        asio::async_read(stream.next_layer(), asio::buffer(opening), Then([this](size_t) {
                             isWebSocket = AsText(opening) == kWebSocketOpening;
                             if (isWebSocket) {
                                 stream.binary(true);
                                 // The handshake is given the bytes already read, since they are
                                 // the start of its request.
                                 stream.async_accept(asio::buffer(opening), Then([this](size_t) { ReadNext(); }));
                             } else {
                                 // These bytes are the length prefix of the first frame. Append
                                 // has put them in the stream, so OnRead is told of no new ones.
                                 received.stream.Append(opening);
                                 OnRead(0);
                             }
                         }));
    }

    void Send(const Bytes& frame) {
        // A running write still reads `sending`, so new frames gather in `unsent`: with A on its
        // way, B and C go out together once A is done.
        unsent.insert(unsent.end(), frame.begin(), frame.end());
        if (sending.empty()) {
            WriteNext();
        }
    }

private:
    /// Goes on after a success, and ends the connection after anything else.
    struct Completion {
        // The size has a default because the WebSocket handshake completes with an error code
        // alone.
        void operator()(error_code error, size_t size = 0) const {
            if (error) {
                connection->End();
            } else {
                next(size);
            }
        }

        // Keeps the connection alive until the operation completes, even after the server has
        // dropped it. This is what lets the callbacks capture a bare `this`.
        std::shared_ptr<Connection> connection;
        std::function<void(size_t)> next;
    };

    Completion Then(std::function<void(size_t)> next) { return {shared_from_this(), std::move(next)}; }

    void ReadNext() {
        // The borders of WebSocket messages play no part: either transport only adds bytes here,
        // and ProcessReadBuffer looks for the frames in them.
        const asio::mutable_buffer room(received.stream.Prepare(kReadLength).data(), kReadLength);
        Completion completion = Then([this](size_t size) { OnRead(size); });
        if (isWebSocket) {
            stream.async_read_some(room, std::move(completion));
        } else {
            stream.next_layer().async_read_some(room, std::move(completion));
        }
    }

    void OnRead(size_t size) {
        received.stream.Submit(size);
        const bool isSound = received.ProcessReadBuffer();
        // Messages completed ahead of a bad frame are still delivered. The payload is consumed
        // right after the call, so a handler must copy what it wants to keep.
        while (received.messages.GetMessageCount() > 0) {
            onMessage(received.messages.PeekBuffer());
            received.messages.ConsumeBuffer();
        }
        if (isSound) {
            ReadNext();
        } else {
            End();
        }
    }

    void WriteNext() {
        // Leaves `sending` empty when nothing is waiting, which is how Send knows that no write is
        // running.
        sending = std::exchange(unsent, {});
        if (sending.empty()) {
            return;
        }
        Completion completion = Then([this](size_t) { WriteNext(); });
        if (isWebSocket) {
            stream.async_write(asio::buffer(sending), std::move(completion));
        } else {
            asio::async_write(stream.next_layer(), asio::buffer(sending), std::move(completion));
        }
    }

    void End() {
        error_code ignored;
        // Closing makes any other outstanding operation fail, which leads here again. Emptying
        // onClose as it is called makes it run only once.
        stream.next_layer().close(ignored);
        if (onClose) {
            std::exchange(onClose, nullptr)();
        }
    }

    boost::beast::websocket::stream<tcp::socket, false> stream;
    std::function<void(ByteSpan)> onMessage;
    std::function<void()> onClose;
    std::array<uint8_t, kFramePrefixSize> opening{};
    bool isWebSocket = false;
    ReceiveBuffer received;
    Bytes sending;
    Bytes unsent;
};

}  // namespace

// Once started, only the context's thread touches `connections` and `lastId`, so they need no
// lock.
class GamePeer::Server {
public:
    Server(GamePeer& peer, int wantedPort, Handlers handlers) : peer(peer), handlers(std::move(handlers)) {
        try {
            acceptor = tcp::acceptor(context, {asio::ip::address_v4::loopback(), static_cast<uint16_t>(wantedPort)});
        } catch (const boost::system::system_error& error) {
            throw std::system_error(error.code(), "cannot listen on game port " + std::to_string(wantedPort));
        }
        // Read back because a wanted port of 0 lets the system choose one.
        port = acceptor.local_endpoint().port();
    }

    void Stop() {
        // Handlers still queued are not run, so connections that are open now end without an
        // onClose.
        context.stop();
        thread.join();
    }

    void Start() {
        // Must come before run, which returns at once when there is no work pending.
        AcceptNext();
        thread = std::thread([this] { context.run(); });
    }

    void Send(ConnectionId id, Bytes frame) {
        // Posted even when a handler calls it, so the write starts only after that handler has
        // returned.
        asio::post(context, [this, id, frame = std::move(frame)] {
            if (const auto found = connections.find(id); found != connections.end()) {
                found->second->Send(frame);
            }
        });
    }

    int port = 0;

private:
    void AcceptNext() {
        acceptor.async_accept([this](error_code error, tcp::socket socket) {
            if (!error) {
                socket.set_option(tcp::no_delay(true), error);
                Serve(++lastId, std::move(socket));
            }
            AcceptNext();
        });
    }

    void Serve(ConnectionId id, tcp::socket socket) {
        const auto onMessage = [this, id](ByteSpan payload) { handlers.onMessage(peer, id, payload); };
        const auto onClose = [this, id] {
            // Erased before the handler runs, so a Send to this id from there finds nothing.
            connections.erase(id);
            if (handlers.onClose) {
                handlers.onClose(peer, id);
            }
        };
        connections[id] = std::make_shared<Connection>(std::move(socket), onMessage, onClose);
        connections[id]->Start();
    }

    GamePeer& peer;
    Handlers handlers;
    // Declared before the acceptor and the connections, whose sockets need it until they are
    // destroyed.
    asio::io_context context;
    tcp::acceptor acceptor{context};
    std::unordered_map<ConnectionId, std::shared_ptr<Connection>> connections;
    ConnectionId lastId = 0;
    std::thread thread;
};

GamePeer::GamePeer(int port, Handlers handlers) : server(std::make_unique<Server>(*this, port, std::move(handlers))) {
    // Left until `server` is set, because a handler may call Send as soon as the thread runs.
    server->Start();
}

// The thread must end while `server` is still set, since its handlers may be sending.
GamePeer::~GamePeer() {
    server->Stop();
}

int GamePeer::GetPort() const {
    return server->port;
}

void GamePeer::Send(ConnectionId connection, ByteSpan payload) {
    Bytes frame;
    // Copies the payload, which therefore need only last for this call.
    AppendFrame(frame, payload);
    server->Send(connection, std::move(frame));
}

}  // namespace Lightfoot::Serve
