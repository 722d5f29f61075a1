#pragma once

#include <cstddef>

#include "base/bytes.h"

namespace Lightfoot {

/// The far end of one loopback TCP connection, with blocking calls, so that a test decides every byte and moment.
class RawPeer {
public:
    RawPeer();
    ~RawPeer();

    int GetPort() const { return port; }

    void Accept();
    void Write(ByteSpan bytes);

    /// Fewer bytes only when the client has closed.
    Bytes Read(size_t size);
    Bytes ReadToEnd();

    void Close();

private:
    int listener = -1;
    int connection = -1;
    int port = 0;
};

}  // namespace Lightfoot
