/*
 * Appends length-prefixed payloads to a byte buffer and reads the scene id out of a scene change
 * payload.
 */
#include "client/net/net_frame.h"

#include "base/byte_reader.h"
#include "base/errors.h"

namespace Lightfoot {

void AppendFrame(Bytes& frames, ByteSpan payload) {
    Require(std::in_range<uint32_t>(payload.size()), "The payload is too long for a frame");
    const auto length = static_cast<uint32_t>(payload.size());
    // Copied straight from memory, in the machine's byte order: on a little-endian one, length 5
    // becomes 05 00 00 00.
    const ByteSpan prefix(reinterpret_cast<const uint8_t*>(&length), kFramePrefixSize);
    frames.insert(frames.end(), prefix.begin(), prefix.end());
    frames.insert(frames.end(), payload.begin(), payload.end());
}

std::optional<int> ReadSceneChange(ByteSpan payload) {
    constexpr size_t kSceneIdOffset = 4;
    if (ReadMessageId(payload) != kSceneChangeMessageId) {
        return std::nullopt;
    }
    ByteReader reader(payload);
    reader.Seek(kSceneIdOffset);
    // Takes bytes 4 to 7, so a payload shorter than 8 bytes gives nothing.
    const int sceneId = reader.Read<int32_t>();
    return reader.IsFailed() ? std::nullopt : std::optional(sceneId);
}

}  // namespace Lightfoot
