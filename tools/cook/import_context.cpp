/*
 * Carries one source file through its import. Lookups of source files go through HasSource, which
 * notes the path among the inputs, and assets go through Add, which refuses a second one of the
 * same path. The constructor reads the file itself by the same route, so its own path is an input
 * too and a missing file throws before there is a context to use.
 */
#include "cook/import_context.h"

#include "base/format.h"
#include "base/strings.h"

namespace Lightfoot::Cook {

// ReadSource runs while the object is still being built and uses sources, path and inputs, so the
// class must declare those three before bytes.
ImportContext::ImportContext(const SourceTree& sources, std::string sourcePath, AssetSink assetSink)
    : sources(sources), path(std::move(sourcePath)), bytes(ReadSource(path)), sink(std::move(assetSink)) {}

FieldValue ImportContext::GetOptionsJson() {
    const std::string optionsPath = GetOptionsPath();
    return HasSource(optionsPath) ? ParseJson(optionsPath, AsText(ReadSource(optionsPath))) : FieldValue::Record();
}

// From "models/a/hero.gltf", "../tex/skin.png" gives "models/tex/skin.png".
std::string ImportContext::GetSiblingPath(std::string_view relative) const {
    return (Path(path).parent_path() / relative).lexically_normal().generic_string();
}

bool ImportContext::HasSource(std::string_view otherPath) {
    // Noted before the lookup, so that an absent file counts as well: when an options file appears
    // later, the inputs have changed.
    inputs.emplace(otherPath);
    return sources.Contains(otherPath);
}

Bytes ImportContext::ReadSource(std::string_view otherPath) {
    if (!HasSource(otherPath)) {
        Fail({}, Format("there is no source file {0}", otherPath));
    }
    if (otherPath == path) {
        return sources.Read(otherPath);
    }
    // The other file may fail on its own as well, so the error says which file failed with it.
    try {
        return sources.Read(otherPath);
    } catch (const CookError& error) {
        Fail({}, Format("reads {0}", error.what()));
    }
}

AssetReference ImportContext::Add(std::string_view className, FieldValue fields, std::string_view part) {
    if (HasPart(part)) {
        Fail(std::string(part), "two of the file's assets have this name");
    }
    const std::string assetPath = part.empty() ? path : Format("{0}{1}{2}", path, kPartSeparator, part);
    StoredAsset asset{assetPath, std::string(className), std::move(fields)};
    if (sink) {
        sink(asset, part.empty());
        // The list keeps only path and class name once the sink has had the fields. If the sink
        // throws, the asset is not recorded at all.
        asset.fields = {};
    }
    lowerAssetPaths.insert(ToLower(assetPath));
    // The main asset goes to the front even when its parts were added before it, as they must be
    // when its fields refer to them.
    assets.insert(part.empty() ? assets.begin() : assets.end(), std::move(asset));
    return {assetPath};
}

bool ImportContext::HasPart(std::string_view part) const {
    const std::string assetPath = part.empty() ? path : Format("{0}{1}{2}", path, kPartSeparator, part);
    return lowerAssetPaths.contains(ToLower(assetPath));
}

void ImportContext::Fail(const std::string& field, const std::string& cause) const {
    throw CookError(path, field, cause);
}

void ImportContext::Warn(std::string_view kind, const std::string& field, const std::string& cause) {
    // Three warnings of one kind leave the first text with a furtherCount of 2, listed as "...
    // (and 2 more)".
    if (const auto told = std::ranges::find(warnings, kind, &Warning::kind); told != warnings.end()) {
        ++told->furtherCount;
        return;
    }
    warnings.push_back({std::string(kind), CookError::Describe(path, field, cause)});
}

std::vector<std::string> ImportContext::ListWarnings() const {
    std::vector<std::string> texts;
    for (const Warning& warning : warnings) {
        texts.push_back(warning.furtherCount == 0 ? warning.text
                                                  : Format("{0} (and {1} more)", warning.text, warning.furtherCount));
    }
    return texts;
}

}  // namespace Lightfoot::Cook
