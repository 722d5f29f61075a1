/*
 * Reads the cooked bundles back from their bytes and, if nothing has gone wrong so far, builds
 * each asset in them to see what is refused. CheckBundles fills the map of files by name
 * completely before CheckAssets runs, as a reference may lead into another bundle. The resolver in
 * CheckAssets looks references up in that map, while ListPicturesBeside searches the assets listed
 * by the cook to lengthen the message.
 */
#include "cook/bundle_check.h"

#include "base/format.h"
#include "base/strings.h"
#include "cook/shader_importers.h"
#include "engine/assets/object_builder.h"
#include "engine/graphics/resources/texture.h"
#include "engine/scene/object_store.h"

namespace Lightfoot::Cook {
namespace {

using FilesByName = std::map<std::string, BundleFile>;

/// The field as the author wrote it, where the importer has rewritten the source.
std::string NameSourceField(const BundleFile& file, const BundleFile::Entry& entry, const std::string& field) {
    if (entry.className != "Material") {
        return field;
    }
    // Without readable fields there is nothing to map back from, so the cooked name of the field
    // stands.
    const std::optional<FieldValue> cooked = file.ReadFields(entry);
    return cooked ? FindMaterialSourceField(*cooked, field) : field;
}

void CheckAssets(const BundleFile& file, const FilesByName& files, std::span<const CookedBundle> bundles,
                 std::vector<CookError>& errors) {
    const auto checkReference = [&](const AssetReference& reference, const ObjectClass& wanted) {
        const auto home = files.find(reference.bundle);
        if (home == files.end() || !ObjectBuilder::FindEntry(home->second, reference.asset, wanted)) {
            // This also holds where a field wants a base class of Texture2D, so such a field gets
            // the list of pictures too.
            const bool isPictureWanted = ClassOf<Texture2D>().IsA(wanted);
            const std::string pictures = isPictureWanted ? ListPicturesBeside(bundles, reference.asset) : "";
            return ResolvedReference{.problem =
                                         Format("{0} is no {1}{2}", reference.asset, wanted.GetName(), pictures)};
        }
        return ResolvedReference();
    };
    for (size_t index = 0; index < file.GetEntries().size(); ++index) {
        // Fill returns at most one error, so an asset with two bad fields still adds one entry to
        // the list.
        if (const auto error = ObjectBuilder(file, index, UnknownFields::Refuse).Fill(checkReference)) {
            const BundleFile::Entry& entry = file.GetEntries()[index];
            errors.emplace_back(entry.path, NameSourceField(file, entry, error->field), error->cause);
        }
    }
    // No frame runs here that would do it.
    ObjectStore::FreeRetired();
}

}  // namespace

std::vector<CookError> CheckBundles(std::span<const CookedBundle> bundles) {
    std::vector<CookError> errors;
    FilesByName files;
    for (const CookedBundle& bundle : bundles) {
        errors.insert(errors.end(), bundle.errors.begin(), bundle.errors.end());
        std::string problem;
        // The files live only in here, so they can share the bytes of a bundle of pictures instead of copying them.
        std::optional<BundleFile> file = BundleFile::Read(bundle.bytes, problem);
        if (!file) {
            errors.emplace_back(bundle.name, "", problem);
        } else if (!files.emplace(bundle.name, std::move(*file)).second) {
            errors.emplace_back(bundle.name, "", "two bundles have this name");
        }
    }
    // One error in any bundle skips this stage for all of them: an asset that failed to cook is
    // absent from its file, and references to it would be reported as further errors.
    if (errors.empty()) {
        for (const auto& [name, file] : files) {
            CheckAssets(file, files, bundles, errors);
        }
    }
    return errors;
}

std::string ListPicturesBeside(std::span<const CookedBundle> bundles, std::string_view asset) {
    const std::string_view source = SourcePathOf(asset);
    if (source.size() == asset.size()) {
        return {};
    }
    bool isHeld = false;
    std::vector<std::string> pictures;
    for (const CookedBundle& bundle : bundles) {
        for (const CookedAsset& cooked : bundle.assets) {
            const std::string_view cookedSource = SourcePathOf(cooked.path);
            if (!EqualsIgnoreCase(cookedSource, source)) {
                continue;
            }
            isHeld = true;
            // A texture that is a whole file has no part to name, and the substr would start past
            // its end. For "hero.glb#skin" the source has 8 characters, so the name starts at 9:
            // "skin".
            if (cooked.className == ClassOf<Texture2D>().GetName() && cookedSource.size() < cooked.path.size()) {
                pictures.push_back(cooked.path.substr(cookedSource.size() + 1));
            }
        }
    }
    if (!isHeld) {
        return {};
    }
    return pictures.empty() ? Format("; {0} holds no picture", source)
                            : Format("; {0} holds the pictures {1}", source, Join(pictures, ", "));
}

}  // namespace Lightfoot::Cook
