#pragma once

#include <set>
#include <string>
#include <vector>

#include "cook/source_tree.h"

namespace Lightfoot::Cook {

/// A shader that materials of the table use.
struct UsedShader {
    std::string path;
    /// The declared one.
    std::string name;
    std::set<std::set<std::string>> keywordSets = {};
};

/// Adds the sources of what the client expects in the bundle "shaders": each shader's template and warm-up material,
/// the variant collection and the warm-up setting. Throws CookError.
void AddShaderBundleSources(SourceTree& sources, const std::vector<UsedShader>& shaders);

}  // namespace Lightfoot::Cook
