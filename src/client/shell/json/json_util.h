#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/prelude.h"

namespace Lightfoot {

/// Reads standard JSON, with its escapes decoded, as the host's messages need.
class JsonUtil {
public:
    /// Reads an array of strings. Gives nothing for "null", and throws for any other text.
    static std::optional<std::vector<std::string>> FromJson(std::string_view text);
};

}  // namespace Lightfoot
