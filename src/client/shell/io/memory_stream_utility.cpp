/*
 * Validates a pack's header and decodes its body into memory that the caller supplies.
 */
#include "client/shell/io/memory_stream_utility.h"

namespace Lightfoot {

bool MemoryStreamUtility::TryReadLzmaHeader(ByteSpan pack, PackHeader& header) {
    ByteReader reader = ByteReader(pack).GetRange(0, LzmaHeadByteSize);
    if (!ReadRecord(reader, header)) {
        return false;
    }
    const bool isKnownFlag = header.compressFlag == PackHeader::kStored || header.UseCompress();
    // A size of zero passes, the limit itself does not: 0x63FFFFF is the largest accepted.
    return isKnownFlag && header.decompressSize >= 0 && header.decompressSize < kDecompressSizeLimit;
}

bool MemoryStreamUtility::CheckVaildLzmaBytes(ByteSpan pack) {
    PackHeader header;
    // Compares by value across signedness, so a negative bytesSize matches no pack.
    return TryReadLzmaHeader(pack, header) && std::cmp_equal(header.bytesSize, pack.size());
}

DecodeResult MemoryStreamUtility::DeCompressToFixStreamInBrotli(ByteSpan source, std::span<uint8_t> target,
                                                                size_t srcOffset) {
    // An offset past the end is clamped to it, because subspan beyond the size is undefined.
    return BrotliDecompress(source.subspan(std::min(srcOffset, source.size())), target);
}

DecodeResult MemoryStreamUtility::DeCompressToBytes(ByteSpan source, std::span<uint8_t> target) {
    return BrotliDecompress(source, target);
}

}  // namespace Lightfoot
