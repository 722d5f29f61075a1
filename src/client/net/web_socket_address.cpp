/*
 * Splits a WebSocket address into the parts that resolving, TLS and the opening request need. The
 * result is either complete, with defaults filled in for a missing port or target, or nothing at
 * all.
 */
#include "client/net/web_socket_address.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/strings.h"

namespace Lightfoot {

std::optional<WebSocketAddress> WebSocketAddress::Parse(std::string_view address) {
    constexpr std::string_view kPlainScheme = "ws://";
    constexpr std::string_view kSecureScheme = "wss://";
    const bool isSecure = address.starts_with(kSecureScheme);
    // A blank or a control character would end up in the lines of the opening request.
    const bool isOneWord = std::ranges::all_of(address, [](unsigned char character) { return character > ' '; });
    if (!isOneWord || !(isSecure || address.starts_with(kPlainScheme))) {
        return std::nullopt;
    }
    address.remove_prefix(isSecure ? kSecureScheme.size() : kPlainScheme.size());

    const std::string_view authority = address.substr(0, address.find_first_of("/?"));
    const std::string_view target = address.substr(authority.size());
    std::string_view host = authority;
    std::string_view port = isSecure ? "443" : "80";
    // The last colon divides host and port, since an IPv6 host has colons of its own: "[::1]:8443"
    // gives "[::1]" and "8443", while "[::1]" ends in a bracket and keeps the default port.
    if (const size_t colon = host.rfind(':'); colon != std::string_view::npos && !host.ends_with(']')) {
        port = host.substr(colon + 1);
        host = host.substr(0, colon);
    }
    if (host.starts_with('[') && host.ends_with(']')) {
        host = host.substr(1, host.size() - 2);
    }
    // A port that does not parse becomes -1 and fails the range check, just as 65536 does.
    if (host.empty() || !std::in_range<uint16_t>(ParseInt(port).value_or(-1))) {
        return std::nullopt;
    }
    // A request line needs a leading slash, so an empty target becomes "/" and "?a=1" becomes
    // "/?a=1".
    return WebSocketAddress{.isSecure = isSecure,
                            .authority = std::string(authority),
                            .host = std::string(host),
                            .port = std::string(port),
                            .target = (target.starts_with('/') ? "" : "/") + std::string(target)};
}

}  // namespace Lightfoot
