/*
 * Serves one client at a time over real loopback sockets. The constructor listens, Accept waits
 * for a client, and Read, Write and Close act on that connection, each in the calling thread.
 */
#include "tests/client/net/raw_peer.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/errors.h"

namespace Lightfoot {

RawPeer::RawPeer() : listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // The port stays zero, so the kernel picks a free one and getsockname reads it back.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* general = reinterpret_cast<sockaddr*>(&address);
    Require(bind(listener, general, size) == 0 && listen(listener, SOMAXCONN) == 0, "Cannot listen on loopback");
    getsockname(listener, general, &size);
    port = ntohs(address.sin_port);
}

RawPeer::~RawPeer() {
    Close();
    close(listener);
}

void RawPeer::Accept() {
    Close();
    connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
}

void RawPeer::Write(ByteSpan bytes) {
    // MSG_NOSIGNAL turns a write to a closed client into an error instead of a SIGPIPE that would
    // end the test.
    send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

Bytes RawPeer::Read(size_t size) {
    Bytes bytes(size);
    // A failed recv gives -1, which becomes an empty result and so also ends ReadToEnd.
    bytes.resize(std::max<ssize_t>(recv(connection, bytes.data(), size, MSG_WAITALL), 0));
    return bytes;
}

Bytes RawPeer::ReadToEnd() {
    constexpr size_t kChunkSize = 1 << 20;
    Bytes bytes;
    for (Bytes chunk = Read(kChunkSize); !chunk.empty(); chunk = Read(kChunkSize)) {
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    }
    return bytes;
}

void RawPeer::Close() {
    if (connection >= 0) {
        close(std::exchange(connection, -1));
    }
}

}  // namespace Lightfoot
