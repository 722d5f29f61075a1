/*
 * Registers the net clients with the script registry, so that scripts can connect, send and
 * listen. Each Describe gives the text for the entry just before it, so the two have to stay
 * together when entries move. The two events are not registered as fields; scripts subscribe
 * through ListenMessage and ListenDisconnect instead. The texts state behaviour that lives in the
 * clients, so a change there needs the text changed as well.
 */
#include "client/net/bindings.h"

#include "client/net/web_socket_net_client.h"
#include "client/net/webgl_socket_net_client.h"
#include "script/script_registry.h"

namespace Lightfoot {

void BindNet(ScriptRegistry& registry) {
    // Connect, SendMsg and the other virtual functions are bound on the base, so a call from a
    // script lands in the transport of the client at hand. Deliver, GetReadMessageCount and
    // SetQueueBounds have no entry here and stay on the C++ side.
    registry.Class<BaseNetClient>("BaseNetClient")
        .Describe(
            "A connection to the game server that carries byte messages, id first, and hands them to scripts each "
            "frame within a budget.")
        .Static("SetUseProcessBudgetLimit", &BaseNetClient::SetUseProcessBudgetLimit)
        .Describe(
            "whether delivery holds to its per-frame budget, for every client; off while a loading view covers the "
            "screen.")
        .Field("totalTransportSize", &BaseNetClient::totalTransportSize)
        .Describe("the payload bytes sent and delivered over WebSocket so far.")
        .Method("SetStopProcess", &BaseNetClient::SetStopProcess)
        .Describe("pauses delivery with true and resumes it with false; messages keep queuing meanwhile.")
        .Method("Connect", &BaseNetClient::Connect)
        .Describe(
            "connects to a host and port, over TLS when the third argument is true, and calls back with whether it "
            "connected; a WebSocket client reports a failure through DisconnectEvent instead.")
        .Method("Disconnect", &BaseNetClient::Disconnect)
        .Describe("closes the connection; DisconnectEvent follows.")
        .Method("Clear", &BaseNetClient::Clear)
        .Describe("drops every listener and the per-frame delivery; the connection stays open.")
        .Method("StartReceive", &BaseNetClient::StartReceive)
        .Describe("starts reading messages once connected.")
        .Method("SetReadMsgMaxCount", &BaseNetClient::SetReadMsgMaxCount)
        .Describe(
            "caps how many messages of an id one delivery pass hands over; the first cap given for an id stays until "
            "Clear.")
        .Method("SendMsg", &BaseNetClient::SendMsg)
        .Describe("sends a message's bytes; without a connection it is dropped and DisconnectEvent is raised.");

    // Registered with a text and no methods: it gives the socket field below a class of its own,
    // while sending and receiving go through the client.
    registry.Class<WebSocket>("WebSocket").Describe("The WebSocket under a WebSocketNetClient.");
    // Names BaseNetClient as its base, so that class is registered above it, and only what this
    // transport adds is listed here.
    registry.Class<WebSocketNetClient, BaseNetClient>("WebSocketNetClient")
        .Describe(
            "The WebSocket transport: it can connect again, and reports a failed connect through DisconnectEvent, "
            "never through the connect callback.")
        .Method("ConnectByAddress", &WebSocketNetClient::ConnectByAddress)
        .Describe("connects to a whole ws:// or wss:// address, and calls the function with true once it is open.")
        .Field("socket", &WebSocketNetClient::socket)
        .Describe("the socket, nil before a connect and after Clear.");

    // Functions that need no object. A script that makes its client through CreateNetClient and
    // keeps to the base methods need not know the transport.
    registry.StaticClass("WebGLSocketNetClient")
        .Describe("Makes the game server's connections and listens to them.")
        .Static("IsUseWebSocket", &WebGLSocketNetClient::IsUseWebSocket)
        .Describe("whether connections go over WebSocket; false here, where they go over TCP.")
        .Static("CreateNetClient", &WebGLSocketNetClient::CreateNetClient)
        .Describe("a new client of the configured transport.")
        .Static("ListenMessage", &WebGLSocketNetClient::ListenMessage)
        .Describe(
            "adds a function called with each message's bytes and length to a client, and returns what it added; a nil "
            "function raises an error.")
        .Static("ListenDisconnect", &WebGLSocketNetClient::ListenDisconnect)
        .Describe(
            "adds a function called when a client is disconnected, after the messages that came before the end, and "
            "returns what it added.");
}

}  // namespace Lightfoot
