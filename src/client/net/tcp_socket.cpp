/*
 * Implements the TCP socket on Boost.Asio, with one thread running the handlers of all sockets. A
 * public call posts a step to that thread, and the step starts an asynchronous operation whose
 * handler reports to the caller's completion. Guard wraps both steps and handlers: it holds a
 * shared_ptr to the socket, which makes the raw `this` captures valid, and it drops whatever comes
 * due after CloseNow. A graceful close runs from SendRestAndClose through SendRest to
 * DrainAndClose, with lingerTimer as its limit.
 */
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <future>
#include <thread>

#include "client/net/io_thread.h"
#include "client/net/socket_io.h"

namespace Lightfoot {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

/// How long a peer may take to read what was sent before the close.
constexpr std::chrono::seconds kLingerTime{30};

class IoThread {
public:
    ~IoThread() {
        context.stop();
        thread.join();
    }

    // Never destroyed, since that would make the exit wait for a name lookup that hangs.
    asio::io_context& context = *new asio::io_context;

private:
    // Members are initialised in the order of declaration, so the context and this guard exist
    // before the thread calls run(). Without the guard run() would return as soon as no work was
    // left.
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning{context.get_executor()};
    std::thread thread{[this] { context.run(); }};
};

TcpSocket::Error ToError(const error_code& error) {
    return error ? TcpSocket::Error(error.message()) : std::nullopt;
}

/// The public calls only post; everything else runs on the I/O thread.
class AsioTcpSocket final : public TcpSocket, public std::enable_shared_from_this<AsioTcpSocket> {
public:
    using ConnectReport = std::function<void(ConnectStep, std::string)>;

    void Connect(std::string host, int port, int receiveBufferSize, ConnectReport report) override {
        Post([=, this] {
            resolver.async_resolve(host, "", Guard([=, this](error_code error, tcp::resolver::results_type found) {
                                       if (error || found.empty()) {
                                           report(ConnectStep::Unresolved, error.message());
                                       } else {
                                           ConnectTo(found.begin()->endpoint().address(), port, receiveBufferSize,
                                                     report);
                                       }
                                   }));
        });
    }

    void Receive(std::span<uint8_t> room, std::function<void(size_t, Error)> completion) override {
        Post([this, room, completion = std::move(completion)] {
            socket.async_read_some(asio::buffer(room.data(), room.size()), Guard([=](error_code error, size_t size) {
                                       // Asio signals the peer's orderly close as eof with size 0;
                                       // passing it on without an error lets the caller tell it
                                       // from a failure.
                                       completion(size, error == asio::error::eof ? std::nullopt : ToError(error));
                                   }));
        });
    }

    void Send(ByteSpan bytes, std::function<void(Error)> completion) override {
        Post([this, bytes, completion = std::move(completion)] {
            isSending = true;
            Write(bytes, [=, this](error_code error) {
                isSending = false;
                completion(ToError(error));
                if (afterSend) {
                    // Emptied before the call, so the step runs once. It also runs after a failed
                    // send, and the write of the rest then reports its own error.
                    std::exchange(afterSend, nullptr)();
                }
            });
        });
    }

    Error SendRestAndClose(Bytes bytes, std::chrono::milliseconds patience) override {
        std::future<Error> outcome = restSent.get_future();
        // Written on the calling thread before the post that hands it over; from then on only the
        // I/O thread uses it. The promise yields its future once, so a socket takes one such call
        // in its life.
        rest = std::move(bytes);
        Post([this] {
            // One limit for the whole goodbye: the send in flight, the rest and the drain share
            // these 30 seconds.
            lingerTimer.expires_after(kLingerTime);
            lingerTimer.async_wait(Guard([this](error_code) { CloseNow(); }));
            if (isSending) {
                afterSend = [this] { SendRest(); };
            } else {
                SendRest();
            }
        });
        // On a timeout the future is dropped, but the posted steps hold the socket and carry on.
        return outcome.wait_for(patience) == std::future_status::ready ? outcome.get() : std::nullopt;
    }

    void Close() override {
        Post([this] { CloseNow(); });
    }

private:
    /// Keeps the socket alive until the step is due, and skips the step when it was closed meanwhile.
    template <class Step>
    struct Guarded {
        void operator()(auto&&... arguments) {
            // isClosed is read and written only on the I/O thread, so it needs no lock. Handlers
            // that Asio runs with an abort error after a close end here, which is why a cut-off
            // operation never completes.
            if (!self->isClosed) {
                step(std::forward<decltype(arguments)>(arguments)...);
            }
        }

        std::shared_ptr<AsioTcpSocket> self;
        Step step;
    };

    template <class Step>
    Guarded<Step> Guard(Step step) {
        return {shared_from_this(), std::move(step)};
    }

    void Post(std::function<void()> step) { asio::post(GetIoContext(), Guard(std::move(step))); }

    void ConnectTo(const asio::ip::address& address, int port, int receiveBufferSize, const ConnectReport& report) {
        if (const error_code error = Open(address, port, receiveBufferSize)) {
            report(ConnectStep::CannotOpen, error.message());
            return;
        }
        report(ConnectStep::Connecting, {});
        socket.async_connect({address, static_cast<uint16_t>(port)}, Guard([report](error_code error) {
                                 report(error ? ConnectStep::Failed : ConnectStep::Connected, error.message());
                             }));
    }

    error_code Open(const asio::ip::address& address, int port, int receiveBufferSize) {
        // Checked before ConnectTo narrows the port: 70000 would otherwise wrap to 70000 - 65536 =
        // 4464 and reach another service.
        if (!std::in_range<uint16_t>(port)) {
            return asio::error::invalid_argument;
        }
        error_code error;
        socket.open(address.is_v6() ? tcp::v6() : tcp::v4(), error);
        if (!error) {
            // Set before connecting, because TCP settles its window scaling in the handshake.
            socket.set_option(tcp::socket::receive_buffer_size(receiveBufferSize), error);
        }
        return error;
    }

    void Write(ByteSpan bytes, std::function<void(error_code)> completion) {
        asio::async_write(socket, asio::buffer(bytes.data(), bytes.size()),
                          Guard([completion = std::move(completion)](error_code error, size_t) { completion(error); }));
    }

    void SendRest() {
        Write(rest, [this](error_code error) {
            if (!error) {
                socket.shutdown(tcp::socket::shutdown_send, error);
            }
            // The caller's wait ends here, with the bytes handed to the system; whether the peer
            // has read them is left to the drain.
            restSent.set_value(ToError(error));
            DrainAndClose();
        });
    }

    /// Closing with input unread would reset the connection and discard output that the peer has not taken yet.
    void DrainAndClose() {
        // Reads and discards until the peer closes, which arrives as an error like any other, or
        // until lingerTimer closes the socket.
        socket.async_read_some(asio::buffer(discarded), Guard([this](error_code error, size_t) {
                                   if (error) {
                                       CloseNow();
                                   } else {
                                       DrainAndClose();
                                   }
                               }));
    }

    void CloseNow() {
        // Set before the cancellations below, so that the handlers they release find the socket
        // closed and are skipped.
        isClosed = true;
        error_code ignored;
        socket.close(ignored);
        resolver.cancel();
        lingerTimer.cancel();
    }

    tcp::resolver resolver{GetIoContext()};
    tcp::socket socket{GetIoContext()};
    asio::steady_timer lingerTimer{GetIoContext()};
    bool isClosed = false;
    bool isSending = false;
    std::function<void()> afterSend;
    Bytes rest;
    std::promise<Error> restSent;
    std::array<uint8_t, 4096> discarded;
};

}  // namespace

asio::io_context& GetIoContext() {
    // The first socket created starts the thread, and later ones share it.
    static IoThread ioThread;
    return ioThread.context;
}

std::shared_ptr<TcpSocket> TcpSocket::Create() {
    return std::make_shared<AsioTcpSocket>();
}

}  // namespace Lightfoot
