#pragma once

#include "client/net/base_net_client.h"

namespace Lightfoot {

/// How scripts get a client and subscribe to it.
class WebGLSocketNetClient {
public:
    using ReceiveMessageDelegate = std::function<void(ByteSpan message, int length)>;

    /// This configuration talks TCP.
    static bool IsUseWebSocket() { return false; }
    static std::shared_ptr<BaseNetClient> CreateNetClient();

    /// Both return what they added to the client's event.
    static BaseNetClient::ReceiveDelegate ListenMessage(BaseNetClient& client, ReceiveMessageDelegate receiveDelegate);
    static BaseNetClient::DisconnectDelegate ListenDisconnect(BaseNetClient& client,
                                                              BaseNetClient::DisconnectDelegate handler);
};

}  // namespace Lightfoot
