#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/prelude.h"

namespace Lightfoot {

class QueryResponse;

enum class PackageCheck { Refused, NoUpdate, HandedOver };

/// Hands the host a newer package, if the answer offers one. A faulty offer is logged and counts as none.
PackageCheck CheckPkgVertion(const QueryResponse& answer);

/// The JSON that the host is given for it. Nothing when there is no newer package; throws for a faulty offer.
std::optional<std::string> MakeUpdateApkData(const QueryResponse& answer, std::string_view installedVersion);

}  // namespace Lightfoot
