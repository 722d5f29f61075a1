#pragma once

#include <string>
#include <string_view>

#include "base/byte_writer.h"
#include "base/ordered_map.h"

namespace Lightfoot::Cook {

/// Collects the strings of the client's StringPool. Ids follow the order of arrival, so only the main thread adds.
class StringTable {
public:
    StringTable() { Add(""); }

    /// The same id for the same text; 0 for the empty one.
    int32_t Add(std::string_view text) {
        ids.TryAdd(text, static_cast<int32_t>(ids.size()));
        return ids.At(text);
    }

    void Write(ByteWriter& section) const {
        section.WriteCount(ids.size());
        size_t start = ids.size() * sizeof(int32_t);
        for (const auto& [text, id] : ids) {
            section.WriteCount(start);
            start += text.size();
        }
        for (const auto& [text, id] : ids) {
            section.WriteText(text);
        }
    }

private:
    OrderedMap<std::string, int32_t> ids;
};

}  // namespace Lightfoot::Cook
