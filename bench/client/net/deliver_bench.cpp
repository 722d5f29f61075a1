/*
 * Times how fast framed messages go from a socket into a Lua listener, once through the client's
 * own network classes and once through a bare receive loop. Both sides share the listener script,
 * the prebuilt byte stream and the timing loop, and differ in how they read and dispatch. Each
 * connects before the timing loop accepts the connection, and a pass ends when the listener or the
 * loop has counted every message.
 */
#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <lua.hpp>
#include <thread>

#include "bench/support/bench.h"
#include "client/net/bindings.h"
#include "client/net/net_frame.h"
#include "client/shell/timing/srp_scheduler.h"
#include "script/script_registry.h"
#include "script/script_state.h"
#include "tests/client/net/raw_peer.h"
#include "tests/support/log_capture.h"

namespace Lightfoot {
namespace {

constexpr int kMessageCount = 100'000;
constexpr size_t kMessageSize = 64;
constexpr int kReadLength = 1 << 20;

constexpr char kListener[] = R"(
    count = 0
    function OnMessage(bytes, length)
        count = count + 1
    end
)";

/// All different, since Lua would only look up a string that it has already.
Bytes MakeStream() {
    Bytes stream;
    Bytes payload(kMessageSize, 1);
    for (int index = 0; index < kMessageCount; ++index) {
        // The index fills bytes 2 to 5, so the first two bytes stay 1 in every payload while the
        // payloads as a whole differ.
        std::memcpy(payload.data() + sizeof(uint16_t), &index, sizeof index);
        AppendFrame(stream, payload);
    }
    return stream;
}

/// Times `receive` while a thread writes the whole stream.
void MeasureReceiving(benchmark::State& timer, RawPeer& peer, const std::function<void()>& receive) {
    const Bytes stream = MakeStream();
    peer.Accept();
    for (auto _ : timer) {
        // The payloads alone come to 6.4 MB, and a blocking write of that much could wait for a
        // reader, so it needs its own thread. The jthread joins at the end of the pass, so two
        // writers never overlap.
        const std::jthread writer([&] { peer.Write(stream); });
        receive();
    }
}

void DeliverThroughClient(benchmark::State& timer) {
    const LogCapture quiet;
    RawPeer peer;
    SRPScheduler::Initialize();
    ScriptState state;
    state.Bind(BindNet);
    state.SetGlobal("port", peer.GetPort());
    state.DoString(kListener);
    state.DoString(R"(
        BaseNetClient.SetUseProcessBudgetLimit(false)
        local client = WebGLSocketNetClient.CreateNetClient()
        WebGLSocketNetClient.ListenMessage(client, OnMessage)
        client:Connect("127.0.0.1", port, false, function() client:StartReceive() end)
    )");
    const ScriptTable globals = state.GetGlobals();
    MeasureReceiving(timer, peer, [&] {
        globals.Set("count", 0);
        // OnMessage raises this global inside Update, so the loop ends only when all the messages
        // have reached Lua.
        while (globals.Get<int>("count") < kMessageCount) {
            SRPScheduler::Update();
        }
    });
    SRPScheduler::Dispose();
}

int ConnectTo(int port) {
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    // Set before connecting, because TCP agrees on its window scale during the handshake.
    setsockopt(connection, SOL_SOCKET, SO_RCVBUF, &kReadLength, sizeof kReadLength);
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    Require(connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0, "Cannot connect");
    return connection;
}

/// Calls the function on top of the stack for each whole frame, and returns the bytes that are left.
std::string_view CallForEachFrame(lua_State* lua, std::string_view pending, int& count) {
    while (pending.size() >= kFramePrefixSize) {
        uint32_t length = 0;
        std::memcpy(&length, pending.data(), kFramePrefixSize);
        if (pending.size() < kFramePrefixSize + length) {
            break;
        }
        // The call takes the function and its arguments off the stack, so a copy is pushed and the
        // original stays for the next frame.
        lua_pushvalue(lua, -1);
        lua_pushlstring(lua, pending.data() + kFramePrefixSize, length);
        lua_pushinteger(lua, length);
        lua_pcall(lua, 2, 0, 0);
        pending.remove_prefix(kFramePrefixSize + length);
        ++count;
    }
    return pending;
}

void DeliverBare(benchmark::State& timer) {
    RawPeer peer;
    const int connection = ConnectTo(peer.GetPort());
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    (void)luaL_dostring(lua, kListener);
    lua_getglobal(lua, "OnMessage");
    // What is left over is less than one small frame, so a full read always fits behind it.
    std::vector<char> buffer(2 * kReadLength);
    MeasureReceiving(timer, peer, [&] {
        size_t size = 0;
        for (int count = 0; count < kMessageCount;) {
            size += recv(connection, buffer.data() + size, kReadLength, 0);
            const std::string_view rest = CallForEachFrame(lua, {buffer.data(), size}, count);
            // The remainder points into this same buffer and may overlap its start, which rules
            // out memcpy.
            std::memmove(buffer.data(), rest.data(), rest.size());
            size = rest.size();
        }
    });
    lua_close(lua);
    close(connection);
}

const Benchmark deliver("net/deliver", 1.5, DeliverThroughClient, DeliverBare);

}  // namespace
}  // namespace Lightfoot
