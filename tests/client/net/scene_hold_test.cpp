/*
 * Checks that network messages keep their order while a scene change waits for its download. A raw
 * peer writes seven messages at once, and the asset server holds one download and fails another,
 * so the count received shows where delivery stops.
 */
#include "client/net/net_client.h"
#include "tests/client/net/net_test.h"
#include "tests/client/net/raw_peer.h"
#include "tests/support/scene_test.h"

namespace Lightfoot {
namespace {

using SceneHoldTest = SceneTest;

std::string SceneChange(char sceneId) {
    // The scene id is the third byte of the body, after two zero bytes.
    return Message(1100, std::string{0, 0, sceneId, 0, 0, 0});
}

TEST_F(SceneHoldTest, ASceneChangeAndWhatFollowsItWaitUntilTheDownloadHasEnded) {
    const std::string scene = MakeScene(MakeField(1));
    StartWithArt({{"a.rscene", scene},
                  {"b.rscene", scene},
                  {"c.rscene", scene},
                  {"lua/lib/startup.lua", "function RsceneEngine_GetSceneName(id) return ({'a', 'b', 'c'})[id] end"}});
    RawPeer peer;
    const std::shared_ptr<NetClient> client = NetClient::Create();
    std::vector<std::string> received;
    client->ReceiveEvent.Add([&](ByteSpan message) { received.emplace_back(AsText(message)); });
    bool isConnected = false;
    client->Connect("127.0.0.1", peer.GetPort(), false, [&](bool isCompleted) { isConnected = isCompleted; });
    StepUntil([&] { return isConnected; });
    peer.Accept();
    client->StartReceive();
    ASSERT_TRUE(LoadScene("a"));

    server.AddFault({.kind = Serve::FaultKind::Hold, .path = "scenes/map/b"});
    // A download that fails has also ended, so the change to c and the message after it must still
    // arrive.
    server.AddFault({.path = "scenes/map/c", .status = 404});
    // A scene change too short to name its scene is an ordinary message.
    const std::string shortSceneChange = Message(1100, std::string{0, 0, 2});
    // Scene 1 is already loaded and scene 9 has no name, so neither waits. With the short message
    // they make the three that arrive before scene 2 is held.
    const std::vector<std::string> sent{SceneChange(1), SceneChange(9), shortSceneChange, SceneChange(2),
                                        Message(7),     SceneChange(3), Message(8)};
    peer.Write(Frames(sent));
    StepUntil([&] { return server.GetHeldCount() == 1; });
    Step(5);
    EXPECT_EQ(received.size(), 3u);

    server.ReleaseHeld();
    StepUntil([&] {
        Step(1, 200ms);
        return received.size() == sent.size();
    });
    EXPECT_EQ(received, sent);
    EXPECT_EQ(logs.Count("场景数据加载失败"), 1);
    logs.Clear();
    client->Clear();
}

}  // namespace
}  // namespace Lightfoot
