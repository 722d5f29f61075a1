/*
 * Cooks the content again for each further language and writes a pack that names only what differs
 * from the base cook. SelectLanguage lays a language's files over the base sources, the usual
 * steps run on the result, RefuseUnpatchableChanges rejects what a pack cannot express, and
 * DescribeDifferences lists the rest. Base and variants share one string table, so ids mean the
 * same in all of them. All this must come after the base steps and before the init-config pack is
 * made, since it still adds strings.
 */
#include "cook/content/language_packs.h"

#include "base/format.h"
#include "cook/content/content_steps.h"

namespace Lightfoot::Cook {
namespace {

using DataType = ContentBuild::DataType;
using Section = InitCfgSectionId;

constexpr std::string_view kLanguagesFolder = "languages/";
// The language's index is stored as a uint8_t, which holds 0 to 255.
constexpr size_t kMaxLanguageCount = 256;

/// These may differ between languages: either a language pack can patch them, or nobody reads the difference.
constexpr Section kPatchableSections[] = {Section::Manifest, Section::Database,    Section::NativeDataBundles,
                                          Section::LuaPacks, Section::LuaJitPacks, Section::CdnBr,
                                          Section::Languages};

std::string GetFolder(std::string_view name) {
    return Format("{0}{1}/", kLanguagesFolder, name);
}

void RefuseUnpatchableChanges(ContentBuild& base, ContentBuild& variant, const std::string& folder) {
    if (variant.initResPack != base.initResPack || variant.packageFiles != base.packageFiles) {
        throw CookError(folder, {}, "a language cannot change the built-in resources or the init-resource pack");
    }
    for (int index = 0; index < kInitCfgSectionCount; ++index) {
        const Section id{index};
        // Languages has to be among the exceptions: CookLanguagePacks is still filling the base's
        // section while this runs, so it would differ from the variant's.
        if (std::ranges::count(kPatchableSections, id) == 0 &&
            variant.GetSection(id).GetBytes() != base.GetSection(id).GetBytes()) {
            throw CookError(folder, {}, Format("a language cannot change a file that the table {0} lists", id));
        }
    }
    for (const auto& [name, bundle] : variant.bundles) {
        // A dependency may be dropped but not added: with a base of {a, b}, {a} passes and {a, c}
        // is refused. std::ranges::includes needs both lists sorted.
        const auto original = base.bundles.find(name);
        if (original == base.bundles.end() ||
            !std::ranges::includes(original->second.dependencies, bundle.dependencies)) {
            throw CookError(folder + name, {}, "a language cannot add a bundle or a dependency");
        }
    }
}

void AddRedirection(LanguagePackFile& pack, ContentBuild& variant, const std::string& name, DataType type,
                    const FileId& file) {
    StringTable& strings = variant.strings;
    const int32_t nameId = strings.Add(name);
    pack.manifeInfoList.push_back({type, nameId, strings.Add(file.md5), file.size});
    // The ".br" copy is entered under the same name id, with its own md5 and size and then the
    // size of the uncompressed file.
    if (const auto copy = variant.compressedCopies.find(name); copy != variant.compressedCopies.end()) {
        pack.manifeInfoList.push_back(
            {DataType::CdnBr, nameId, strings.Add(copy->second.md5), copy->second.size, file.size});
    }
    // A changed native-data bundle may have its records at other offsets, so the pack carries the
    // new ones. For an engine bundle the list of positions stays empty.
    if (const auto bundle = variant.bundles.find(name); bundle != variant.bundles.end()) {
        LanguagePackFile::LangAbItem& item = pack.langAbs.emplace_back();
        item.abNameStrId = nameId;
        for (const auto& [assetName, offset] : bundle->second.nativeOffsets) {
            item.assetBufferPositions.push_back({strings.Add(assetName), offset});
        }
    }
}

Bytes DescribeDifferences(const ContentBuild& base, ContentBuild& variant, int langType) {
    LanguagePackFile pack{.langType = langType};
    for (const auto& [name, listed] : variant.redirectable) {
        const auto* original = base.redirectable.Find(name);
        // A language pack replaces all bytecode parts, so it names even those that are the same.
        if (listed.first == DataType::LuaJit || !original || *original != listed) {
            AddRedirection(pack, variant, name, listed.first, listed.second);
        }
    }
    pack.rguiDataLangs = variant.rguiTexts;
    for (const ContentSettings::Rename& rename : base.settings.renames) {
        pack.luaConfuseRenames.push_back({rename.clientName, rename.scriptName});
    }
    pack.luaProfileConfuseRenames = pack.luaConfuseRenames;
    ByteWriter writer;
    WriteRecord(writer, pack);
    return writer.TakeBytes();
}

FileId CookLanguagePack(ContentBuild& base, const SourceTree& sources, const Progress& progress, int langType) {
    const std::string& name = base.settings.languages[langType];
    ContentBuild variant(SelectLanguage(sources, name), base.settings, base.strings, base.cache, progress);
    RunContentSteps(variant);
    // The variant's errors go to the base under the language's folder, and the loop goes on to the
    // next language. A refusal below is thrown instead, which ends the cooking of languages.
    for (const CookError& error : variant.errors) {
        base.errors.emplace_back(GetFolder(name), "", error.what());
    }
    // After a failed step the sections may be half filled, and comparing them would report
    // differences that are not in the source.
    if (variant.errors.empty()) {
        RefuseUnpatchableChanges(base, variant, GetFolder(name));
    }
    // merge keeps the base's entry where both have the name. Names made by AddFile contain the
    // MD5, so such entries have the same content.
    base.serverFiles.merge(variant.serverFiles);
    return base.AddFile("langpackages/" + name, DescribeDifferences(base, variant, langType), ".txt");
}

}  // namespace

// For "fr", "languages/fr/ui/a.png" takes the place of "ui/a.png". An empty name gives the base
// sources, and in either case nothing under languages/ remains. The loops read `sources` and
// change only the copy.
SourceTree SelectLanguage(const SourceTree& sources, std::string_view name) {
    SourceTree selected = sources;
    for (const std::string& path : sources.List(kLanguagesFolder)) {
        selected.Remove(path);
    }
    if (const std::string folder = GetFolder(name); !name.empty()) {
        for (const std::string& path : sources.List(folder)) {
            selected.AddFile(path.substr(folder.size()), sources.Read(path));
        }
    }
    return selected;
}

void CookLanguagePacks(ContentBuild& base, const SourceTree& sources, const Progress& progress) {
    const std::vector<std::string>& names = base.settings.languages;
    if (names.size() > kMaxLanguageCount) {
        throw CookError(ContentSettings::kFileName, "languages", "has too many elements");
    }
    ByteWriter& section = base.GetSection(Section::Languages);
    section.WriteCount(names.size());
    for (int langType = 0; std::cmp_less(langType, names.size()); ++langType) {
        // The first language is the base itself, so its record has an empty md5 and size 0, and no
        // pack is cooked for it.
        const FileId file = langType == 0 ? FileId() : CookLanguagePack(base, sources, progress, langType);
        WriteRecord(section, LanguagePackageItem{static_cast<uint8_t>(langType), names[langType], file.md5, file.size});
    }
}

}  // namespace Lightfoot::Cook
