#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/prelude.h"

namespace Lightfoot {

/// The parts of "ws://host:port/target" or "wss://host:port/target". The port and the target are optional.
struct WebSocketAddress {
    static std::optional<WebSocketAddress> Parse(std::string_view address);

    bool isSecure = false;
    std::string authority;  ///< Host and port as they were written, for the Host header.
    std::string host;       ///< Without the brackets of an IPv6 address.
    std::string port;
    std::string target;
};

}  // namespace Lightfoot
