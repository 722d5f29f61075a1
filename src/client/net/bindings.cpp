#include "client/net/bindings.h"

#include "client/net/web_socket_net_client.h"
#include "client/net/webgl_socket_net_client.h"
#include "script/script_registry.h"

namespace Lightfoot {

void BindNet(ScriptRegistry& registry) {
    registry.Class<BaseNetClient>("BaseNetClient")
        .Static("SetUseProcessBudgetLimit", &BaseNetClient::SetUseProcessBudgetLimit)
        .Field("totalTransportSize", &BaseNetClient::totalTransportSize)
        .Method("SetStopProcess", &BaseNetClient::SetStopProcess)
        .Method("Connect", &BaseNetClient::Connect)
        .Method("Disconnect", &BaseNetClient::Disconnect)
        .Method("Clear", &BaseNetClient::Clear)
        .Method("StartReceive", &BaseNetClient::StartReceive)
        .Method("SetReadMsgMaxCount", &BaseNetClient::SetReadMsgMaxCount)
        .Method("SendMsg", &BaseNetClient::SendMsg);

    registry.Class<WebSocket>("WebSocket");
    registry.Class<WebSocketNetClient, BaseNetClient>("WebSocketNetClient")
        .Method("ConnectByAddress", &WebSocketNetClient::ConnectByAddress)
        .Field("socket", &WebSocketNetClient::socket);

    registry.StaticClass("WebGLSocketNetClient")
        .Static("IsUseWebSocket", &WebGLSocketNetClient::IsUseWebSocket)
        .Static("CreateNetClient", &WebGLSocketNetClient::CreateNetClient)
        .Static("ListenMessage", &WebGLSocketNetClient::ListenMessage)
        .Static("ListenDisconnect", &WebGLSocketNetClient::ListenDisconnect);
}

}  // namespace Lightfoot
