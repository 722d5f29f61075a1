#include "cook/json_source.h"

#include <nlohmann/json.hpp>

#include "base/strings.h"

namespace Lightfoot::Cook {
namespace {

using Json = nlohmann::ordered_json;

/// Leaves room for the levels that an importer may put around a tree.
constexpr int kMaxJsonDepth = FieldValue::kMaxDepth - 16;

FieldValue ToFieldValue(const Json& json);

FieldValue ToRecordOrReference(const Json& json) {
    if (json.size() == 1 && json.front().is_string()) {
        if (json.contains("$asset")) {
            return AssetReference{json.front().get<std::string>()};
        }
        if (json.contains("$object")) {
            return ObjectReference{json.front().get<std::string>()};
        }
    }
    FieldValue::Record record;
    for (const auto& [name, member] : json.items()) {
        record.push_back({name, ToFieldValue(member)});
    }
    return record;
}

FieldValue ToFieldValue(const Json& json) {
    switch (json.type()) {
        case Json::value_t::boolean:
            return json.get<bool>();
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return json.get<int64_t>();
        case Json::value_t::number_float:
            return json.get<double>();
        case Json::value_t::string:
            return json.get<std::string>();
        case Json::value_t::object:
            return ToRecordOrReference(json);
        case Json::value_t::array: {
            FieldValue::Array array(json.size());
            std::transform(json.begin(), json.end(), array.begin(), ToFieldValue);
            return array;
        }
        default:
            return {};
    }
}

}  // namespace

void CheckJsonDepth(const std::string& file, std::string_view text) {
    const auto limitDepth = [&file](int depth, Json::parse_event_t event, const Json&) {
        if (depth > kMaxJsonDepth) {
            throw CookError(file, {}, "is nested too deeply");
        }
        return event != Json::parse_event_t::object_end;
    };
    // With a callback, the parser takes quadratic time over an array of objects that it keeps. So this pass keeps
    // none. A text that is no JSON is left for the parse that reads it to report.
    std::ignore = Json::parse(text, limitDepth, /*allow_exceptions=*/false, /*ignore_comments=*/true);
}

FieldValue ParseJson(const std::string& file, std::string_view text) {
    CheckJsonDepth(file, text);
    try {
        return ToFieldValue(Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true));
    } catch (const Json::exception& error) {
        // The parser's text starts with an id in brackets, which tells an author nothing.
        const std::string_view message = error.what();
        throw CookError(file, {}, std::string(Trim(message.substr(message.find(']') + 1))));
    }
}

}  // namespace Lightfoot::Cook
