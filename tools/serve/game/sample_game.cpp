/*
 * Plays a small game server for a client: login, chat, and travel between two scenes. The
 * constructor starts the peer, then patches the query answer so that both listed servers lead to
 * its port. OnMessage picks the action by message id, and `players` holds the connections that
 * have logged in.
 */
#include "serve/game/sample_game.h"

#include <nlohmann/json.hpp>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/digest.h"
#include "client/net/net_frame.h"

namespace Lightfoot::Serve {
namespace {

static_assert(SampleGame::kSceneChange == kSceneChangeMessageId);

constexpr int kFirstScene = 1;
constexpr int kLastScene = 2;

void Append(ByteWriter& message, int32_t number) {
    message.Write<int32_t>(number);
}

void Append(ByteWriter& message, std::string_view text) {
    message.WriteBytes(AsBytes(text));
    message.WriteZeros(1);
}

// Writes the id, two zero bytes and then the fields: a number takes four bytes, and a text its
// bytes and a zero. An id with the texts "ab" and "hi" makes 10 bytes.
Bytes MakeMessage(SampleGame::MessageId id, const auto&... fields) {
    ByteWriter message;
    message.Write<uint16_t>(id);
    message.WriteZeros(sizeof(uint16_t));
    (Append(message, fields), ...);
    return message.GetBytes();
}

std::string ReadText(ByteReader& reader) {
    std::string text;
    // The closing zero is consumed too, so the next call starts at the following text.
    while (const auto letter = reader.Read<char>()) {
        text += letter;
    }
    return text;
}

}  // namespace

SampleGame::SampleGame(int port, ContentServer& queryServer)
    : peer(port, {.onMessage = std::bind_front(&SampleGame::OnMessage, this),
                  .onClose = [this](GamePeer&, ConnectionId connection) { players.erase(connection); }}) {
    nlohmann::json answer;
    for (const char* name : {"青城 Qingcheng", "峨眉 Emei"}) {
        answer["server_list"].push_back({{"name", name}, {"host", "127.0.0.1"}, {"port", GetPort()}});
    }
    queryServer.PatchQueryAnswer(answer.dump());
}

void SampleGame::OnMessage(GamePeer& sender, ConnectionId connection, ByteSpan payload) {
    ByteReader reader(payload);
    const auto id = reader.Read<uint16_t>();
    reader.Skip(sizeof(uint16_t));
    const bool isPlayer = players.contains(connection);
    if (id == kLogin) {
        // Read in its own statement, since the order in which arguments are evaluated is not fixed
        // and the name comes first in the message.
        const std::string name = ReadText(reader);
        Login(sender, connection, name, ReadText(reader));
    } else if (id == kSay && isPlayer) {
        const Bytes said = MakeMessage(kSaid, players[connection], ReadText(reader));
        for (const auto& [listener, name] : players) {
            sender.Send(listener, said);
        }
    } else if (id == kTravel && isPlayer) {
        // Scenes out of range go to the nearest one: 7 becomes 2, and 0 becomes 1.
        sender.Send(connection, MakeMessage(kSceneChange, std::clamp(reader.Read<int32_t>(), kFirstScene, kLastScene)));
    } else {
        // Unknown messages are echoed, as are chat and travel before a login.
        sender.Send(connection, payload);
    }
}

void SampleGame::Login(GamePeer& sender, ConnectionId connection, const std::string& name, std::string_view password) {
    const std::string digest = Md5Hex(AsBytes(password));
    // The first login with a name sets its password, and later ones must match it. An empty name
    // is refused before anything is stored.
    const bool isAccepted = !name.empty() && passwordDigests.try_emplace(name, digest).first->second == digest;
    sender.Send(connection, MakeMessage(kLoginResult, int32_t{isAccepted}));
    if (isAccepted) {
        players[connection] = name;
        sender.Send(connection, MakeMessage(kSceneChange, kFirstScene));
    }
}

}  // namespace Lightfoot::Serve
