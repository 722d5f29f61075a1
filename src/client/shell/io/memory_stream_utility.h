#pragma once

#include <span>

#include "base/compression.h"
#include "base/record_archive.h"

namespace Lightfoot {

/// What stands in front of every downloaded pack.
struct PackHeader {
    static constexpr int32_t kStored = 0;
    static constexpr int32_t kBrotli = 1;

    /// Of the whole file, this header included.
    int32_t bytesSize = 0;
    int32_t compressFlag = kStored;
    int32_t decompressSize = 0;

    bool UseCompress() const { return compressFlag == kBrotli; }
};

template <class Archive>
void Fields(Archive& archive, PackHeader& header) {
    archive.Value("bytesSize", header.bytesSize);
    archive.Value("compressFlag", header.compressFlag);
    archive.Value("decompressSize", header.decompressSize);
}

/// Checks pack headers and decodes pack bodies. "Lzma" is the packs' historical name; their bodies are Brotli.
class MemoryStreamUtility {
public:
    static constexpr int LzmaHeadByteSize = 12;

    /// A decompressed size must lie below this.
    static constexpr int32_t kDecompressSizeLimit = 0x6400000;

    /// False when the header is short or makes no sense; `header` then holds what could be read, for the log.
    static bool TryReadLzmaHeader(ByteSpan pack, PackHeader& header);

    /// Whether the header is valid and states the size that the pack has.
    static bool CheckVaildLzmaBytes(ByteSpan pack);

    /// Decodes the stream that starts at `srcOffset`. Parse the target only when the result Delivered the stated size.
    [[nodiscard]] static DecodeResult DeCompressToFixStreamInBrotli(ByteSpan source, std::span<uint8_t> target,
                                                                    size_t srcOffset = LzmaHeadByteSize);

    /// The same for a stream without a header.
    [[nodiscard]] static DecodeResult DeCompressToBytes(ByteSpan source, std::span<uint8_t> target);
};

}  // namespace Lightfoot
