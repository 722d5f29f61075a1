#pragma once

// The stored forms of the language list and of a language pack. The ids are those of the init-config pack's strings.

#include <string>
#include <vector>

#include "base/enum_names.h"
#include "base/record_archive.h"

namespace Lightfoot {

/// One language as the init-config pack lists it.
struct LanguagePackageItem {
    /// Also its place in the list. 0 is the base language, which has no pack.
    uint8_t langType = 0;
    std::string langName;
    std::string md5;
    int32_t byteSize = 0;
};

template <class Archive>
void Fields(Archive& archive, LanguagePackageItem& item) {
    archive.Value("langType", item.langType);
    archive.String("langName", item.langName, kAsInt16);
    archive.String("md5", item.md5, kAsInt16);
    archive.Value("byteSize", item.byteSize);
}

/// All that differs in one language.
struct LanguagePackFile {
    LIGHTFOOT_MEMBER_ENUM(DataType, uint8_t, AssetBundle, NativeDataBundle, Lua, LuaJit, CdnBr, Lzma);

    struct NamePair {
        int32_t baseStrId = 0;
        int32_t languageStrId = 0;
    };

    struct BufferPos {
        int32_t assetNameStrId = 0;
        int32_t offset = 0;
    };

    /// A bundle that has a version of its own in this language.
    struct LangAbItem {
        int32_t abNameStrId = 0;
        std::vector<NamePair> assetNames;
        std::vector<NamePair> spriteNames;
        /// Where the assets lie in the language's version of a native-data bundle.
        std::vector<BufferPos> assetBufferPositions;
    };

    /// A file that is fetched in place of the one which the tables list under the name.
    struct ManifeInfoItem {
        DataType dataType = DataType::AssetBundle;
        int32_t abNameStrId = 0;
        int32_t md5StrId = 0;
        int32_t byteSize = 0;
        int32_t deCompressByteSize = 0;
    };

    struct RguiText {
        /// In the string pool of the RGUI data file.
        int32_t poolIndex = 0;
        std::string text;
    };

    struct RguiDataLangtem {
        int32_t rguiDataId = 0;
        std::vector<RguiText> texts;
    };

    struct Rename {
        std::string clientName;
        std::string scriptName;
    };

    int32_t langType = 0;
    std::vector<LangAbItem> langAbs;
    std::vector<ManifeInfoItem> manifeInfoList;
    std::vector<RguiDataLangtem> rguiDataLangs;
    std::vector<Rename> luaConfuseRenames;
    std::vector<Rename> luaProfileConfuseRenames;
};

template <class Archive>
void Fields(Archive& archive, LanguagePackFile::LangAbItem& item) {
    archive.Value("abNameStrId", item.abNameStrId);
    archive.Array("assetNames", item.assetNames, kAsInt16);
    archive.Array("spriteNames", item.spriteNames, kAsInt16);
    archive.Array("assetBufferPositions", item.assetBufferPositions, kAsInt16);
}

template <class Archive>
void Fields(Archive& archive, LanguagePackFile::ManifeInfoItem& item) {
    archive.Value("dataType", item.dataType);
    archive.Value("abNameStrId", item.abNameStrId);
    archive.Value("md5StrId", item.md5StrId);
    archive.Value("byteSize", item.byteSize);
    archive.Value("deCompressByteSize", item.deCompressByteSize);
}

template <class Archive>
void Fields(Archive& archive, LanguagePackFile::RguiDataLangtem& item) {
    archive.Value("rguiDataId", item.rguiDataId);
    archive.Array("texts", item.texts, kAsInt32, [&](LanguagePackFile::RguiText& text) {
        archive.Value("poolIndex", text.poolIndex);
        archive.String("text", text.text, kAsInt16);
    });
}

template <class Archive>
void Fields(Archive& archive, LanguagePackFile::Rename& rename) {
    archive.String("clientName", rename.clientName, kAsInt16);
    archive.String("scriptName", rename.scriptName, kAsInt16);
}

template <class Archive>
void Fields(Archive& archive, LanguagePackFile& file) {
    archive.Value("langType", file.langType);
    archive.Array("langAbs", file.langAbs, kAsInt32);
    archive.Array("manifeInfoList", file.manifeInfoList, kAsInt32);
    archive.Array("rguiDataLangs", file.rguiDataLangs, kAsInt32);
    archive.Array("luaConfuseRenames", file.luaConfuseRenames, kAsInt32);
    archive.Array("luaProfileConfuseRenames", file.luaProfileConfuseRenames, kAsInt32);
}

}  // namespace Lightfoot
