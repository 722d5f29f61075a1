/*
 * Fills sections of the init config from the build's settings and data files: background lists,
 * alias atlases, renames and the compressed copies of data files. Apart from the renames, which
 * are written as text, records refer to strings by the ids that build.strings gives, so the order
 * in which these functions add strings decides the ids.
 */
#include "base/format.h"
#include "client/loading/background/webgl_steal_download.h"
#include "client/loading/download/webgl_cdn_br.h"
#include "client/loading/tables/webgl_alias_atlas.h"
#include "client/shell/lua/webgl_lua_confuse.h"
#include "cook/content/content_build.h"
#include "cook/content/content_steps.h"

namespace Lightfoot::Cook {
namespace {

// Indexed by settingId, like the settings' preDownload and preLoad, so each array needs an entry
// for every value below kStealSettingCount.
constexpr InitCfgSectionId kPreDownloadSections[] = {InitCfgSectionId::StealDownload0,
                                                     InitCfgSectionId::StealDownload1};
constexpr InitCfgSectionId kPreLoadSections[] = {InitCfgSectionId::StealLoad0, InitCfgSectionId::StealLoad1};

// The prefix decides first, without a look at the bundles. Any other name must already be in
// build.bundles, so the bundles have to be known before the lists are written.
WebGLStealDownload::ABType ChooseDownloadType(const ContentBuild& build, const std::string& name) {
    using ABType = WebGLStealDownload::ABType;
    if (name.starts_with("scenes/map/")) {
        return ABType::RScene;
    }
    const auto bundle = build.bundles.find(name);
    if (bundle == build.bundles.end()) {
        throw CookError(ContentSettings::kFileName, "preDownload", Format("there is no bundle {0}", name));
    }
    return bundle->second.nativeOffsets.empty() ? ABType::AssetBundle : ABType::NativeDataBundle;
}

WebGLStealDownload::LoadAbItem ToItem(ContentBuild& build, const ContentSettings::PreDownload& entry) {
    return {build.strings.Add(entry.name), ChooseDownloadType(build, entry.name), entry.level};
}

WebGLStealLoad::LoadAssetItem ToItem(ContentBuild& build, const ContentSettings::PreLoad& entry) {
    // Braces evaluate their items from left to right, so the bundle's string is added before the
    // asset's and the ids come out the same in each run.
    return {build.strings.Add(entry.bundle),
            build.strings.Add(entry.asset),
            entry.level,
            entry.type,
            entry.prof,
            entry.sex};
}

template <class Entry>
void WriteLevelList(ContentBuild& build, std::vector<Entry> entries, InitCfgSectionId sectionId) {
    // Entries of one level keep their order from the settings: a, b, c with levels 2, 1, 1 become
    // b, c, a. The list is a copy, so the settings stay as they were.
    std::ranges::stable_sort(entries, {}, &Entry::level);
    // Inside decltype the call is never run, so an empty list is fine here and gives a record
    // without items.
    LevelListRecord<decltype(ToItem(build, entries.front()))> record;
    for (const Entry& entry : entries) {
        record.items.push_back(ToItem(build, entry));
        if (entry.lowMemory) {
            record.lowMemoryItems.push_back(record.items.back());
        }
    }
    WriteRecord(build.GetSection(sectionId), record);
}

}  // namespace

void WriteBackgroundLists(ContentBuild& build) {
    for (int settingId = 0; settingId < kStealSettingCount; ++settingId) {
        WriteLevelList(build, build.settings.preDownload[settingId], kPreDownloadSections[settingId]);
        WriteLevelList(build, build.settings.preLoad[settingId], kPreLoadSections[settingId]);
    }
}

void WriteAliasAtlases(ContentBuild& build) {
    for (const ContentSettings::AliasAtlas& atlas : build.settings.aliasAtlases) {
        AliasAtlasRecord record{build.strings.Add(atlas.name), build.strings.Add(atlas.bundle), {}};
        for (const ContentSettings::AliasSprite& sprite : atlas.sprites) {
            record.sprites.push_back({build.strings.Add(sprite.source), build.strings.Add(sprite.name)});
        }
        WriteRecord(build.GetSection(InitCfgSectionId::AliasAtlas), record);
    }
}

void WriteRenameTable(ContentBuild& build) {
    ByteWriter& section = build.GetSection(InitCfgSectionId::LuaConfuse);
    const auto writeTable = [&] {
        for (const ContentSettings::Rename& rename : build.settings.renames) {
            WriteRecord(section, LanguagePackFile::Rename{rename.clientName, rename.scriptName});
        }
    };
    // The profile twins hold the same scripts, so their table is the same.
    const std::string splitFlag(WebGLLuaConfuse::kOpenProfileConfuseSplitFlag);
    // Two renames give five records: both, then the flag paired with itself, then both again.
    // Without renames the flag's record stands alone.
    writeTable();
    WriteRecord(section, LanguagePackFile::Rename{splitFlag, splitFlag});
    writeTable();
}

void CompressDataFiles(ContentBuild& build) {
    // The list gives each file a fixed index, so each call of the callback writes only its own
    // element of the copies, in whatever order the calls run.
    const std::vector<std::pair<std::string, FileId>> files(build.dataFiles.begin(), build.dataFiles.end());
    std::vector<Bytes> copies(files.size());
    build.ForEach("compression", files.size(), [&](size_t index) {
        const auto& [name, file] = files[index];
        copies[index] = build.cache.Compress(build.serverFiles.at(Format("{0}_{1}.txt", name, file.md5)).Get());
    });
    ByteWriter& section = build.GetSection(InitCfgSectionId::CdnBr);
    section.WriteCount(files.size());
    for (size_t index = 0; index < files.size(); ++index) {
        const auto& [name, file] = files[index];
        // Strings and files are added in this loop, not in the callback, so their order follows
        // the list and not the compression.
        const FileId copy = build.AddFile(name, std::move(copies[index]), ".br");
        build.compressedCopies[name] = copy;
        WriteRecord(section, CdnBrItem{build.strings.Add(name), build.strings.Add(copy.md5), copy.size, file.size});
    }
}

}  // namespace Lightfoot::Cook
