#pragma once

#include <string>
#include <utility>

#include "base/byte_writer.h"

namespace Lightfoot {

/// A glTF binary: the JSON chunk, then the buffer's chunk, each padded as the format asks.
inline std::string MakeGlb(std::string json, std::string buffer) {
    constexpr uint32_t kVersion = 2;
    constexpr uint32_t kJsonChunk = 0x4E4F534A;
    constexpr uint32_t kBufferChunk = 0x004E4942;
    json.resize((json.size() + 3) / 4 * 4, ' ');
    buffer.resize((buffer.size() + 3) / 4 * 4, '\0');
    ByteWriter file;
    file.WriteBytes(AsBytes("glTF"));
    file.Write<uint32_t>(kVersion);
    file.Write<uint32_t>(12 + 8 + json.size() + 8 + buffer.size());
    for (const auto& [type, chunk] : {std::pair{kJsonChunk, &json}, std::pair{kBufferChunk, &buffer}}) {
        file.Write<uint32_t>(chunk->size());
        file.Write<uint32_t>(type);
        file.WriteBytes(AsBytes(*chunk));
    }
    return std::string(AsText(file.TakeBytes()));
}

}  // namespace Lightfoot
