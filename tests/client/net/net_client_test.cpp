/*
 * Drives a NetClient over a real local socket against a RawPeer that the test scripts by hand. The
 * usual path is Connect, then Queue to pile up messages in a paused client, then a resume whose
 * passes deliver them to the fixture's listeners and to Lua. Ticks move the work along, so the
 * tests tick until a condition holds or linger to show that nothing more comes. They cover
 * delivery order, the budget of each pass, listeners that change things mid-pass, bounded queues,
 * and the moment at which a disconnect is reported.
 */
#include "client/net/net_client.h"

#include <random>

#include "tests/client/net/net_test.h"
#include "tests/client/net/raw_peer.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;

// The running number makes a lost, doubled or swapped message visible; the text follows a two-byte
// id, so scripts read it with sub(3).
std::vector<std::string> NumberedMessages(int count, int id = 7, size_t padding = 0) {
    std::vector<std::string> messages;
    for (int index = 0; index < count; ++index) {
        messages.push_back(Message(id, std::to_string(index) + std::string(padding, '.')));
    }
    return messages;
}

class NetClientTest : public NetTest {
protected:
    // Listeners belong to one client, so a test that creates another must call Listen again.
    NetClientTest() { Listen(*client); }

    void Connect() {
        client->Connect("127.0.0.1", peer.GetPort(), false, NoteOutcome());
        TickUntil([this] { return !outcomes.empty(); });
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_THAT(outcomes, ElementsAre(true));
        peer.Accept();
        client->StartReceive();
    }

    /// Leaves the client paused, with these messages waiting.
    void Queue(const std::vector<std::string>& messages) {
        // The pause comes before the write, otherwise a tick could deliver part of the messages
        // and the exact count would never be reached.
        client->SetStopProcess(true);
        peer.Write(Frames(messages));
        TickUntil([&] { return client->GetReadMessageCount() == std::ssize(messages); });
    }

    /// Resumes, and returns how many messages each pass delivers until none is left.
    std::vector<size_t> CountPasses() {
        std::vector<size_t> counts;
        // Resuming delivers the first pass by itself, before any tick, so the loop counts first
        // and ticks afterwards. It needs an empty received list at the start and ends at the first
        // pass that delivers nothing.
        for (client->SetStopProcess(false); !received.empty(); Tick()) {
            counts.push_back(std::exchange(received, {}).size());
        }
        return counts;
    }

    // Declared before the client and therefore destroyed after it.
    RawPeer peer;
    std::shared_ptr<NetClient> client = NetClient::Create();
};

TEST_F(NetClientTest, FramesSplitAtRandomReachLuaWholeInOrderAndWithinTheBudget) {
    std::mt19937 random(1);
    std::vector<std::string> messages{"", "x"};
    for (int index = 0; index < 4000; ++index) {
        // The lengths run from 2 to 301 bytes, with a single one of 3 MiB. The first two bytes
        // stay zero, so the id is the same throughout; the rest may be any byte, zero included.
        std::string& message = messages.emplace_back(index == 1234 ? 3 << 20 : 2 + random() % 300, '\0');
        std::ranges::generate(message.begin() + 2, message.end(), [&] { return static_cast<char>(random()); });
    }
    state->SetGlobal("port", peer.GetPort());
    Run(R"(
        got = {}
        local client = WebGLSocketNetClient.CreateNetClient()
        WebGLSocketNetClient.ListenMessage(client, function(bytes, length)
            assert(#bytes == length)
            got[#got + 1] = bytes
        end)
        client:Connect("127.0.0.1", port, false, function(isOpen)
            client:StartReceive()
            client:StartReceive()
        end)
    )");
    // The script keeps its client only in a local, so the collection shows that an open connection
    // does not depend on a reference from Lua.
    Run("collectgarbage()");
    // Writing needs a thread of its own, since a full socket would block it until the main thread
    // ticks. From here on only this thread uses the random generator. Pieces of 1 to 3000 bytes
    // also cut through the length fields.
    const std::jthread writer([&, stream = Frames(messages)] {
        peer.Accept();
        for (ByteSpan rest = stream; !rest.empty();) {
            const size_t size = std::min<size_t>(rest.size(), 1 + random() % 3000);
            peer.Write(rest.first(size));
            rest = rest.subspan(size);
        }
    });

    size_t count = 0;
    TickUntil([&] {
        const size_t before = std::exchange(count, Eval<int>("#got"));
        EXPECT_LE(count - before, 200u);
        return count == messages.size();
    });
    EXPECT_TRUE(Eval<std::vector<std::string>>("got") == messages);
}

TEST_F(NetClientTest, ScriptsListenInOrderUntilTheyClear) {
    state->SetGlobal("port", peer.GetPort());
    Run(R"(
        assert(not WebGLSocketNetClient.IsUseWebSocket())
        heard, opened = {}, {}
        client = WebGLSocketNetClient.CreateNetClient()
        assert(client ~= WebGLSocketNetClient.CreateNetClient())
        WebGLSocketNetClient.ListenMessage(client, function(bytes, length) heard[#heard + 1] = "a" .. length end)
        WebGLSocketNetClient.ListenMessage(client, function(bytes, length) heard[#heard + 1] = "b" .. bytes end)
        WebGLSocketNetClient.ListenDisconnect(client, function() heard[#heard + 1] = "gone" end)
        client:Connect("127.0.0.1", port, false, function(isOpen)
            opened[#opened + 1] = isOpen
            client:StartReceive()
        end)
    )");
    TickUntil([this] { return Eval<int>("#opened") == 1; });
    peer.Accept();
    peer.Write(Frames({"xy", "z"}));
    TickUntil([this] { return Eval<int>("#heard") == 4; });
    peer.Close();
    TickUntil([this] { return Eval<int>("#heard") == 5; });
    // Both listeners hear a message before the next one is delivered: "xy" gives a2 and bxy, then
    // "z" gives a1 and bz.
    EXPECT_EQ(Eval<std::vector<std::string>>("heard"), (std::vector<std::string>{"a2", "bxy", "a1", "bz", "gone"}));

    Run("client:Clear() client:SendMsg('again')");
    EXPECT_EQ(Eval<int>("#heard"), 5);
}

TEST_F(NetClientTest, TheBudgetFollowsTheBacklog) {
    Connect();
    std::vector<int> warnings;
    client->OnReadCountWarningEvent = [&](int count) { warnings.push_back(count); };

    Queue(NumberedMessages(60));
    // The first pass is larger because of the backlog, then tens follow until the rest: 12 + 4 *
    // 10 + 8 = 60.
    EXPECT_THAT(CountPasses(), ElementsAre(12, 10, 10, 10, 10, 8));

    Queue(NumberedMessages(2300));
    EXPECT_EQ(CountPasses().front(), 200u);
    // A warning carries what is left after a pass: 2300 - 200 = 2100, then 2100 - 200 = 1900. No
    // later pass warns.
    EXPECT_THAT(warnings, ElementsAre(2100, 1900));

    BaseNetClient::SetUseProcessBudgetLimit(false);
    Queue(NumberedMessages(500));
    EXPECT_THAT(CountPasses(), ElementsAre(500));
}

TEST_F(NetClientTest, AnIdThatHasReachedItsCapEndsEveryPass) {
    Connect();
    client->SetReadMsgMaxCount(7, 3);
    client->SetReadMsgMaxCount(7, 100);
    Queue({Message(7), Message(7), Message(8), Message(7), Message(7), "\x07", Message(8), Message(7), Message(8)});
    // The cap of 3 stands although 100 was set after it. The first pass ends at the third 7, after
    // four messages. The count is not reset, so each further 7 ends its pass at once: one message,
    // then three, then the last 8 alone. The one-byte message is too short for an id and does not
    // count as a 7.
    EXPECT_THAT(CountPasses(), ElementsAre(4, 1, 3, 1));
}

TEST_F(NetClientTest, AHandlerMayResumeOrClearItsClient) {
    Connect();
    const std::vector<std::string> messages = NumberedMessages(6);
    client->ReceiveEvent.Add([this](ByteSpan) {
        client->SetStopProcess(false);
        // The fixture's listener runs first, so this is the fourth message. The test's only
        // reference is dropped inside the client's own pass, which must still unwind properly and
        // deliver neither of the two messages left. The resume above must not start a nested pass
        // either.
        if (received.size() == 4) {
            std::exchange(client, nullptr)->Clear();
        }
    });
    Queue(messages);
    client->SetStopProcess(false);
    Linger();
    EXPECT_THAT(received, testing::ElementsAreArray(messages.data(), 4));
}

TEST_F(NetClientTest, HandlersThatChangeTheListenersOrEndTheScriptsMidPassLeaveTheOthersHearingInOrder) {
    Connect();
    state->SetGlobal("client", std::static_pointer_cast<BaseNetClient>(client));
    Run(R"(heard = 0
           WebGLSocketNetClient.ListenMessage(client, function() heard = heard + 1 end))");
    std::vector<std::string> late;
    int calls = 0;
    const DelegateId first = client->ReceiveEvent.Add([&](ByteSpan) {
        ++calls;
        if (calls == 1) {
            client->ReceiveEvent.Add([&](ByteSpan message) { late.emplace_back(AsText(message)); });
        } else if (calls == 2) {
            // The script listener was added earlier, so it has already heard the second message
            // when the scripts are ended under it.
            EXPECT_EQ(Eval<int>("heard"), 2);
            state.reset();
        } else {
            client->ReceiveEvent.Remove(first);
        }
    });
    const std::vector<std::string> messages = NumberedMessages(5);
    Queue(messages);
    client->SetStopProcess(false);
    Linger();

    // The fixture's listener hears everything; the one added during the first message hears from the second on, and
    // the remover itself stops after the third.
    EXPECT_EQ(received, messages);
    EXPECT_THAT(late, testing::ElementsAreArray(messages.data() + 1, 4));
    EXPECT_EQ(calls, 3);
}

TEST_F(NetClientTest, AScriptListenerThatFailsIsLoggedAndTheOthersAndTheNextMessagesStillArrive) {
    Connect();
    state->SetGlobal("client", std::static_pointer_cast<BaseNetClient>(client));
    // sub(3) skips the id, so only the second of the three messages, numbered 1, raises the error.
    Run(R"(WebGLSocketNetClient.ListenMessage(client, function(bytes)
               if bytes:sub(3) == "1" then error("cannot read") end
           end))");
    int laterCalls = 0;
    client->ReceiveEvent.Add([&](ByteSpan) { ++laterCalls; });
    const std::vector<std::string> messages = NumberedMessages(3);
    Queue(messages);
    client->SetStopProcess(false);
    Linger();

    EXPECT_EQ(received, messages);
    EXPECT_EQ(laterCalls, 3);
    EXPECT_EQ(log.Count("cannot read"), 1);
}

TEST_F(NetClientTest, TheFirstMessageLeavesAloneAndTheRestInGroupsOfTenATick) {
    Connect();
    std::vector<int> warnings;
    client->OnWriteCountWarningEvent = [&](int count) { warnings.push_back(count); };
    const std::vector<std::string> messages = NumberedMessages(105);
    for (const std::string& message : messages) {
        client->SendMsg(AsBytes(message));
    }
    EXPECT_THAT(warnings, ElementsAre(100));

    std::vector<int> unsent{client->GetWriteMessageCount()};
    TickUntil([&] {
        if (client->GetWriteMessageCount() != unsent.back()) {
            unsent.push_back(client->GetWriteMessageCount());
        }
        return unsent.back() == 0;
    });
    // The first send leaves at once, so 104 of 105 wait. Ten go with each further step until 4 are
    // left, and those leave together. The warning came once, when the count reached 100, and not
    // again for the sends after it.
    EXPECT_THAT(unsent, ElementsAre(104, 94, 84, 74, 64, 54, 44, 34, 24, 14, 4, 0));
    EXPECT_EQ(peer.Read(Frames(messages).size()), Frames(messages));
}

TEST_F(NetClientTest, DisconnectGivesASlowReaderEveryFrameAndRaisesOneEvent) {
    Connect();
    // Far more than the system buffers, so that the first message is still in flight when Disconnect gives up waiting.
    const std::vector<std::string> messages = NumberedMessages(3, 7, 8 << 20);
    for (const std::string& message : messages) {
        client->SendMsg(AsBytes(message));
    }
    client->Disconnect();
    EXPECT_EQ(disconnectCount, 1);

    // These arrive after Disconnect and must not reach the listeners, although the peer can still
    // write them.
    peer.Write(Frames(NumberedMessages(100)));
    EXPECT_TRUE(peer.ReadToEnd() == Frames(messages));
    peer.Close();
    Linger();
    EXPECT_EQ(disconnectCount, 1);
    EXPECT_THAT(received, testing::IsEmpty());
}

TEST_F(NetClientTest, WhatArrivedBeforeThePeerClosedIsDeliveredWithinTheBudgetBeforeTheDisconnect) {
    Connect();
    std::vector<std::string> messages = NumberedMessages(10'000);
    messages.push_back(Message(9, "kicked: logged in elsewhere"));
    Queue(messages);
    peer.Close();
    Linger(300ms);  // Time enough for the client to see the end, which shows nowhere yet.
    EXPECT_EQ(disconnectCount, 0) << "a paused client hears of the end after what came before it";

    // A send on the closed client fails too, and its disconnect waits behind the same messages.
    client->SendMsg(AsBytes(Message(2)));
    client->SetStopProcess(false);
    // Resuming has already delivered one pass, which must not count towards the first tick.
    size_t count = received.size();
    TickUntil([&] {
        const size_t before = std::exchange(count, received.size());
        EXPECT_LE(count - before, 200u);
        return disconnectCount > 0;
    });
    EXPECT_TRUE(received == messages);
    // One entry stems from the peer's end and one from the failed send; both came after the last
    // message.
    EXPECT_THAT(heardAtDisconnect, ElementsAre(messages.size(), messages.size()));

    client->Disconnect();
    client->SendMsg(AsBytes(Message(2)));
    Linger();
    // The two calls above add one event between them.
    EXPECT_EQ(disconnectCount, 3);
}

TEST_F(NetClientTest, WhatWasReadBeforeASendFailedIsDeliveredBeforeTheDisconnect) {
    BaseNetClient::SetQueueBounds({.maxUnsentBytes = 1 << 10});
    client = NetClient::Create();
    Listen(*client);
    // The client keeps the bounds that were set when it was created, so the defaults can return
    // before it connects.
    BaseNetClient::SetQueueBounds({});
    Connect();
    std::vector<std::string> messages = NumberedMessages(100);
    messages.push_back(Message(9, "kicked: logged in elsewhere"));
    peer.Write(Frames(messages));
    std::this_thread::sleep_for(300ms);  // The receive ends and posts what it read, which no tick has taken yet.

    // The first send passes the unsent bound, which ends the connection; the second finds it closed.
    client->SendMsg(AsBytes(Message(7, std::string(2 << 10, 'x'))));
    client->SendMsg(AsBytes(Message(2)));
    EXPECT_EQ(disconnectCount, 0) << "the scripts hear of the end after what came before it";
    TickUntil([this] { return disconnectCount == 2; });
    EXPECT_TRUE(received == messages);
    // Each of the two sends reports its own disconnect, and both wait for all that was read.
    EXPECT_THAT(heardAtDisconnect, ElementsAre(messages.size(), messages.size()));
    Linger();
    EXPECT_EQ(disconnectCount, 2);
}

TEST_F(NetClientTest, AFloodWaitsInThePeerWhileTheScriptsCatchUpAndArrivesWholeInOrder) {
    constexpr size_t kUnreadBound = 64 << 10;
    constexpr size_t kOneRead = 1 << 20;
    BaseNetClient::SetQueueBounds({.maxUnreadBytes = kUnreadBound});
    client = NetClient::Create();
    Listen(*client);
    Connect();
    client->SetStopProcess(true);
    const std::vector<std::string> messages = NumberedMessages(300'000);
    // The write blocks once the client stops reading, so it needs its own thread.
    std::thread flood([&] { peer.Write(Frames(messages)); });

    for (int tick = 0; tick < 200; ++tick) {
        Tick();
        std::this_thread::sleep_for(1ms);
        client->StartReceive();  // A script that asks again does not lift the hold.
        // What the client holds stays within its bound and one read of the socket.
        ASSERT_LT(static_cast<size_t>(client->GetReadMessageCount()) * 7, kUnreadBound + kOneRead);
    }
    // At 200 messages a pass the backlog would take some 1,500 ticks.
    BaseNetClient::SetUseProcessBudgetLimit(false);
    client->SetStopProcess(false);
    TickUntil([&] { return received.size() == messages.size(); });
    flood.join();
    BaseNetClient::SetQueueBounds({});
    EXPECT_TRUE(received == messages);
}

TEST_F(NetClientTest, APeerThatNeverReadsFailsTheSendPastTheUnsentBound) {
    BaseNetClient::SetQueueBounds({.maxUnsentBytes = 1 << 20});
    client = NetClient::Create();
    Listen(*client);
    BaseNetClient::SetQueueBounds({});
    Connect();
    const std::string message = Message(7, std::string(64 << 10, 'x'));
    int sent = 0;
    for (; disconnectCount == 0 && sent < 100; ++sent) {
        client->SendMsg(AsBytes(message));
    }
    EXPECT_EQ(sent, 16) << "the sixteenth message passes a MiB";
    // Each frame takes 65,536 + 2 + 4 = 65,542 bytes. Fifteen make 983,130, still below 1,048,576;
    // the sixteenth brings the total to 1,048,672.
    EXPECT_EQ(log.Count("[NetClient]Socket send error: 1048672 bytes wait for a peer that does not read"), 1);
    EXPECT_EQ(client->GetWriteMessageCount(), 0) << "the queue is given back";
    Linger();
    EXPECT_EQ(disconnectCount, 1);
}

TEST_F(NetClientTest, AnAbsurdLengthBreaksTheConnection) {
    Connect();
    Bytes stream = Frames({Message(1)});
    // These four bytes stand where the next frame's length belongs and are far above the limit
    // that the log names. The valid message before them is still delivered.
    stream.insert(stream.end(), {0xfe, 0xff, 0xff, 0xff});
    peer.Write(stream);
    TickUntil([this] { return disconnectCount == 1 && !received.empty(); });
    EXPECT_EQ(log.Count("64 MiB"), 1);
    EXPECT_THAT(peer.ReadToEnd(), testing::IsEmpty());
}

TEST_F(NetClientTest, OnlyAnUnresolvedNameAllowsAnotherAttempt) {
    // The temporary peer is gone at the end of this statement, so nothing listens on its port.
    const int closedPort = RawPeer().GetPort();
    client->Connect("no such host", closedPort, false, NoteOutcome());
    client->Connect("127.0.0.1", peer.GetPort(), false, NoteOutcome());
    // No tick has passed, so this is the second call being turned down while the first is still
    // resolving its name; the first reports its own failure later.
    EXPECT_THAT(outcomes, ElementsAre(false));
    TickUntil([this] { return outcomes.size() == 2; });
    EXPECT_EQ(log.Count("[NetClient]Connect failed: can not resolve DNS."), 1);

    client->Connect("127.0.0.1", closedPort, false, NoteOutcome());
    TickUntil([this] { return outcomes.size() == 3; });
    EXPECT_EQ(log.Count("[NetClient]Socket receive: Connection refused"), 1);

    client->Connect("127.0.0.1", peer.GetPort(), false, NoteOutcome());
    // The peer does listen on this port, so the immediate false comes from the client itself:
    // after a refused connection it takes no further attempt.
    EXPECT_THAT(outcomes, ElementsAre(false, false, false, false));
    EXPECT_EQ(disconnectCount, 0);
}

}  // namespace
}  // namespace Lightfoot
