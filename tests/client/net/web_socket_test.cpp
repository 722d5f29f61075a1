/*
 * Runs the WebSocket client against a Python peer in a child process, whose address path selects
 * how it behaves. Connect starts an attempt and ticks until it opens or closes, and the client's
 * events then fill the records of the base fixture. The tests cover framing, every way of ending,
 * the bounds on both queues, and TLS. One test drives the stream below the client directly.
 */
#include <cstdlib>

#include "base/scope_exit.h"
#include "client/net/socket_io.h"
#include "client/net/web_socket_net_client.h"
#include "tests/client/net/net_test.h"
#include "tests/support/child_process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_folder.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;

class WebSocketTest : public NetTest {
protected:
    WebSocketTest() { Listen(*client); }

    /// Returns its port.
    std::string StartPeer(const std::vector<std::string>& arguments = {}) {
        // Debian's own interpreter, which is the one that sees the python3-websockets package.
        std::vector<std::string> command{"/usr/bin/python3", GetProjectPath("tests/client/net/websocket_peer.py")};
        command.insert(command.end(), arguments.begin(), arguments.end());
        // The peer prints its port as its first line, so reading that line also waits until it has
        // started.
        return peer.emplace(command).ReadLine().value_or("");
    }

    void Connect(const std::string& address) {
        // Leftovers of an earlier attempt would end the wait below at once. Received messages are
        // kept, so a test that connects repeatedly clears them itself.
        outcomes.clear();
        disconnectCount = 0;
        log.Clear();
        client->ConnectByAddress(address, NoteOutcome());
        // A failed attempt never calls the outcome delegate, so the logged close must end the wait
        // as well.
        TickUntil([this] { return !outcomes.empty() || log.Count("OnSocketClose") > 0; });
    }

    /// Until the close and what came before it have been delivered.
    void AwaitClose() {
        // The close can be logged while messages are still queued, so both conditions are needed.
        TickUntil([this] { return log.Count("OnSocketClose") > 0 && client->GetReadMessageCount() == 0; });
    }

    std::optional<ChildProcess> peer;
    std::shared_ptr<WebSocketNetClient> client = std::make_shared<WebSocketNetClient>();
};

TEST_F(WebSocketTest, FramesAreCutAcrossMessagesAndFragments) {
    Connect("ws://127.0.0.1:" + StartPeer() + "/split");
    client->SendMsg(AsBytes("x"));
    // Three messages come from the peer, and the fourth is the client's own x sent back.
    TickUntil([this] { return received.size() == 4; });
    EXPECT_TRUE(received == std::vector<std::string>({Message(1, "first"), Message(2, "second"),
                                                      Message(3, std::string(150'000, 'x')), "x"}));
    // 150,000 bytes divided by 1024 is 146.5, logged as 146.
    EXPECT_EQ(log.Count("msgId=3, size=146kb"), 1);

    client->Disconnect();
    // Disconnect does not report from inside the call; the event arrives on a later tick.
    EXPECT_EQ(disconnectCount, 0);
    AwaitClose();
    EXPECT_EQ(disconnectCount, 1);
    EXPECT_EQ(log.Count("StatusCode: Normal, Reason: Normal Closure"), 1);
}

// The number of disconnect events tells the two endings apart: a close handshake gives one, while
// a broken connection, an invalid address or a refused attempt gives two. The status code and
// reason are checked through the log.
TEST_F(WebSocketTest, AnOrderlyEndIsOneDisconnectAndAFailureIsTwo) {
    struct Case {
        std::string address;
        bool opens;
        int disconnects;
        std::string_view logged;
        size_t messages = 0;
    };
    const std::string root = "ws://127.0.0.1:" + StartPeer();
    const Case cases[] = {
        {root + "/close/1001", true, 1, "StatusCode: Away, Reason: farewell"},
        {root + "/kick/5000", true, 1, "StatusCode: Normal, Reason: kicked", 5001},
        {root + "/close/4000", true, 1, "StatusCode: Unknown, Reason: farewell"},
        {root + "/abort", true, 2, "StatusCode: Abnormal"},
        {root + "/oversized", true, 2, "StatusCode: Abnormal, Reason: The peer announced"},
        {root + "/huge", true, 2, "StatusCode: Abnormal"},
        {"ws://127.0.0.1:1", false, 2, "StatusCode: Abnormal"},
        {"http://127.0.0.1", false, 2, "Reason: Invalid address"},
        {root + "/\r\nHeader: injected", false, 2, "Reason: Invalid address"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.address);
        received.clear();
        heardAtDisconnect.clear();
        Connect(each.address);
        AwaitClose();
        // A vector of one true when the connection opens, and an empty one when it does not.
        EXPECT_EQ(outcomes, std::vector<bool>(each.opens, true));
        EXPECT_EQ(disconnectCount, each.disconnects);
        EXPECT_EQ(log.Count(each.logged), 1) << testing::PrintToString(log.GetErrors());
        // A server's last words come before every disconnect.
        EXPECT_EQ(received.size(), each.messages);
        // Each disconnect must have seen the full message count: one entry of 5001 for the kick,
        // and two zeros for an abort.
        EXPECT_EQ(heardAtDisconnect, std::vector<size_t>(each.disconnects, each.messages));
    }
}

TEST_F(WebSocketTest, ASecondConnectLeavesTheFirstSocketOut) {
    const std::string root = "ws://127.0.0.1:" + StartPeer();
    client->ConnectByAddress(root + "/split", NoteOutcome());
    // Taken now because the second connect replaces the client's socket, and this handle is then
    // the only way to see the first one close.
    const std::shared_ptr<WebSocket> first = client->socket;
    bool hasFirstClosed = false;
    first->OnClose.Add([&](const CloseEventArgs&) { hasFirstClosed = true; });

    // No tick has run since the first attempt began, so it is replaced before it could report
    // anything.
    Connect(root + "/echo");
    TickUntil([&] { return hasFirstClosed; });
    client->SendMsg(AsBytes(Message(9)));
    TickUntil([this] { return !received.empty(); });
    EXPECT_THAT(received, ElementsAre(Message(9)));
    // A single outcome and no disconnect show that the first socket's opening and closing never
    // reached the client's listeners.
    EXPECT_THAT(outcomes, ElementsAre(true));
    EXPECT_EQ(disconnectCount, 0);
}

TEST_F(WebSocketTest, AFloodWaitsInThePeerWhileTheScriptsCatchUpAndArrivesWholeInOrder) {
    constexpr size_t kUnreadBound = 16 << 10;
    constexpr int kCount = 30'000;
    // The bounds are static and matter when a client is built, so the default client is replaced
    // by one made under the small bound. The new client needs its own listeners, and the defaults
    // are restored before anything else is built.
    BaseNetClient::SetQueueBounds({.maxUnreadBytes = kUnreadBound});
    client = std::make_shared<WebSocketNetClient>();
    Listen(*client);
    BaseNetClient::SetQueueBounds({});
    // With processing stopped, arriving messages stay in the unread queue and the bound has to
    // hold them back.
    client->SetStopProcess(true);
    Connect("ws://127.0.0.1:" + StartPeer() + "/flood/" + std::to_string(kCount));
    for (int tick = 0; tick < 200; ++tick) {
        Tick();
        std::this_thread::sleep_for(1ms);
        // The limit is 32768 divided by 8, so fewer than 4096 of the 30,000 messages may be
        // waiting here.
        ASSERT_LT(client->GetReadMessageCount() * 8, kUnreadBound * 2);
    }
    // The budget would spread the backlog over more ticks. TearDown switches it on again.
    BaseNetClient::SetUseProcessBudgetLimit(false);
    client->SetStopProcess(false);
    TickUntil([&] { return received.size() == kCount; });
    for (int index = 0; index < kCount; ++index) {
        ASSERT_EQ(received[index], Message(7, std::to_string(index)));
    }
}

TEST_F(WebSocketTest, APeerThatNeverReadsFailsTheConnectionPastTheUnsentBound) {
    BaseNetClient::SetQueueBounds({.maxUnsentBytes = 1 << 20});
    client = std::make_shared<WebSocketNetClient>();
    Listen(*client);
    BaseNetClient::SetQueueBounds({});
    Connect("ws://127.0.0.1:" + StartPeer() + "/deaf");
    const std::string message = Message(7, std::string(64 << 10, 'x'));
    // Buffers below the client absorb an unknown amount first, so the failing send cannot be
    // predicted. The cap of 2000 sends, about 125 MiB, only stops a loop that never fails.
    for (int sent = 0; disconnectCount == 0 && sent < 2000; ++sent) {
        client->SendMsg(AsBytes(message));
        Tick();
    }
    AwaitClose();
    EXPECT_EQ(log.Count("[WebSocketNetClient] Socket send error:"), 1);
    EXPECT_GT(disconnectCount, 0);
}

TEST_F(WebSocketTest, AFailedConnectionGivesBackWhatWaitedToBeSent) {
    const std::shared_ptr<WebSocketStream> stream =
        WebSocketStream::Open("ws://127.0.0.1:" + StartPeer() + "/deaf", SIZE_MAX);
    TickUntil([&] { return stream->IsOpen(); });
    const Bytes message(1 << 20, 'x');
    for (int sent = 0; sent < 64; ++sent) {
        stream->Send(message);
    }
    stream->Fail("the peer does not read");
    bool hasClosed = false;
    TickUntil([&] {
        // Events are drained until none is left, because the opening and others may come before
        // the close.
        while (const std::optional<WebSocketStream::SocketEvent> event = stream->TakeEvent()) {
            hasClosed = hasClosed || std::holds_alternative<CloseEventArgs>(*event);
        }
        return hasClosed;
    });
    // A send after the close must not be counted as waiting either.
    stream->Send(message);
    Linger();
    EXPECT_EQ(stream->GetUnsentBytes(), 0u);
}

TEST_F(WebSocketTest, TlsNeedsATrustedCertificateForTheRightName) {
    const TempFolder folder;
    const std::string certificate = folder / "certificate.pem";
    const std::string key = folder / "key.pem";
    ASSERT_EQ(ChildProcess({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=peer", "-addext",
                            "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate})
                  .Wait(),
              0);
    const std::string port = StartPeer({certificate, key});

    Connect("wss://127.0.0.1:" + port + "/echo");
    EXPECT_EQ(log.Count("Reason: certificate verify failed"), 1);

    // OpenSSL reads its trusted roots from this variable. The next attempt therefore fails on the
    // name alone, and the last one passes with both trust and name right.
    setenv("SSL_CERT_FILE", certificate.c_str(), true);
    // The environment belongs to the whole process, so the trust is withdrawn even when an
    // assertion leaves the test early.
    const ScopeExit distrust([] { unsetenv("SSL_CERT_FILE"); });
    Connect("wss://localhost:" + port + "/echo");
    EXPECT_EQ(log.Count("Reason: certificate verify failed"), 1);

    Connect("wss://127.0.0.1:" + port + "/echo");
    client->SendMsg(AsBytes(Message(9, "secret")));
    TickUntil([this] { return !received.empty(); });
    EXPECT_THAT(received, ElementsAre(Message(9, "secret")));
}

}  // namespace
}  // namespace Lightfoot
