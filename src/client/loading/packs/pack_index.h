#pragma once

// Bundle packs and Lua packs are laid out alike: the size of the index in bytes, the index, and then the files.

#include <optional>
#include <string>
#include <vector>

#include "base/record_archive.h"

namespace Lightfoot {

/// Where one file lies in a pack. The two kinds differ in the width of the name's length.
template <class NameLength>
struct PackEntry {
    std::string name;
    /// From the end of the index.
    uint32_t offset = 0;
    uint32_t size = 0;
};

using BundlePackEntry = PackEntry<int16_t>;
using LuaPackEntry = PackEntry<int32_t>;

template <class Archive, class NameLength>
void Fields(Archive& archive, PackEntry<NameLength>& entry) {
    archive.String("name", entry.name, StoredAs<NameLength>());
    archive.Value("offset", entry.offset);
    archive.Value("size", entry.size);
}

template <class Entry>
struct PackIndex {
    /// Nothing unless the index is whole and every entry lies inside the pack.
    static std::optional<PackIndex> Read(ByteSpan pack) {
        ByteReader reader(pack);
        ByteReader entryReader = reader.ReadRange(reader.ReadCount());
        PackIndex index{.headEndPos = reader.GetPosition()};
        while (!entryReader.IsAtEnd()) {
            Entry& entry = index.entries.emplace_back();
            ReadRecord(entryReader, entry);
            if (uint64_t{entry.offset} + entry.size > reader.GetRemaining()) {
                entryReader.Fail();
            }
        }
        return entryReader.IsFailed() ? std::nullopt : std::optional(std::move(index));
    }

    size_t headEndPos = 0;
    std::vector<Entry> entries;
};

}  // namespace Lightfoot
