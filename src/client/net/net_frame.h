#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/byte_reader.h"
#include "base/bytes.h"

// The wire format of both transports. A frame is a little-endian uint32 length and then that many bytes of payload;
// a payload begins with its uint16 message id.

namespace Lightfoot {

inline constexpr size_t kFramePrefixSize = sizeof(uint32_t);

/// A peer that announces more than this is broken or hostile.
inline constexpr size_t kMaxPayloadSize = 64 << 20;
inline constexpr char kOversizedFrameText[] = "The peer announced a message of more than 64 MiB.";

inline constexpr int kSceneChangeMessageId = 1100;

void AppendFrame(Bytes& frames, ByteSpan payload);

/// Nothing for a payload that is too short to hold an id. Inline, since delivery asks it of every message.
inline std::optional<int> ReadMessageId(ByteSpan payload) {
    ByteReader reader(payload);
    const int id = reader.Read<uint16_t>();
    return reader.IsFailed() ? std::nullopt : std::optional(id);
}

/// The scene that a scene change message names; nothing for any other payload.
std::optional<int> ReadSceneChange(ByteSpan payload);

}  // namespace Lightfoot
