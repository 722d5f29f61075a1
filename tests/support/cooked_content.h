#pragma once

#include <map>
#include <string>
#include <vector>

#include "cook/bundle_cooker.h"
#include "engine/assets/asset_bundle.h"

// Small content for tests, cooked in memory by the real cooker. The engine must be running.
//
// Each top folder becomes a bundle of its name, so "resources/" holds built-in resources. Files outside any folder go
// into the bundle "main".

namespace Vellum {

/// The contents of source files by their paths. A text may hold any bytes.
using SourceFiles = std::map<std::string, std::string>;

/// The bundles, sorted by name. An error in the content fails the test.
std::vector<Lightfoot::Cook::CookedBundle> CookFiles(const SourceFiles& files);

/// Cooks the files, opens all their bundles and returns the named one.
Handle<AssetBundle> CookAndOpen(const SourceFiles& files, std::string_view bundleName = "main");

/// What the cooker has against the files, each as "file: field: cause".
std::vector<std::string> GetCookErrors(const SourceFiles& files);

}  // namespace Vellum
