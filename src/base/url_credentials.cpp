#include "base/url_credentials.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace Base {
namespace {

/// Where the credentials of a URL such as "https://user:password@host/" begin and end, if the text holds one.
std::optional<std::pair<size_t, size_t>> FindCredentials(std::string_view text, size_t from) {
    const size_t scheme = text.find("://", from);
    if (scheme == std::string_view::npos) {
        return std::nullopt;
    }
    const size_t start = scheme + 3;
    const size_t authorityEnd = std::min(text.find_first_of("/?# \t\r\n\"'<>", start), text.size());
    const size_t at = text.rfind('@', authorityEnd - 1);
    if (at == std::string_view::npos || at < start || authorityEnd == start) {
        return FindCredentials(text, start);
    }
    return std::pair{start, at};
}

}  // namespace

std::string WithoutCredentials(std::string_view text) {
    std::string out;
    size_t copied = 0;
    for (auto found = FindCredentials(text, 0); found; found = FindCredentials(text, found->second)) {
        out.append(text.substr(copied, found->first - copied)).append("***");
        copied = found->second;
    }
    return out.append(text.substr(copied));
}

}  // namespace Base
