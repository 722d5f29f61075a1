#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/shell/json/json_element.h"

namespace Lightfoot {

/// The query server's answer: where the content lives, which version to use, and where reports go. Copies share the
/// parsed tree. Members are named by paths such as "param_list/update_url".
class QueryResponse {
public:
    /// Stands for no answer, and has no members.
    QueryResponse() = default;

    /// Gives no answer for a text that is not a JSON object.
    static QueryResponse Parse(std::string_view content);

    explicit operator bool() const { return tab != nullptr; }

    /// Why the client cannot start on this answer, in words for the player. Nothing when it can.
    std::optional<std::string> FindRefusal(std::string_view content) const;

    /// Null for a member that is absent or null.
    const JsonElement* Find(std::string_view path) const;

    /// Empty for one that is absent.
    std::string GetText(std::string_view path) const;

    /// The same without backslashes, since the server may escape its slashes.
    std::string GetUrl(std::string_view path) const;

    std::optional<bool> GetSwitch(std::string_view name) const;
    const JsonArray* GetFallbackUrls() const;
    std::string GetVersionText() const { return GetText("version_info/assets_info/version"); }

private:
    std::shared_ptr<const JsonElement> tab;
};

/// Where a version text comes from. The query answer's is judged whole, the version file's by the alternative chosen.
enum class VersionSource { Answer, File };

/// The asset version in a version text such as "120_57|121_57", whose second alternative is for the content's variant.
/// Nothing when the text is malformed, or the version not fit to be part of a file name.
std::optional<std::string> ChooseAssetVersion(std::string_view versionText, bool useVariant, VersionSource source);

/// The device facts that choose a content root's variant.
struct ContentVariant {
    bool useDxt = false;
    bool isMobileWeb = false;
};

/// A content root in its final form: without a closing slash, and leading to the variant for this device.
std::string UpdateUrlFormat(std::string_view root, ContentVariant variant);

}  // namespace Lightfoot
