#include "client/startup/query_response.h"

#include "base/format.h"
#include "base/strings.h"
#include "client/shell/json/json_convert.h"

namespace Lightfoot {

QueryResponse QueryResponse::Parse(std::string_view content) {
    QueryResponse response;
    try {
        if (std::unique_ptr<JsonElement> root = JsonConvert::AnalysisJson(content); root->As<JsonObject>()) {
            response.tab = std::move(root);
        }
    } catch (const std::runtime_error&) {
        return {};
    }
    return response;
}

std::optional<std::string> QueryResponse::FindRefusal(std::string_view content) const {
    if (!tab) {
        return "Query解析失败";
    }
    if (GetText("ret") == "login block") {
        if (const std::string ip = GetText("msg/ip"); !ip.empty()) {
            return Format("IP已被封禁：{0}", ip);
        }
        const std::string device = GetText("msg/device");
        return device.empty() ? "您的设备已被封禁" : Format("您的设备已被封禁,设备为:{0}", device);
    }
    if (!Find("param_list/update_url")) {
        return Format("更新url获取失败：{0}", content);
    }
    return std::nullopt;
}

const JsonElement* QueryResponse::Find(std::string_view path) const {
    const JsonElement* element = tab.get();
    for (const std::string_view key : Split(path, '/')) {
        const JsonObject* object = element ? element->As<JsonObject>() : nullptr;
        element = object ? object->GetValue(key) : nullptr;
    }
    return element && !element->As<JsonNull>() ? element : nullptr;
}

std::string QueryResponse::GetText(std::string_view path) const {
    const JsonElement* element = Find(path);
    return element ? element->ToString() : "";
}

std::string QueryResponse::GetUrl(std::string_view path) const {
    return Replace(GetText(path), "\\", "");
}

std::optional<bool> QueryResponse::GetSwitch(std::string_view name) const {
    const JsonElement* element = Find(Format("param_list/switch_list/{0}", name));
    const JsonBoolean* flag = element ? element->As<JsonBoolean>() : nullptr;
    return flag ? std::optional(flag->Value) : std::nullopt;
}

const JsonArray* QueryResponse::GetFallbackUrls() const {
    const JsonElement* element = Find("param_list/fallback_url");
    return element ? element->As<JsonArray>() : nullptr;
}

std::optional<std::string> ChooseAssetVersion(std::string_view versionText, bool useVariant, VersionSource source) {
    // The asset version comes before the first underscore, and cannot be empty.
    const auto hasVersion = [](std::string_view text) {
        const size_t mark = text.find('_');
        return mark != 0 && mark != std::string_view::npos;
    };
    if (source == VersionSource::Answer && !hasVersion(versionText)) {
        return std::nullopt;
    }
    const std::vector<std::string_view> alternatives = Split(versionText, '|');
    const std::string_view chosen = alternatives[useVariant && alternatives.size() > 1 ? 1 : 0];
    if (source == VersionSource::File && !hasVersion(chosen)) {
        return std::nullopt;
    }
    const std::string_view version = chosen.substr(0, chosen.find('_'));
    if (version.empty() || Contains(version, "/") || Contains(version, "\\") || Contains(version, "..")) {
        return std::nullopt;
    }
    return std::string(version);
}

std::string UpdateUrlFormat(std::string_view root, ContentVariant variant) {
    if (root.empty()) {
        return "";
    }
    std::string url(root);
    if (url.ends_with('/')) {
        url.pop_back();
    }
    if (variant.useDxt) {
        url += "/dxt";
    }
    if (url.ends_with("/Web")) {
        url += variant.isMobileWeb ? "/Mobile" : "/PC";
    }
    return url;
}

}  // namespace Lightfoot
