#pragma once

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "base/shared_bytes.h"
#include "cook/cook_error.h"
#include "cook/source_tree.h"
#include "engine/assets/field_value.h"

namespace Lightfoot::Cook {

/// The source files that go into one bundle. Those that no importer takes are passed over.
struct BundlePlan {
    std::string name;
    std::vector<std::string> sources;
};

/// What a manifest needs to know of one asset in a bundle.
struct CookedAsset {
    /// The path of its source, perhaps followed by "#part".
    std::string path;
    /// The file's name with its suffix and any part, in lower case: how the client asks for it.
    std::string name;
    std::string className;
    /// 32 hexadecimal digits that depend only on the path.
    std::string guid;
};

/// One bundle's file and what is known about it. It is of no use when there are errors.
struct CookedBundle {
    std::string name;
    /// Shared by whatever keeps the bundle after its cook (the cache, the served file, the packs), since a bundle of
    /// large pictures is too large to be held more than once.
    SharedBytes bytes;
    /// Every asset that the bundle holds, once, since the client counts those that it loads: for each file its main
    /// asset, if it has one, then its further assets.
    std::vector<CookedAsset> assets;
    /// The bundles that it refers to directly. The built-in resources are always at hand and are not listed.
    std::set<std::string> dependencies;
    /// The source paths that were read or looked for. With the plans, they decide the bytes.
    std::set<std::string> inputs;
    /// What the files hold that their assets leave out, each as "file: field: cause". They fail nothing.
    std::vector<std::string> warnings;
    std::vector<CookError> errors;
    /// The source files that gave those errors, in lower case. What refers into them has failed with them.
    std::set<std::string> failedSources;
};

/// Imports source files and links their assets into bundles. It needs no engine, and any thread may call it. Whether
/// the fields suit their classes is for CheckBundles to say.
class BundleCooker {
public:
    /// The sources must outlive it. Throws CookError for a path that is planned twice, in whatever case of letters.
    /// A bundle on its way is kept in the spill folder, by default the system's folder for temporary files.
    BundleCooker(const SourceTree& sources, std::vector<BundlePlan> plans, Path spillFolder = {});

    const std::vector<BundlePlan>& GetPlans() const { return plans; }

    CookedBundle Cook(const BundlePlan& plan) const;

    /// Cooks on all cores. The result is in the order of the plans.
    std::vector<CookedBundle> CookAll() const;

private:
    /// Gives the references in a tree their bundles, and notes those as dependencies.
    void Link(FieldValue& value, const std::string& file, const std::string& field, CookedBundle& bundle) const;

    const SourceTree& sources;
    std::vector<BundlePlan> plans;
    Path spillFolder;
    std::map<std::string, std::string> bundleByLowerPath;
};

/// All the bundles that must be open for one to load: its dependencies, theirs, and so on. Sorted, and without itself.
std::vector<std::string> ListAllDependencies(const CookedBundle& bundle, std::span<const CookedBundle> all);

}  // namespace Lightfoot::Cook
