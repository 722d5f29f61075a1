#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/prelude.h"

namespace Lightfoot::Cook {

class ContentBuild;

/// Nothing when the text names nothing.
using IdResolver = std::function<std::optional<int32_t>(const std::string& text)>;

/// Replaces each {"$KIND": "text"} in the sources by the id that the kind's resolver gives, so that no importer has to
/// know of the tables.
void ResolveIdReferences(ContentBuild& build, const std::map<std::string, IdResolver>& resolvers);

}  // namespace Lightfoot::Cook
