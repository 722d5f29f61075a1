#include "client/net/webgl_socket_net_client.h"

#include "base/errors.h"
#include "base/numbers.h"
#include "client/net/net_client.h"

namespace Lightfoot {

std::shared_ptr<BaseNetClient> WebGLSocketNetClient::CreateNetClient() {
    return NetClient::Create();
}

BaseNetClient::ReceiveDelegate WebGLSocketNetClient::ListenMessage(BaseNetClient& client,
                                                                   ReceiveMessageDelegate receiveDelegate) {
    Require(receiveDelegate != nullptr, "A message listener must be a function");
    const BaseNetClient::ReceiveDelegate adapter = [receiveDelegate = std::move(receiveDelegate)](ByteSpan message) {
        receiveDelegate(message, CountOf(message));
    };
    client.ReceiveEvent.Add(adapter);
    return adapter;
}

BaseNetClient::DisconnectDelegate WebGLSocketNetClient::ListenDisconnect(BaseNetClient& client,
                                                                         BaseNetClient::DisconnectDelegate handler) {
    client.DisconnectEvent.Add(handler);
    return handler;
}

}  // namespace Lightfoot
