/*
 * Lays out packs as bytes: a table of offsets and sizes followed by its sections, or a header
 * followed by a body that the cache has compressed.
 */
#include "cook/content/pack_writer.h"

#include "client/shell/io/memory_stream_utility.h"
#include "cook/cook_error.h"

namespace Lightfoot::Cook {

Bytes JoinSections(std::span<const ByteSpan> sections) {
    ByteWriter writer;
    writer.WriteCount(sections.size());
    // Offsets count from the end of the table, so sections of 5 and 3 bytes are listed as (0, 5)
    // and (5, 3).
    size_t offset = 0;
    for (const ByteSpan section : sections) {
        writer.WriteCount(offset);
        writer.WriteCount(section.size());
        offset += section.size();
    }
    for (const ByteSpan section : sections) {
        writer.WriteBytes(section);
    }
    return writer.TakeBytes();
}

Bytes CompressPack(std::string_view name, ByteSpan body, CookCache& cache) {
    // A body of exactly the limit is refused too, before any time goes into compressing it.
    if (body.size() >= MemoryStreamUtility::kDecompressSizeLimit) {
        throw CookError(std::string(name), {}, "a pack must hold less than 100 MiB");
    }
    const Bytes compressed = cache.Compress(body);
    const PackHeader header{
        .bytesSize = MemoryStreamUtility::LzmaHeadByteSize + static_cast<int32_t>(compressed.size()),
        .compressFlag = PackHeader::kBrotli,
        .decompressSize = static_cast<int32_t>(body.size()),
    };
    ByteWriter writer;
    WriteRecord(writer, header);
    writer.WriteBytes(compressed);
    return writer.TakeBytes();
}

}  // namespace Lightfoot::Cook
