#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "serve/http_message.h"

namespace Lightfoot::Serve {

/// How much of a response reaches the peer. The connection is closed after anything but the whole. An endless
/// response promises no length and sends its body over and over until the peer goes.
enum class Delivery { Whole, HalfOfBody, Nothing, Endless };

/// What the endless responses of a server have sent, for any thread to read. A response is under way from when it is
/// chosen until the peer has gone.
struct EndlessTally {
    std::atomic<int64_t> bytesSent = 0;
    std::atomic<int> underWay = 0;
};

struct Reply {
    Response response;
    Delivery delivery = Delivery::Whole;
    /// Counts an endless response.
    EndlessTally* tally = nullptr;
};

/// Speaks HTTP on a connected socket until either side ends the connection.
void ServeHttpConnection(int socket, const std::function<Reply(Request)>& answer);

}  // namespace Lightfoot::Serve
