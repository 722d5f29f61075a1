#pragma once

#include <set>
#include <string>

#include "cook/content/material_source.h"
#include "cook/source_tree.h"

// The sources that the cooker adds for a scene. All of these throw CookError.

namespace Lightfoot::Cook {

inline constexpr std::string_view kSceneSuffix = ".rscene";

/// Adds a small copy of a picture to the bundles that come before a scene is shown. Returns its path.
std::string AddLodPicture(SourceTree& sources, const std::string& path);

/// The lower-case paths of the materials that scenes use.
std::set<std::string> ListSceneMaterials(const SourceTree& sources);

/// Gives each picture of the material a small copy, unless it has one.
void AddLodTextures(SourceTree& sources, MaterialSource& material);

/// Copies a glTF file of one mesh, with its options, to `target` and the file's own suffix.
void CopyMesh(SourceTree& sources, const std::string& path, const std::string& target);

}  // namespace Lightfoot::Cook
