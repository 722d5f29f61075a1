/*
 * Converts text to a list of strings through nlohmann::json, where one element of another type
 * fails the whole conversion.
 */
#include "client/shell/json/json_util.h"

#include <nlohmann/json.hpp>

namespace Lightfoot {

std::optional<std::vector<std::string>> JsonUtil::FromJson(std::string_view text) {
    const nlohmann::json root = nlohmann::json::parse(text);
    // Null must leave here, because the conversion below throws on it.
    if (root.is_null()) {
        return std::nullopt;
    }
    return root.get<std::vector<std::string>>();
}

}  // namespace Lightfoot
