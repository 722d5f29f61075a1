/*
 * Cooks planned bundles from their sources. The constructor maps the lower-case path of each
 * importable source to its bundle, and cooking only reads this map, so a reference into another
 * bundle is resolved without waiting for that bundle. In Cook an asset passes from its importer
 * through Link to the writer, and a CookError costs the bundle that one file, not the rest.
 * ListAllDependencies follows the direct dependencies that Link has gathered.
 */
#include "cook/bundle_cooker.h"

#include <ranges>

#include "base/digest.h"
#include "base/format.h"
#include "base/strings.h"
#include "cook/bundle_writer.h"
#include "cook/import_context.h"
#include "cook/importers.h"
#include "cook/parallel.h"
#include "engine/assets/resources.h"

namespace Lightfoot::Cook {
namespace {

std::vector<StoredAsset> Import(const SourceTree& sources, const std::string& path, CookedBundle& bundle,
                                ImportContext::AssetSink sink) {
    // SourcePathOf cuts a path at the separator, so Link would look such a file up by the front
    // part of its name alone.
    if (path.find(kPartSeparator) != std::string::npos) {
        throw CookError(path, {}, Format("the path of a source file may not hold \"{0}\"", kPartSeparator));
    }
    ImportContext context(sources, path, std::move(sink));
    FindImporter(path)(context);
    bundle.inputs.insert(context.GetInputs().begin(), context.GetInputs().end());
    std::ranges::move(context.ListWarnings(), std::back_inserter(bundle.warnings));
    return context.TakeAssets();
}

CookedAsset Describe(const StoredAsset& asset) {
    // "Models/Hero.glb#Skin" gets the name "hero.glb#skin". The digest covers the whole lower-case
    // path, so it does not change with the case of the source.
    const std::string lowerPath = ToLower(asset.path);
    const std::string_view source = SourcePathOf(lowerPath);
    return {asset.path, Path(source).filename().string() + lowerPath.substr(source.size()), asset.className,
            Md5Hex(AsBytes(lowerPath))};
}

}  // namespace

BundleCooker::BundleCooker(const SourceTree& sources, std::vector<BundlePlan> bundlePlans, Path spillFolder)
    : sources(sources),
      plans(std::move(bundlePlans)),
      spillFolder(spillFolder.empty() ? std::filesystem::temp_directory_path() : std::move(spillFolder)) {
    for (const BundlePlan& plan : plans) {
        for (const std::string& path : plan.sources | std::views::filter(FindImporter)) {
            const auto [place, isNew] = bundleByLowerPath.emplace(ToLower(path), plan.name);
            // This also catches paths that differ only in case, such as "A.png" and "a.png", and a
            // path listed twice in one plan.
            if (!isNew) {
                throw CookError(path, {}, Format("the bundle {0} has a file of this name already", place->second));
            }
        }
    }
}

CookedBundle BundleCooker::Cook(const BundlePlan& plan) const {
    CookedBundle bundle{.name = plan.name};
    BundleWriter writer(plan.name, spillFolder);
    // Each asset is written as soon as it is made, and let go: a model's pictures are never all held at once.
    const auto write = [&](StoredAsset& asset, bool isMain) {
        // Linking comes before writing, since it puts the bundle names into the fields that are
        // stored.
        Link(asset.fields, asset.path, {}, bundle);
        writer.Add(asset, isMain);
    };
    const std::set<std::string> sortedPaths(plan.sources.begin(), plan.sources.end());
    for (const std::string& path : sortedPaths | std::views::filter(FindImporter)) {
        writer.BeginFile(path);
        try {
            for (const StoredAsset& asset : Import(sources, path, bundle, write)) {
                bundle.assets.push_back(Describe(asset));
            }
        } catch (const CookError& error) {
            // Assets written before the error are taken back here. None of them is in
            // bundle.assets, which is filled only after Import returns.
            writer.DropFile();
            bundle.errors.push_back(error);
            bundle.failedSources.insert(ToLower(path));
        }
    }
    try {
        bundle.bytes = SharedBytes(writer.Finish());
    } catch (const CookError& error) {
        bundle.errors.push_back(error);
    }
    return bundle;
}

std::vector<CookedBundle> BundleCooker::CookAll() const {
    std::vector<CookedBundle> bundles(plans.size());
    // Each task writes only its own slot of a vector sized beforehand, so the results keep the
    // order of the plans and need no lock.
    ForEachInParallel(plans.size(), [&](size_t index) { bundles[index] = Cook(plans[index]); });
    return bundles;
}

void BundleCooker::Link(FieldValue& value, const std::string& file, const std::string& field,
                        CookedBundle& bundle) const {
    if (auto* record = value.As<FieldValue::Record>()) {
        for (NamedField& member : *record) {
            Link(member.value, file, FieldPath(field, member.name), bundle);
        }
    } else if (auto* array = value.As<FieldValue::Array>()) {
        for (size_t index = 0; index < array->size(); ++index) {
            Link((*array)[index], file, FieldPath(field, index), bundle);
        }
    } else if (auto* reference = value.As<AssetReference>()) {
        const auto home = bundleByLowerPath.find(ToLower(SourcePathOf(reference->asset)));
        if (home == bundleByLowerPath.end()) {
            throw CookError(file, field, Format("no bundle holds {0}", reference->asset));
        }
        reference->bundle = home->second;
        // References within the bundle or into the one of Resources get their home too, but do not
        // count as dependencies.
        if (reference->bundle != bundle.name && reference->bundle != Resources::kBundleName) {
            bundle.dependencies.insert(reference->bundle);
        }
    }
}

std::vector<std::string> ListAllDependencies(const CookedBundle& bundle, std::span<const CookedBundle> all) {
    std::set<std::string> found;
    std::vector<std::string> waiting(bundle.dependencies.begin(), bundle.dependencies.end());
    while (!waiting.empty()) {
        const std::string name = std::move(waiting.back());
        waiting.pop_back();
        const auto next = std::ranges::find(all, name, &CookedBundle::name);
        // A name already found is not followed again, which ends cycles: where A needs B, B needs
        // C and C needs A, the result for A is B and C. A name absent from "all" is listed but
        // leads no further.
        if (name != bundle.name && found.insert(name).second && next != all.end()) {
            waiting.insert(waiting.end(), next->dependencies.begin(), next->dependencies.end());
        }
    }
    return {found.begin(), found.end()};
}

}  // namespace Lightfoot::Cook
