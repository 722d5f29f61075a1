#pragma once

#include <span>
#include <string>

#include "base/byte_writer.h"
#include "client/loading/packs/pack_index.h"
#include "cook/content/cook_cache.h"

namespace Lightfoot::Cook {

struct PackedFile {
    std::string name;
    ByteSpan content;
};

/// What PackIndex<Entry> reads: a Lua pack, or the body of a bundle pack.
template <class Entry>
Bytes JoinWithIndex(std::span<const PackedFile> files) {
    ByteWriter writer;
    const auto indexSize = writer.Reserve();
    uint32_t offset = 0;
    for (const PackedFile& file : files) {
        const auto size = static_cast<uint32_t>(file.content.size());
        WriteRecord(writer, Entry{file.name, offset, size});
        offset += size;
    }
    writer.PatchLength(indexSize);
    for (const PackedFile& file : files) {
        writer.WriteBytes(file.content);
    }
    return writer.TakeBytes();
}

/// The body of the init-config pack: the table of sections, and the sections.
Bytes JoinSections(std::span<const ByteSpan> sections);

/// A pack header and the compressed body. Throws CookError for a body that the client would refuse as too large.
Bytes CompressPack(std::string_view name, ByteSpan body, CookCache& cache);

}  // namespace Lightfoot::Cook
