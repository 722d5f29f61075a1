#include "cook/content/content_cooker.h"

#include <set>

#include "base/digest.h"
#include "base/format.h"
#include "client/loading/packs/webgl_lzma_bundles.h"
#include "cook/content/content_steps.h"
#include "cook/content/language_packs.h"

namespace Lightfoot::Cook {
namespace {

constexpr const char* kVersionFile = "version.txt";
/// The client reads the asset version up to the "_", and wants some text behind that.
constexpr const char* kVersionSuffix = "_1";
/// The client asks for this to learn whether a content root is back.
constexpr const char* kProbeFile = "game/SdkUse-NoDelete-DeleteWill-Crash-Crash-Crash.txt";
constexpr const char* kPackagedIndex = "file_list.txt";
constexpr const char* kPackagedFolder = "AssetBundle/";

/// Several steps read every source, so a file that cannot be read at all would be told once by each.
std::vector<CookError> WithoutRepeats(std::vector<CookError> errors) {
    std::set<std::string, std::less<>> told;
    std::vector<CookError> kept;
    for (CookError& error : errors) {
        if (told.emplace(error.what()).second) {
            kept.push_back(std::move(error));
        }
    }
    return kept;
}

/// Only the two start-up packs are named by the version; the first of them holds the md5 of every other file.
std::string AddStartupPacks(ContentBuild& build) {
    Bytes initConfig = build.MakeInitConfigPack();
    const std::string version = Md5Hex(AsBytes(Md5Hex(initConfig) + Md5Hex(build.initResPack)));
    build.serverFiles[Format("{0}_{1}", WebGLInitCfgLzmaBundle::kPackName, version)] =
        SharedBytes(std::move(initConfig));
    build.serverFiles[Format("{0}_{1}", WebGLLzmaBundles::initResLzma, version)] =
        SharedBytes(std::move(build.initResPack));
    return version;
}

void CopyPackagedFiles(ContentBuild& build) {
    std::string index;
    for (const auto& [name, content] : build.serverFiles) {
        const auto isPrefix = [&name](const std::string& prefix) { return name.starts_with(prefix); };
        if (std::ranges::any_of(build.settings.packaged, isPrefix)) {
            build.packageFiles[kPackagedFolder + name] = content;
            index += kPackagedFolder + name + "\n";
        }
    }
    build.packageFiles[kPackagedIndex] = SharedBytes(ToBytes(index));
}

CookedContent CookOrThrow(const SourceTree& sources, CookCache& cache, const Progress& progress) {
    const ContentSettings settings = ContentSettings::Read(sources);
    StringTable strings;
    ContentBuild build(SelectLanguage(sources, {}), settings, strings, cache, progress);
    RunContentSteps(build);
    if (build.errors.empty()) {
        build.Try([&] { CookLanguagePacks(build, sources, progress); });
    }
    if (!build.errors.empty()) {
        return {.errors = std::move(build.errors), .warnings = std::move(build.warnings)};
    }
    const std::string version = AddStartupPacks(build);
    CopyPackagedFiles(build);
    build.serverFiles[kVersionFile] = SharedBytes(ToBytes(version + kVersionSuffix));
    build.serverFiles[kProbeFile] = SharedBytes(ToBytes("ok"));
    return {version, std::move(build.serverFiles), std::move(build.packageFiles), {}, std::move(build.warnings)};
}

}  // namespace

void CookedContent::Write(const Path& out) const {
    WriteChangedFiles(out / "server", server, kVersionFile);
    WriteChangedFiles(out / "package", package, kPackagedIndex);
    RemoveOtherFiles(out / "server", server);
    RemoveOtherFiles(out / "package", package);
}

CookedContent CookContent(const SourceTree& sources, CookCache& cache, const Progress& progress) {
    try {
        CookedContent cooked = CookOrThrow(sources, cache, progress);
        cooked.errors = WithoutRepeats(std::move(cooked.errors));
        return cooked;
    } catch (const CookError& error) {
        return {.errors = {error}};
    }
}

}  // namespace Lightfoot::Cook
