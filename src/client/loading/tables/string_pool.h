#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"

namespace Lightfoot {

/// The texts that content tables, records and scripts name by id. Beside them it keeps a ring of texts that scripts
/// have handed in, so that they can pass a number in its place. It lasts across restarts. Main thread only.
class StringPool {
public:
    /// The id that stands for no text at all.
    static constexpr int kNone = 0;
    static constexpr int maxLuaStrCount = 2000;

    /// Replaces the pool and empties the ring, unless the content is that of the last start. False when damaged.
    static bool ReadDataInBuffer(ByteSpan section);
    /// The same for a client that runs without bundles.
    static void ReadDataInSo(const std::vector<std::string>& strings);

    /// Empty for an id outside the pool. Good until the pool is replaced.
    static const std::string& GetString(int id);
    /// The same without making a string of it, for those who read or copy the text once.
    static std::string_view GetView(int id);

    /// Empties the ring.
    static void Initialize();
    /// An id that is good until the ring has gone round; -1 for the empty text.
    static int LuaStringToId(std::string_view text);
    static const std::string& IdToLuaString(int id);
};

}  // namespace Lightfoot
