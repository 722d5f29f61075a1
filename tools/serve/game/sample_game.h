#pragma once

#include <map>
#include <string>

#include "serve/content_server.h"
#include "serve/game/game_peer.h"

namespace Lightfoot::Serve {

/// The sample's game server. A message is its uint16 id, two bytes of zero, and then int32 numbers, or texts that each
/// end with a zero byte. Any message that is not the sample's is sent back as it came.
class SampleGame {
public:
    enum MessageId : uint16_t {
        kLogin = 1001,        ///< Name and password. The first login under a name sets its password.
        kLoginResult = 1002,  ///< 1 when it is accepted, and a scene change follows; else 0.
        kSceneChange = 1100,  ///< The scene's id.
        kSay = 1201,          ///< A text, from a player who has logged in.
        kSaid = 1202,         ///< Name and text, to every player.
        kTravel = 1301,       ///< The id of the wanted scene, from a player who has logged in.
    };

    /// Listens, and enters itself in the "server_list" of the query's answer. Throws as GamePeer does.
    SampleGame(int port, ContentServer& queryServer);

    int GetPort() const { return peer.GetPort(); }

private:
    using ConnectionId = GamePeer::ConnectionId;

    void OnMessage(GamePeer& sender, ConnectionId connection, ByteSpan payload);
    void Login(GamePeer& sender, ConnectionId connection, const std::string& name, std::string_view password);

    std::map<std::string, std::string> passwordDigests;
    std::map<ConnectionId, std::string> players;

    /// Last, since its thread uses the others.
    GamePeer peer;
};

}  // namespace Lightfoot::Serve
