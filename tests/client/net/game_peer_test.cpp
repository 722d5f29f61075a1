/*
 * Runs both client transports against a peer that sends every message straight back. Start creates
 * a client, connects it and sends its messages once the connection opens; the echoes collect in
 * the fixture's received list while the test ticks. One test compares the echoes, the other ends
 * clients at random moments and checks that nothing of them lives on.
 */
#include "serve/game/game_peer.h"

#include <random>

#include "client/net/net_client.h"
#include "client/net/web_socket_net_client.h"
#include "tests/client/net/net_test.h"

namespace Lightfoot {
namespace {

class GamePeerTest : public NetTest {
protected:
    /// A client of either transport, connecting, which sends `messages` once it is open.
    std::shared_ptr<BaseNetClient> Start(bool isWebSocket, const std::vector<std::string>& messages) {
        std::shared_ptr<BaseNetClient> client = NetClient::Create();
        if (isWebSocket) {
            std::exchange(client, std::make_shared<WebSocketNetClient>())->Clear();
        }
        Listen(*client);
        // The messages are copied because the callback runs after Start has returned. The client
        // is captured by reference, since a shared pointer held in its own callback could keep it
        // alive.
        client->Connect("127.0.0.1", peer.GetPort(), false, [messages, &opened = *client](bool) {
            opened.StartReceive();
            for (const std::string& message : messages) {
                opened.SendMsg(AsBytes(message));
            }
        });
        return client;
    }

    Serve::GamePeer peer{0, {.onMessage = &Serve::GamePeer::Send}};
};

TEST_F(GamePeerTest, SpeaksBothTransportsOnOnePort) {
    const std::vector<std::string> messages{"", Message(1, std::string(300'000, 'x')), Message(2, "last")};
    for (const bool isWebSocket : {false, true}) {
        Start(isWebSocket, messages);
        TickUntil([&] { return received.size() == messages.size(); });
        EXPECT_TRUE(std::exchange(received, {}) == messages);
    }
}

TEST_F(GamePeerTest, AClientMayBeEndedInAnyWayAtAnyMoment) {
    // The fixed seed repeats the same sequence of endings in every run.
    std::mt19937 random(2);
    const std::vector<std::string> messages(40, Message(1, std::string(2000, 'x')));
    for (int round = 0; round < 200; ++round) {
        std::shared_ptr<BaseNetClient> client = Start(round % 2 == 1, messages);
        int ticks = random() % 12;
        TickUntil([&] { return ticks-- == 0; });
        if (random() % 2 == 0) {
            client->Disconnect();
        }
        if (random() % 2 == 0) {
            client->Clear();
        } else {
            // Here the client is never told to end; the scheduler is torn down under it and
            // started afresh for the next round.
            SRPScheduler::Dispose();
            SRPScheduler::Initialize();
        }

        const std::weak_ptr<BaseNetClient> ended = std::exchange(client, nullptr);
        received.clear();
        Tick();
        EXPECT_TRUE(ended.expired());
        EXPECT_THAT(received, testing::IsEmpty());
    }
}

}  // namespace
}  // namespace Lightfoot
