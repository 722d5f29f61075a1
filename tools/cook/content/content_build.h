#pragma once

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/loading/languages/language_pack_file.h"
#include "client/loading/tables/webgl_init_cfg_lzma_bundle.h"
#include "cook/content/content_settings.h"
#include "cook/content/cook_cache.h"
#include "cook/content/string_table.h"
#include "cook/cook_error.h"

namespace Lightfoot::Cook {

/// Told how far a step has come. Called on any thread, but on one at a time.
using Progress = std::function<void(std::string_view step, size_t done, size_t total)>;

/// How a table names a file on the server.
struct FileId {
    std::string md5;
    int32_t size = 0;

    friend bool operator==(const FileId&, const FileId&) = default;
};

/// One cook of the sources, which the steps (see content_steps.cpp) fill one after the other. A step takes the source
/// files that are its own, and adds files and the sections of the init-config pack that list them:
///
///     void CookLanterns(ContentBuild& build) {
///         ByteWriter& section = build.GetSection(InitCfgSectionId::Lanterns);
///         for (const std::string& path : build.Claim(".lantern")) {
///             const FileId file = build.AddDataFile(NameOf(path), ParseLantern(build.sources.Read(path)));
///             WriteRecord(section, LanternRecord{build.strings.Add(file.md5), file.size});
///         }
///     }
///
/// A fault in the source is thrown as CookError. The steps run again for each language, on sources in which its files
/// hide the base language's. Main thread only, except inside ForEach.
class ContentBuild {
public:
    using DataType = LanguagePackFile::DataType;

    /// A bundle of either kind.
    struct Bundle {
        /// The bundle's file, shared with the served copy and the cache.
        SharedBytes bytes;
        std::vector<std::string> dependencies = {};
        /// Only a native-data bundle has these: where each asset's record lies.
        std::map<std::string, int32_t> nativeOffsets = {};
        /// A native-data bundle's records as they are added, which become its bytes once all have come.
        Bytes records = {};
    };

    ContentBuild(SourceTree sources, const ContentSettings& settings, StringTable& strings, CookCache& cache,
                 Progress progress);

    /// Takes the sources with this suffix that nobody has taken yet, which keeps them out of the engine's bundles.
    std::vector<std::string> Claim(std::string_view suffix);
    /// False when the file had been taken.
    bool ClaimFile(const std::string& path) { return claimed.insert(path).second; }

    /// The bundle to which a source file belongs: as a rule its folder, in lower case.
    std::string GetBundleName(std::string_view path) const;
    /// How records refer to the asset of a source file. It may be asked for before that asset is cooked.
    int32_t GetGuidId(std::string_view path);
    /// Lets the asset database find the asset by that id. The engine's bundles do this for theirs.
    void AddToDatabase(std::string_view path, std::string_view bundleName, std::string_view assetName);

    /// Appends a record to a native-data bundle, and enters it in the database under `path`.
    void AddNativeAsset(const std::string& path, const std::string& bundleName, const std::string& assetName,
                        ByteSpan record);
    /// Serves "NAME_MD5" followed by the extension.
    FileId AddFile(std::string_view name, SharedBytes content, std::string_view extension = {});
    FileId AddFile(std::string_view name, Bytes content, std::string_view extension = {});
    /// Serves "NAME_MD5.txt" and a ".br" copy: a file for WebGLNativeDataLoad.
    FileId AddDataFile(const std::string& name, SharedBytes content);
    FileId AddDataFile(const std::string& name, Bytes content);

    /// A section that nobody writes is empty.
    ByteWriter& GetSection(InitCfgSectionId id) { return sections.at(ToUnderlying(id)); }
    /// Once, when no more strings will come.
    Bytes MakeInitConfigPack();

    /// Both note a CookError and go on, so that one run reports every file that needs mending.
    void Try(const std::function<void()>& work);
    /// On all cores. The work may read the sources and use the cache, and must leave the rest alone.
    void ForEach(std::string_view step, size_t count, const std::function<void(size_t)>& work);

    /// A step may also rewrite a source for a later one.
    SourceTree sources;
    const ContentSettings& settings;
    StringTable& strings;
    CookCache& cache;

    FileSet serverFiles;
    FileSet packageFiles;
    std::vector<CookError> errors;
    /// What the sources hold that the cook leaves out, each as "file: field: cause". They fail nothing.
    std::vector<std::string> warnings;

    /// A further asset of a file ("FILE#NAME") that a source names before the bundles are cooked, which alone can
    /// tell whether the file gives it.
    struct PartReference {
        std::string path;
        std::string field;
        std::string asset;
    };

    /// The ids of the material table, by source path in lower case.
    std::map<std::string, int32_t> materialIds;
    std::vector<PartReference> partReferences;
    std::map<std::string, Bundle> bundles;
    /// The string ids of bundle and asset, by that of the guid.
    std::map<int32_t, std::pair<int32_t, int32_t>> database;
    std::map<std::string, FileId> dataFiles;
    /// The files of which a language pack can name its own version.
    OrderedMap<std::string, std::pair<DataType, FileId>> redirectable;
    std::map<std::string, FileId> compressedCopies;
    std::vector<LanguagePackFile::RguiDataLangtem> rguiTexts;
    Bytes initResPack;

private:
    Progress progress;
    std::set<std::string> claimed;
    std::array<ByteWriter, kInitCfgSectionCount> sections;
};

}  // namespace Lightfoot::Cook
