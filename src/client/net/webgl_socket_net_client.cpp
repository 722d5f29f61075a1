/*
 * Gives scripts their client and adds their listeners to its events. A message listener also takes
 * a length, so it is wrapped in an adapter, and that adapter is what the event holds and the
 * caller gets back.
 */
#include "client/net/webgl_socket_net_client.h"

#include "base/errors.h"
#include "base/numbers.h"
#include "client/net/net_client.h"
#include "script/script_convert.h"

namespace Lightfoot {
namespace {

/// Calls a script's function straight from the adapter, which spares a wrapper at every message.
BaseNetClient::ReceiveDelegate Adapt(WebGLSocketNetClient::ReceiveMessageDelegate receiveDelegate) {
    using ScriptListener = ScriptCallback<void, ByteSpan, int>;
    // target gives a pointer only if the function holds exactly this type; other callables take
    // the general path below.
    if (const ScriptListener* script = receiveDelegate.target<ScriptListener>()) {
        return [function = script->function](ByteSpan message) { function.Call(message, CountOf(message)); };
    }
    return [receiveDelegate = std::move(receiveDelegate)](ByteSpan message) {
        receiveDelegate(message, CountOf(message));
    };
}

}  // namespace

std::shared_ptr<BaseNetClient> WebGLSocketNetClient::CreateNetClient() {
    return NetClient::Create();
}

BaseNetClient::ReceiveDelegate WebGLSocketNetClient::ListenMessage(BaseNetClient& client,
                                                                   ReceiveMessageDelegate receiveDelegate) {
    // Checked before the wrapping: an adapter around an empty function is not empty itself, and
    // would fail only when a message arrives.
    Require(receiveDelegate != nullptr, "A message listener must be a function");
    const BaseNetClient::ReceiveDelegate adapter = Adapt(std::move(receiveDelegate));
    client.ReceiveEvent.Add(adapter);
    return adapter;
}

BaseNetClient::DisconnectDelegate WebGLSocketNetClient::ListenDisconnect(BaseNetClient& client,
                                                                         BaseNetClient::DisconnectDelegate handler) {
    client.DisconnectEvent.Add(handler);
    return handler;
}

}  // namespace Lightfoot
