#pragma once

#include <functional>

#include "serve/http_message.h"

namespace Lightfoot::Serve {

/// How much of a response reaches the peer. The connection is closed after anything but the whole.
enum class Delivery { Whole, HalfOfBody, Nothing };

struct Reply {
    Response response;
    Delivery delivery = Delivery::Whole;
};

/// Speaks HTTP on a connected socket until either side ends the connection.
void ServeHttpConnection(int socket, const std::function<Reply(Request)>& answer);

}  // namespace Lightfoot::Serve
