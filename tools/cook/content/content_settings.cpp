/*
 * Fills ContentSettings from cook.json. Each Fields overload ties the JSON keys of one struct to
 * its members, and the last one names the lists whose elements the overloads above it describe.
 * Read parses the file and has ReadFields fill the settings. Matches stands apart and tests a
 * bundle name against a pattern.
 */
#include "cook/content/content_settings.h"

#include "base/strings.h"
#include "cook/json_source.h"

namespace Lightfoot::Cook {

void Fields(FieldArchive& archive, ContentSettings::Pack& pack) {
    archive.Value("name", pack.name);
    archive.Value("bundles", pack.bundles);
}

void Fields(FieldArchive& archive, ContentSettings::PreDownload& item) {
    archive.Value("name", item.name);
    archive.Value("level", item.level);
    archive.Value("lowMemory", item.lowMemory);
}

void Fields(FieldArchive& archive, ContentSettings::PreLoad& item) {
    archive.Value("bundle", item.bundle);
    archive.Value("asset", item.asset);
    archive.Value("type", item.type);
    archive.Value("level", item.level);
    archive.Value("prof", item.prof);
    archive.Value("sex", item.sex);
    archive.Value("lowMemory", item.lowMemory);
}

void Fields(FieldArchive& archive, ContentSettings::AliasSprite& sprite) {
    archive.Value("source", sprite.source);
    archive.Value("name", sprite.name);
}

void Fields(FieldArchive& archive, ContentSettings::AliasAtlas& atlas) {
    archive.Value("name", atlas.name);
    archive.Value("bundle", atlas.bundle);
    archive.Value("sprites", atlas.sprites);
}

void Fields(FieldArchive& archive, ContentSettings::Rename& rename) {
    archive.Value("clientName", rename.clientName);
    archive.Value("scriptName", rename.scriptName);
}

// These keys are the format of cook.json: renaming one breaks existing sources, while a member can
// be renamed in the code alone.
void Fields(FieldArchive& archive, ContentSettings& settings) {
    archive.Value("wholeFolders", settings.wholeFolders);
    archive.Value("nativeBundles", settings.nativeBundles);
    archive.Value("packs", settings.packs);
    archive.Value("uiLodPacks", settings.uiLodPacks);
    archive.Value("rguiFiles", settings.rguiFiles);
    archive.Value("packaged", settings.packaged);
    archive.Value("preDownload", settings.preDownload);
    archive.Value("preLoad", settings.preLoad);
    archive.Value("aliasAtlases", settings.aliasAtlases);
    archive.Value("renames", settings.renames);
    archive.Value("languages", settings.languages);
}

// "ui_*" matches "ui_" and "ui_main", and "*" alone matches every name. A star elsewhere is an
// ordinary character, and without a closing star the whole name must be equal, case included.
bool ContentSettings::Pack::Matches(std::string_view pattern, std::string_view bundleName) {
    return pattern.ends_with('*') ? bundleName.starts_with(TrimEnd(pattern, "*")) : bundleName == pattern;
}

ContentSettings ContentSettings::Read(const SourceTree& sources) {
    // Without the file every list is empty, so the cook goes on with no packs, packaged files or
    // languages.
    if (!sources.Contains(kFileName)) {
        return {};
    }
    return ReadFields<ContentSettings>(kFileName, ParseJson(kFileName, AsText(sources.Read(kFileName))));
}

}  // namespace Lightfoot::Cook
