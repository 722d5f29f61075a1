/*
 * Reads a language pack into `file` and passes its contents on: new md5s and sizes to the load
 * tables, offsets to the native data bundles, texts to the interface and renames to the Lua name
 * tables. ReadDataInBuffer runs those steps once, in a fixed order, after the whole pack has
 * parsed. The conversions afterwards change nothing and only look names up in `langAbDic`, which
 * IndexNames builds from the same pack. The interface's function is shared by all packages, so it
 * is kept outside the object.
 */
#include "client/loading/languages/webgl_language_package.h"

#include "base/log.h"
#include "client/loading/bundles/native_data_bundles.h"
#include "client/loading/download/webgl_cdn_br.h"
#include "client/loading/lua/webgl_lua_jit_native_datas.h"
#include "client/loading/lua/webgl_lua_native_datas.h"
#include "client/loading/packs/webgl_lzma_bundles.h"
#include "client/loading/tables/string_pool.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/shell/lua/webgl_lua_confuse.h"

namespace Lightfoot {
namespace {

// Null until the interface sets it. Replacing a package object does not touch it.
WebGLLanguagePackage::RGUITextsChanger changeRGUITexts = nullptr;

// Sends one entry to the table for its kind of file. Some tables take the md5 as a string-pool id
// and others as text, so both forms are at hand. Only the CdnBr table also needs the decompressed
// size.
void ChangeManifest(const LanguagePackFile::ManifeInfoItem& item) {
    using DataType = LanguagePackFile::DataType;
    const std::string_view name = StringPool::GetView(item.abNameStrId);
    const std::string_view md5 = StringPool::GetView(item.md5StrId);
    switch (item.dataType) {
        case DataType::AssetBundle:
            WebGLAssetBundleManifest::TryChangeABManifestForLang(name, item.md5StrId, item.byteSize);
            break;
        case DataType::NativeDataBundle:
            WebGLAssetBundleManifest::TryChangeNativeDataManifestForLang(name, item.md5StrId, item.byteSize);
            break;
        case DataType::Lua:
            WebGLLuaNativeDatas::TryChangeLuaManifestForLang(name, md5, item.byteSize);
            break;
        case DataType::LuaJit:
            WebGLLuaJitNativeDatas::TryChangeLuaManifestForLang(name, md5, item.byteSize);
            break;
        case DataType::CdnBr:
            WebGLCdnBr::TryChangeCdnBrManifestForLang(name, item.md5StrId, item.byteSize, item.deCompressByteSize);
            break;
        case DataType::Lzma:
            WebGLLzmaBundles::TryChangeLzmaManifestForLang(name, md5, item.byteSize);
            break;
    }
}

// Maps the client's name to the script's name. When a client name is listed twice, try_emplace
// keeps the first entry.
WebGLLuaConfuse::Table ToTable(const std::vector<LanguagePackFile::Rename>& renames) {
    WebGLLuaConfuse::Table table;
    for (const LanguagePackFile::Rename& rename : renames) {
        table.try_emplace(rename.clientName, rename.scriptName);
    }
    return table;
}

void ChangeBufferOffsets(const LanguagePackFile& file) {
    for (const LanguagePackFile::LangAbItem& item : file.langAbs) {
        for (const auto& [assetNameStrId, offset] : item.assetBufferPositions) {
            NativeDataBundles::TryChangeAssetBufferOffsetForLang(StringPool::GetView(item.abNameStrId),
                                                                 StringPool::GetView(assetNameStrId), offset);
        }
    }
}

}  // namespace

void WebGLLanguagePackage::SetRGUITextsChanger(RGUITextsChanger changer) {
    changeRGUITexts = changer;
}

// Expects a fresh object, since IndexNames only adds to `langAbDic`. Nothing outside the object is
// changed before the whole record has been read.
bool WebGLLanguagePackage::ReadDataInBuffer(ByteSpan bytes) {
    if (ByteReader reader(bytes); !ReadRecord(reader, file)) {
        Log::Error("[WebGLLanguagePackage] The language pack is damaged");
        // Drops whatever the failed read left behind, so that GetLangType and GetRguiTexts do not
        // answer from a damaged pack.
        file = {};
        return false;
    }
    IndexNames();
    ChangeBufferOffsets(file);
    ChangeManifests();
    ChangeAllRGuiDataLangs();
    ChangeLuaConfuseRename();
    return true;
}

void WebGLLanguagePackage::IndexNames() {
    for (const LanguagePackFile::LangAbItem& item : file.langAbs) {
        // The entry is made even for a bundle that lists no names, so IsExistsLangAbName still
        // reports it.
        Names& names = langAbDic[StringPool::GetString(item.abNameStrId)];
        for (const auto& [base, language] : item.assetNames) {
            names.assetNameDic.emplace(StringPool::GetView(base), StringPool::GetView(language));
            // The way back for TryConvertToCnNames. If base names A and B both map to X, emplace
            // keeps the first, and X converts back to A.
            names.cnAssetNameDic.emplace(StringPool::GetView(language), StringPool::GetView(base));
        }
        for (const auto& [base, language] : item.spriteNames) {
            names.spriteDic.emplace(StringPool::GetView(base), StringPool::GetView(language));
        }
    }
}

void WebGLLanguagePackage::ChangeManifests() const {
    // Has to come before the loop: it empties the bytecode part lists, which the LuaJit entries
    // then fill again. Called later, it would throw the new parts away.
    WebGLLuaJitNativeDatas::BeginChangeLuaManifestForLang();
    std::ranges::for_each(file.manifeInfoList, ChangeManifest);
}

void WebGLLanguagePackage::ChangeAllRGuiDataLangs() const {
    // Without the interface's function nothing is pushed, but the texts can still be fetched
    // through GetRguiTexts.
    if (!changeRGUITexts) {
        return;
    }
    for (const auto& [rguiDataId, texts] : file.rguiDataLangs) {
        changeRGUITexts(rguiDataId, texts);
    }
}

void WebGLLanguagePackage::ChangeLuaConfuseRename() const {
    WebGLLuaConfuse::TryChangeLuaConfuseForLang(ToTable(file.luaConfuseRenames),
                                                ToTable(file.luaProfileConfuseRenames));
}

// The member pointer picks which of the bundle's three maps to search, so that all conversions
// share one lookup. An unknown bundle and an unknown name end the same way, with a copy of the
// given name.
std::string WebGLLanguagePackage::Convert(std::string_view abName, NameMap Names::* map, std::string_view name) const {
    if (const auto bundle = langAbDic.find(abName); bundle != langAbDic.end()) {
        const NameMap& names = bundle->second.*map;
        if (const auto found = names.find(name); found != names.end()) {
            return found->second;
        }
    }
    return std::string(name);
}

std::string WebGLLanguagePackage::TryConvertToLangAssetName(std::string_view abName, std::string_view assetName) const {
    return Convert(abName, &Names::assetNameDic, assetName);
}

std::string WebGLLanguagePackage::TryConvertToLangSpriteName(std::string_view abName,
                                                             std::string_view spriteName) const {
    return Convert(abName, &Names::spriteDic, spriteName);
}

void WebGLLanguagePackage::TryConvertToCnNames(std::string_view abName, std::vector<std::string>& assetNames) const {
    for (std::string& name : assetNames) {
        // Convert returns a string of its own, so assigning it over the name it was given a view
        // of does no harm.
        name = Convert(abName, &Names::cnAssetNameDic, name);
    }
}

// Searches the list from the front. The span points into this package's own data and ends with it;
// a file that the pack does not list gives an empty span.
std::span<const LanguagePackFile::RguiText> WebGLLanguagePackage::GetRguiTexts(int rguiDataId) const {
    const auto found =
        std::ranges::find(file.rguiDataLangs, rguiDataId, &LanguagePackFile::RguiDataLangtem::rguiDataId);
    if (found == file.rguiDataLangs.end()) {
        return {};
    }
    return found->texts;
}

}  // namespace Lightfoot
