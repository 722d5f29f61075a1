#include "client/host/request_rules.h"

#include <charconv>

#include "base/files.h"
#include "base/format.h"
#include "base/strings.h"
#include "engine/platform/application.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kSecureScheme = "https://";
constexpr std::string_view kPlainScheme = "http://";
constexpr std::string_view kFileSchemes[] = {"file://", "jar:file://"};

/// The host of "scheme://user@host:port/path", without its port or the brackets of an IPv6 address. An address whose
/// brackets are not closed, or are followed by anything but a port, is given whole, so that it is no loopback.
std::string_view GetHost(std::string_view afterScheme) {
    std::string_view authority = afterScheme.substr(0, std::min(afterScheme.find_first_of("/?#"), afterScheme.size()));
    authority.remove_prefix(std::min(authority.rfind('@') + 1, authority.size()));
    if (authority.starts_with('[')) {
        const size_t close = authority.find(']');
        const bool isClosed = close != std::string_view::npos;
        if (!isClosed || (close + 1 < authority.size() && authority[close + 1] != ':')) {
            return authority;
        }
        return authority.substr(1, close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

/// Four decimal numbers of at most 255, the first 127: a name that only begins so, such as "127.0.0.1.example.com",
/// is a name that any server may be given.
bool IsLoopbackIpv4(std::string_view host) {
    constexpr int kOctets = 4;
    constexpr int kLoopbackNetwork = 127;
    constexpr int kMaxOctet = 255;
    for (int octet = 0; octet < kOctets; ++octet) {
        const size_t end = octet + 1 < kOctets ? host.find('.') : host.size();
        const std::string_view digits = host.substr(0, end);
        int value = -1;
        const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        const bool isNumber =
            !digits.empty() && digits.size() <= 3 && error == std::errc() && last == digits.data() + digits.size();
        if (end == std::string_view::npos || !isNumber || value > kMaxOctet ||
            (octet == 0 && value != kLoopbackNetwork)) {
            return false;
        }
        host.remove_prefix(std::min(end + 1, host.size()));
    }
    return true;
}

bool IsLoopback(std::string_view host) {
    return EqualsIgnoreCase(host, "localhost") || host == "::1" || IsLoopbackIpv4(host);
}

bool IsInside(const Path& root, const Path& path) {
    if (root.empty()) {
        return false;
    }
    // By where both really lead, so that neither a ".." nor a link gets a file outside through.
    const std::optional<Path> base = FindRealPath(root);
    const std::optional<Path> target = FindRealPath(path);
    if (!base || !target) {
        return false;
    }
    const Path relative = target->lexically_relative(*base);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

void RequestRules::Install(bool isPlainHttpAllowed) {
    const RequestRules rules{isPlainHttpAllowed, {Application::GetPackagedRoot(), Application::GetPersistentRoot()}};
    HttpRequest::SetUrlCheck([rules](std::string_view url) { return rules.Check(url); });
}

HttpUrlVerdict RequestRules::Check(std::string_view url) const {
    if (url.starts_with(kSecureScheme)) {
        return {.mayRedirectToPlainHttp = isPlainHttpAllowed};
    }
    if (url.starts_with(kPlainScheme)) {
        const std::string_view host = GetHost(url.substr(kPlainScheme.size()));
        if (isPlainHttpAllowed || IsLoopback(host)) {
            // A redirect is not asked about, so one from this machine could send the request on in the clear.
            return {.mayRedirectToPlainHttp = isPlainHttpAllowed};
        }
        return {.refusal = Format("plain http to {0}; only https leaves this machine", host)};
    }
    for (const std::string_view scheme : kFileSchemes) {
        if (url.starts_with(scheme)) {
            const Path file(url.substr(scheme.size()));
            const bool isInside =
                std::ranges::any_of(fileRoots, [&](const Path& root) { return IsInside(root, file); });
            return isInside ? HttpUrlVerdict()
                            : HttpUrlVerdict{.refusal = "a file outside the package and the data folder"};
        }
    }
    const size_t schemeEnd = url.find(':');
    return {.refusal =
                Format("the scheme \"{0}\"", schemeEnd == std::string_view::npos ? url : url.substr(0, schemeEnd))};
}

}  // namespace Lightfoot
