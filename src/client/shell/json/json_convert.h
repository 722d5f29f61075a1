#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>

#include "client/shell/json/json_element.h"

namespace Lightfoot {

/// The text holds something that JsonConvert does not accept.
class JsonAnalysisException : public std::runtime_error {
public:
    JsonAnalysisException(const std::string& message, int index) : std::runtime_error(message), Index(index) {}

    /// Where in the text, in UTF-16 units.
    int Index;
};

/// Reads the JSON of the query server and the host. It differs from the standard in ways that callers rely on:
/// escapes stay as written, numbers have no exponent, "{}" is refused, "[1,2,]" is accepted, and whatever follows
/// the root is ignored.
class JsonConvert {
public:
    /// The deepest nesting that is read, so that a server's text cannot overflow the stack.
    static constexpr int kMaxDepth = 256;

    /// Returns a JsonArray or a JsonObject. Throws JsonAnalysisException for a fault in the text, and a plain
    /// std::runtime_error when the text ends too soon.
    static std::unique_ptr<JsonElement> AnalysisJson(std::string_view text);

    static bool IsHex(char16_t c);
};

}  // namespace Lightfoot
