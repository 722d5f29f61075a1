#pragma once

#include <string_view>
#include <vector>

#include "base/files.h"
#include "engine/platform/http_request.h"

namespace Lightfoot {

/// Where the client may send a request. The query server's answer and the scripts both name URLs, and the digests of
/// the scripts come from the same server, so plain http would let anyone on the way run code: https goes anywhere;
/// plain http only to this machine, or anywhere where the package switches it on for development; a file only inside
/// the folders that the client reads for itself.
struct RequestRules {
    /// Puts the rules in front of every request, with the package's switch for plain http and the package and data
    /// folders as the file roots. Main thread only.
    static void Install(bool isPlainHttpAllowed);

    HttpUrlVerdict Check(std::string_view url) const;

    bool isPlainHttpAllowed = false;
    std::vector<Path> fileRoots;
};

}  // namespace Lightfoot
