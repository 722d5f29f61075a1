#pragma once

#include <string>
#include <string_view>

#include "base/byte_writer.h"
#include "base/ordered_map.h"

namespace Lightfoot::Cook {

/// The count, where each string starts, and then the strings.
inline void WriteStringBlock(ByteWriter& section, const std::vector<std::string>& strings) {
    section.WriteCount(strings.size());
    size_t start = strings.size() * sizeof(int32_t);
    for (const std::string& text : strings) {
        section.WriteCount(start);
        start += text.size();
    }
    for (const std::string& text : strings) {
        section.WriteText(text);
    }
}

/// Collects the strings of the client's StringPool. Ids follow the order of arrival, so only the main thread adds.
class StringTable {
public:
    StringTable() { Add(""); }

    /// The same id for the same text; 0 for the empty one.
    int32_t Add(std::string_view text) {
        ids.TryAdd(text, static_cast<int32_t>(ids.size()));
        return ids.At(text);
    }

    void Write(ByteWriter& section) const { WriteStringBlock(section, ids.GetKeys()); }

private:
    OrderedMap<std::string, int32_t> ids;
};

}  // namespace Lightfoot::Cook
