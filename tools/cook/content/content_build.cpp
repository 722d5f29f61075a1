/*
 * Holds what the steps of one content build share and the ways they add to it: claimed sources,
 * bundles, pooled strings, database entries, served files and errors. Adding an asset or a file
 * also yields the ids, digests and sizes that the tables refer to. Since the tables hold ids into
 * the string pool, MakeInitConfigPack must come after all other steps. Try and ForEach turn a
 * thrown CookError into an entry of the error list, so the build can go on and report several.
 */
#include "cook/content/content_build.h"

#include "base/digest.h"
#include "base/format.h"
#include "base/strings.h"
#include "cook/content/pack_writer.h"
#include "cook/parallel.h"
#include "engine/assets/resources.h"

namespace Lightfoot::Cook {
namespace {

/// The client asks for each of these as one bundle.
constexpr std::string_view kWholeFolders[] = {Resources::kBundleName, "shaders"};
constexpr const char* kBundleOfRootFiles = "main";

}  // namespace

ContentBuild::ContentBuild(SourceTree sources, const ContentSettings& settings, StringTable& strings, CookCache& cache,
                           Progress progress)
    : sources(std::move(sources)), settings(settings), strings(strings), cache(cache), progress(std::move(progress)) {
    ClaimFile(ContentSettings::kFileName);
}

// The suffix must be in lower case, as it is compared with the lowered path. A path is claimed
// only after its suffix has matched, so other files stay free.
std::vector<std::string> ContentBuild::Claim(std::string_view suffix) {
    std::vector<std::string> paths = sources.List();
    std::erase_if(paths, [&](const std::string& path) { return !ToLower(path).ends_with(suffix) || !ClaimFile(path); });
    return paths;
}

std::string ContentBuild::GetBundleName(std::string_view path) const {
    const std::string lowerPath = ToLower(path);
    // The slash keeps the folder "shaders" from also taking "shaders2/a.shader".
    const auto holdsFile = [&](std::string_view folder) { return lowerPath.starts_with(ToLower(folder) + "/"); };
    if (const auto* whole = std::ranges::find_if(kWholeFolders, holdsFile); whole != std::end(kWholeFolders)) {
        return std::string(*whole);
    }
    if (const auto whole = std::ranges::find_if(settings.wholeFolders, holdsFile);
        whole != settings.wholeFolders.end()) {
        return ToLower(*whole);
    }
    // "UI/Icons/A.png" goes to "ui/icons", or to "ui" if UI is a whole folder, and a file outside
    // any folder goes to "main".
    const size_t slash = lowerPath.rfind('/');
    return slash == std::string::npos ? kBundleOfRootFiles : lowerPath.substr(0, slash);
}

int32_t ContentBuild::GetGuidId(std::string_view path) {
    // The path is lowered before hashing, so references that differ only in case give the same id.
    return strings.Add(Md5Hex(AsBytes(ToLower(path))));
}

void ContentBuild::AddToDatabase(std::string_view path, std::string_view bundleName, std::string_view assetName) {
    const int32_t guidId = GetGuidId(path);
    database[guidId] = {strings.Add(bundleName), strings.Add(assetName)};
}

void ContentBuild::AddNativeAsset(const std::string& path, const std::string& bundleName, const std::string& assetName,
                                  ByteSpan record) {
    Bundle& bundle = bundles[bundleName];
    // The offset is the size before the record is appended: records of 10 and 6 bytes lie at 0 and
    // 10.
    if (!bundle.nativeOffsets.emplace(assetName, static_cast<int32_t>(bundle.records.size())).second) {
        throw CookError(path, {}, Format("the bundle {0} has an asset named {1} already", bundleName, assetName));
    }
    bundle.records.insert(bundle.records.end(), record.begin(), record.end());
    AddToDatabase(path, bundleName, assetName);
}

FileId ContentBuild::AddFile(std::string_view name, SharedBytes content, std::string_view extension) {
    if (!std::in_range<int32_t>(content.size())) {
        throw CookError(std::string(name), {}, "is too large for one file");
    }
    // The digest and size must be taken before the content is moved into the map. The check above
    // keeps the cast from changing the size.
    const FileId file{Md5Hex(content.Get()), static_cast<int32_t>(content.size())};
    serverFiles[Format("{0}_{1}{2}", name, file.md5, extension)] = std::move(content);
    return file;
}

FileId ContentBuild::AddFile(std::string_view name, Bytes content, std::string_view extension) {
    return AddFile(name, SharedBytes(std::move(content)), extension);
}

FileId ContentBuild::AddDataFile(const std::string& name, SharedBytes content) {
    // AddFile would not notice two contents under one name, since its key includes the digest.
    if (dataFiles.contains(name)) {
        throw CookError(name, {}, "two files have this name");
    }
    return dataFiles[name] = AddFile(name, std::move(content), ".txt");
}

FileId ContentBuild::AddDataFile(const std::string& name, Bytes content) {
    return AddDataFile(name, SharedBytes(std::move(content)));
}

Bytes ContentBuild::MakeInitConfigPack() {
    // The pool is itself one of the sections, so it must be written before they are gathered, and
    // strings added later would be missing from it.
    strings.Write(GetSection(InitCfgSectionId::StringPool));
    std::vector<ByteSpan> contents;
    for (const ByteWriter& section : sections) {
        contents.emplace_back(section.GetBytes());
    }
    return CompressPack(WebGLInitCfgLzmaBundle::kPackName, JoinSections(contents), cache);
}

void ContentBuild::Try(const std::function<void()>& work) {
    try {
        work();
    } catch (const CookError& error) {
        errors.push_back(error);
    }
}

void ContentBuild::ForEach(std::string_view step, size_t count, const std::function<void(size_t)>& work) {
    std::mutex mutex;
    // The errors are sorted by index, so their order does not depend on which thread finished
    // first.
    std::map<size_t, CookError> errorsByIndex;
    size_t done = 0;
    ForEachInParallel(count, [&](size_t index) {
        try {
            work(index);
        } catch (const CookError& error) {
            const std::lock_guard lock(mutex);
            errorsByIndex.emplace(index, error);
        }
        // The lock lasts through the call, so progress is never run by two threads at once and
        // sees done rise by one each time. Failed items count as done too.
        if (const std::lock_guard lock(mutex); progress) {
            progress(step, ++done, count);
        }
    });
    for (const auto& [index, error] : errorsByIndex) {
        errors.push_back(error);
    }
}

}  // namespace Lightfoot::Cook
