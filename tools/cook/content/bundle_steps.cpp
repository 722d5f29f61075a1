/*
 * Turns source files into served bundles, and those into the manifest, the database and the LZMA
 * packs. CookEngineBundles plans the bundles, cooks them in parallel or takes them from the cache,
 * checks them together and publishes them one by one into build.bundles. WriteNativeDataBundles
 * gives the bundles of native records their bytes in that same map, and CookBundlePacks compresses
 * the bytes it finds there, so the packs must come after both. WriteDatabase writes what
 * build.database holds when it is called, so it must follow whatever adds assets.
 */
#include "base/digest.h"
#include "base/format.h"
#include "base/strings.h"
#include "client/loading/bundles/native_data_bundles.h"
#include "client/loading/packs/webgl_lzma_bundles.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/loading/tables/webgl_database.h"
#include "cook/bundle_check.h"
#include "cook/content/content_build.h"
#include "cook/content/content_steps.h"
#include "cook/content/pack_writer.h"
#include "cook/importers.h"
#include "engine/assets/resources.h"

namespace Lightfoot::Cook {

/// How the cache describes a bundle. Its bytes are a cache entry of their own, which the bundle then shares.
template <class Archive>
void Fields(Archive& archive, CookedBundle& bundle) {
    // One description serves reading and writing, so the order here is also the order in the
    // records already cached. The inputs, errors and failed sources are left out: only a bundle
    // without errors is stored, its inputs have a cache entry of their own, and a bundle from the
    // cache comes back with all three empty.
    archive.String("name", bundle.name, kAsInt32);
    archive.Array("assets", bundle.assets, kAsInt32, [&](CookedAsset& asset) {
        archive.String("path", asset.path, kAsInt32);
        archive.String("name", asset.name, kAsInt32);
        archive.String("className", asset.className, kAsInt32);
        archive.String("guid", asset.guid, kAsInt32);
    });
    // The elements of a set cannot be changed in place, so the names go through a vector and the
    // set is made again from it. When writing, that gives back the same set.
    std::vector<std::string> dependencies(bundle.dependencies.begin(), bundle.dependencies.end());
    archive.Array("dependencies", dependencies, kAsInt32,
                  [&](std::string& name) { archive.String("name", name, kAsInt32); });
    bundle.dependencies = {dependencies.begin(), dependencies.end()};
    archive.Array("warnings", bundle.warnings, kAsInt32,
                  [&](std::string& warning) { archive.String("warning", warning, kAsInt32); });
}

namespace {

using DataType = ContentBuild::DataType;

/// The loader takes these from the cache as soon as it has opened the init-resource pack.
constexpr const char* kInitResBundles[] = {"misc/bundle", "misc/material", "shaders"};

std::vector<BundlePlan> PlanBundles(ContentBuild& build) {
    std::map<std::string, std::vector<std::string>> pathsByBundle;
    for (const std::string& path : build.sources.List()) {
        // The importer is looked for first, so that a file which none takes stays unclaimed for
        // other steps.
        if (FindImporter(path) && build.ClaimFile(path)) {
            pathsByBundle[build.GetBundleName(path)].push_back(path);
        }
    }
    std::vector<BundlePlan> plans;
    // The map puts the plans in the order of their bundle names, which is also the order of
    // cooking results, manifest records and errors.
    for (auto& [name, paths] : pathsByBundle) {
        plans.push_back({name, std::move(paths)});
    }
    return plans;
}

/// Changes whenever one of the files, which are listed a line each, changes, comes or goes.
std::string DescribeInputs(const SourceTree& sources, std::string_view inputList) {
    std::string description;
    for (const std::string_view path : Split(inputList, '\n')) {
        // A file that was looked for but is missing has an empty digest in its line, so the key
        // changes as soon as the file appears.
        description += Format("\n{0} {1}", path, sources.Contains(path) ? Md5Hex(sources.Read(path)) : "");
    }
    return description;
}

/// Follows the key of a bundle's record to name its bytes.
constexpr const char* kBytesKey = "\nbytes";

/// Which files a bundle is made of shows only while it is cooked, so the cache first tells those of the last time.
CookedBundle CookUnlessUnchanged(ContentBuild& build, const BundleCooker& cooker, const BundlePlan& plan) {
    // The whole folders help to decide which bundle any file falls into, and so which bundles the
    // references in this one name. A change to them must therefore miss the cache even when this
    // plan stays the same.
    const std::string planKey =
        Format("bundle {0}\n{1}\n{2}", plan.name, Join(plan.sources, "\n"), Join(build.settings.wholeFolders, "\n"));
    // The lookup has three steps: the plan gives the inputs of the last cook, the plan with the
    // present digests of those inputs gives the record, and that key with kBytesKey gives the
    // bytes. A changed input already misses at the second step.
    if (const std::optional<SharedBytes> inputList = build.cache.Find(planKey)) {
        const std::string recordKey = planKey + DescribeInputs(build.sources, AsText(inputList->Get()));
        // A missing record goes on as empty bytes, so that the one test of ReadRecord covers both
        // a missing record and one that cannot be read.
        const SharedBytes saved = build.cache.Find(recordKey).value_or(SharedBytes());
        ByteReader reader(saved.Get());
        // Each language cooks the same bundle again, which the cache then gives without another copy of its bytes.
        if (CookedBundle bundle; ReadRecord(reader, bundle)) {
            // The record alone is not enough: if its bytes are gone from the cache, the bundle is
            // cooked again.
            if (std::optional<SharedBytes> bytes = build.cache.Find(recordKey + kBytesKey)) {
                bundle.bytes = std::move(*bytes);
                return bundle;
            }
        }
    }
    CookedBundle bundle = cooker.Cook(plan);
    // A bundle with errors is not stored, so the next run cooks it again and reports them again.
    if (bundle.errors.empty()) {
        const std::string inputList = Join(bundle.inputs, "\n");
        // The key is made from the inputs of this cook, not from the older list, since a changed
        // file may refer to other files than before.
        const std::string recordKey = planKey + DescribeInputs(build.sources, inputList);
        ByteWriter writer;
        WriteRecord(writer, bundle);
        build.cache.Store(planKey, SharedBytes(ToBytes(inputList)));
        build.cache.Store(recordKey, SharedBytes(writer.TakeBytes()));
        build.cache.Store(recordKey + kBytesKey, bundle.bytes);
    }
    return bundle;
}

/// A file is also found by its own path when all its assets are further ones, such as the meshes of a model: the
/// bundle then gives the first of them. That is no asset of its own, and the manifest does not count it.
void AddAssetsToDatabase(ContentBuild& build, const CookedBundle& bundle) {
    std::set<std::string> names;
    for (const CookedAsset& asset : bundle.assets) {
        // The names have lost their folders, so a whole folder "ui" that holds "ui/a/icon.png" and
        // "ui/b/icon.png" has two files named "icon.png", and the client could ask for only one of
        // them.
        if (!names.insert(asset.name).second) {
            throw CookError(asset.path, {}, Format("the bundle {0} has a file of this name already", bundle.name));
        }
        const std::string_view source = SourcePathOf(asset.path);
        const std::string fileName(SourcePathOf(asset.name));
        // For "m.fbx#body" the source "m.fbx" is shorter than the path, so this is a further
        // asset, and "m.fbx" gets an entry unless the name is taken. The main asset must come
        // before the further ones: it then holds the name already and no second entry is made.
        // Coming later, it would be refused above as a duplicate.
        if (source.size() < asset.path.size() && names.insert(fileName).second) {
            build.AddToDatabase(source, bundle.name, fileName);
        }
        build.AddToDatabase(asset.path, bundle.name, asset.name);
    }
}

/// Takes the bundle's bytes, which the served file and the packs share.
void Publish(ContentBuild& build, CookedBundle& bundle, std::span<const CookedBundle> all) {
    // This bundle goes into the package and has no manifest record, served file or database
    // entries. CookEngineBundles leaves it out of the manifest's count for that reason.
    if (bundle.name == Resources::kBundleName) {
        build.packageFiles.emplace(Resources::kFileName, std::move(bundle.bytes));
        return;
    }
    // Later calls still follow the names and dependencies of bundles published earlier, so Publish
    // may move out the bytes of a bundle but nothing else.
    const std::vector<std::string> dependencies = ListAllDependencies(bundle, all);
    // The name is taken already when AddNativeAsset has put records under it, so native assets
    // must be added before this for the clash to be noticed here.
    const auto [published, isNew] = build.bundles.try_emplace(bundle.name, ContentBuild::Bundle{{}, dependencies});
    if (!isNew) {
        throw CookError(bundle.name, {}, "one folder cannot hold both native data and the engine's assets");
    }
    const FileId file = build.AddFile(bundle.name, bundle.bytes);
    published->second.bytes = std::move(bundle.bytes);
    build.redirectable.TryAdd(bundle.name, {DataType::AssetBundle, file});
    WriteRecord(build.GetSection(InitCfgSectionId::Manifest),
                ManifestRecord{build.strings.Add(bundle.name), build.strings.Add(file.md5), file.size,
                               static_cast<int32_t>(bundle.assets.size()), dependencies});
    AddAssetsToDatabase(build, bundle);
}

/// The bundles of a pack in the order of its patterns. `field` is where the pack stands in the settings.
OrderedSet<std::string> MatchBundles(const ContentBuild& build, const ContentSettings::Pack& pack,
                                     const std::string& field) {
    // The patterns are the outer loop: the bundles of the first pattern come before those of the
    // second, and those of one pattern go by name.
    OrderedSet<std::string> names;
    for (const std::string_view pattern : pack.bundles) {
        bool isMatched = false;
        for (const auto& [name, bundle] : build.bundles) {
            if (ContentSettings::Pack::Matches(pattern, name)) {
                names.Add(name);
                isMatched = true;
            }
        }
        // A pattern that matches nothing fails the pack, so that a misspelt or removed bundle is
        // not left out silently.
        if (!isMatched) {
            throw CookError(ContentSettings::kFileName, FieldPath(field, "bundles"),
                            Format("there is no bundle {0}", pattern));
        }
    }
    return names;
}

Bytes MakePack(ContentBuild& build, std::string_view packName, const OrderedSet<std::string>& bundleNames) {
    std::vector<PackedFile> files;
    for (const std::string& name : bundleNames) {
        // Each name must be a key of build.bundles. For any other, at throws std::out_of_range,
        // which Try and ForEach do not collect, since they catch only CookError.
        files.push_back({name, build.bundles.at(name).bytes.Get()});
    }
    return CompressPack(packName, JoinWithIndex<BundlePackEntry>(files), build.cache);
}

void CookInitResPack(ContentBuild& build) {
    OrderedSet<std::string> names;
    const auto& packs = build.settings.packs;
    // The settings may list this pack to add bundles to it or to put them first. Without a listing
    // it holds just the fixed bundles and their dependencies.
    if (const auto listed = std::ranges::find(packs, WebGLLzmaBundles::initResLzma, &ContentSettings::Pack::name);
        listed != packs.end()) {
        names = MatchBundles(build, *listed, FieldPath("packs", static_cast<size_t>(listed - packs.begin())));
    }
    for (const char* name : kInitResBundles) {
        // Unlike a pattern in the settings, a fixed bundle that does not exist is passed over. The
        // stored dependencies already include those of the dependencies, so one level is enough.
        if (const auto bundle = build.bundles.find(name); bundle != build.bundles.end()) {
            names.Add(name);
            std::ranges::for_each(bundle->second.dependencies, [&](const std::string& other) { names.Add(other); });
        }
    }
    build.initResPack = MakePack(build, WebGLLzmaBundles::initResLzma, names);
}

// Packs are matched and compressed in parallel, each call filling only the slots of its own index.
// The served files and the section are written afterwards in a plain loop, so the records keep the
// order of the settings whichever pack is done first.
void CookListedPacks(ContentBuild& build, std::span<const ContentSettings::Pack> packs, std::string_view field,
                     InitCfgSectionId sectionId) {
    std::vector<LzmaItem> items(packs.size());
    std::vector<Bytes> files(packs.size());
    build.ForEach("packs", packs.size(), [&](size_t index) {
        // CookInitResPack makes this pack. Its slot stays empty here, and both the count and the
        // loop below pass over empty slots; the two tests must stay alike, or the count would not
        // match the records.
        if (packs[index].name != WebGLLzmaBundles::initResLzma) {
            const OrderedSet<std::string> names = MatchBundles(build, packs[index], FieldPath(field, index));
            items[index] = {.lzmaName = packs[index].name, .abNameList = names.GetKeys()};
            files[index] = MakePack(build, packs[index].name, names);
        }
    });
    ByteWriter& section = build.GetSection(sectionId);
    section.WriteCount(std::ranges::count_if(files, [](const Bytes& file) { return !file.empty(); }));
    for (size_t index = 0; index < packs.size(); ++index) {
        if (!files[index].empty()) {
            const FileId file = build.AddFile(items[index].lzmaName, std::move(files[index]));
            items[index].md5 = file.md5;
            items[index].size = file.size;
            WriteRecord(section, items[index]);
        }
    }
}

/// A picture inside a model is known to exist only once the model is cooked. A model that failed has said so already.
void CheckPartReferences(ContentBuild& build, std::span<const CookedBundle> cooked) {
    // This has to run after the bundles are published, because Publish fills the database that is
    // searched here.
    std::set<std::string> failedSources;
    for (const CookedBundle& bundle : cooked) {
        failedSources.insert(bundle.failedSources.begin(), bundle.failedSources.end());
    }
    for (const ContentBuild::PartReference& reference : build.partReferences) {
        // A reference to "a.psd#hat" is reported only if that asset is unknown and "a.psd" itself
        // did not fail. The failed sources are in lower case, so the reference is lowered to
        // match.
        if (!build.database.contains(build.GetGuidId(reference.asset)) &&
            !failedSources.contains(ToLower(SourcePathOf(reference.asset)))) {
            build.errors.emplace_back(
                reference.path, reference.field,
                Format("there is no asset {0}{1}", reference.asset, ListPicturesBeside(cooked, reference.asset)));
        }
    }
}

}  // namespace

void CookEngineBundles(ContentBuild& build) {
    // Beside the cache, on the disk that the output is on, and not in a temporary folder that may be held in memory.
    const BundleCooker cooker(build.sources, PlanBundles(build), build.cache.GetFolder());
    const std::vector<BundlePlan>& plans = cooker.GetPlans();
    std::vector<CookedBundle> cooked(plans.size());
    build.ForEach("bundles", plans.size(),
                  [&](size_t index) { cooked[index] = CookUnlessUnchanged(build, cooker, plans[index]); });
    // The check comes before Publish, which moves the bytes out of the bundles.
    std::ranges::move(CheckBundles(cooked), std::back_inserter(build.errors));
    for (const CookedBundle& bundle : cooked) {
        build.warnings.insert(build.warnings.end(), bundle.warnings.begin(), bundle.warnings.end());
    }

    const auto isListed = [](const BundlePlan& plan) { return plan.name != Resources::kBundleName; };
    // The count stands before the records, so isListed must leave out exactly the bundle for which
    // Publish writes none.
    build.GetSection(InitCfgSectionId::Manifest).WriteCount(std::ranges::count_if(plans, isListed));
    for (CookedBundle& bundle : cooked) {
        // Each bundle has its own Try, so one that fails does not keep the others from being
        // published or from reporting their errors.
        build.Try([&] { Publish(build, bundle, cooked); });
    }
    CheckPartReferences(build, cooked);
}

void WriteNativeDataBundles(ContentBuild& build) {
    ByteWriter& section = build.GetSection(InitCfgSectionId::NativeDataBundles);
    // How many bundles hold native data is known only after the loop, so room is kept for the
    // count and filled in at the end.
    const auto countSlot = section.Reserve();
    int32_t count = 0;
    for (auto& [name, bundle] : build.bundles) {
        if (bundle.nativeOffsets.empty()) {
            continue;
        }
        // The records are moved, not copied, into the shared bytes, which the data file and the
        // packs then use. No native asset can be added after this, as its offset would count from
        // an emptied buffer.
        bundle.bytes = SharedBytes(std::exchange(bundle.records, {}));
        const FileId file = build.AddDataFile(name, bundle.bytes);
        build.redirectable.TryAdd(name, {DataType::NativeDataBundle, file});
        NativeDataBundleRecord record{build.strings.Add(name), build.strings.Add(file.md5), file.size,
                                      static_cast<int16_t>(bundle.nativeOffsets.size())};
        for (const auto& [assetName, offset] : bundle.nativeOffsets) {
            record.assets.push_back({build.strings.Add(assetName), offset});
        }
        WriteRecord(section, record);
        ++count;
    }
    section.Patch(countSlot, count);
}

void WriteDatabase(ContentBuild& build) {
    ByteWriter& section = build.GetSection(InitCfgSectionId::Database);
    section.WriteCount(build.database.size());
    // AddToDatabase stores the bundle's name first and the asset's name second, both as ids in the
    // string pool.
    for (const auto& [guidId, names] : build.database) {
        WriteRecord(section, WebGLDatabase::AssetItem{guidId, names.first, names.second});
    }
}

void CookBundlePacks(ContentBuild& build) {
    CookInitResPack(build);
    CookListedPacks(build, build.settings.packs, "packs", InitCfgSectionId::LzmaPacks);
    CookListedPacks(build, build.settings.uiLodPacks, "uiLodPacks", InitCfgSectionId::UILodLzmaPacks);
}

}  // namespace Lightfoot::Cook
