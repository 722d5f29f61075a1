#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "client/loading/languages/language_pack_file.h"

namespace Lightfoot {

/// One language pack. Reading it points the file tables at the language's files; after that it converts names. A name
/// that it does not list comes back unchanged. Main thread only.
class WebGLLanguagePackage {
public:
    /// Gives an interface data file that is loaded already the texts of the pack's language. The interface sets it as
    /// it initialises, and it outlasts a restart.
    using RGUITextsChanger = void (*)(int rguiDataId, std::span<const LanguagePackFile::RguiText> texts);
    static void SetRGUITextsChanger(RGUITextsChanger changer);

    /// False, with a log line, for a damaged pack, of which nothing is applied.
    [[nodiscard]] bool ReadDataInBuffer(ByteSpan bytes);

    int GetLangType() const { return file.langType; }
    /// Until a pack has been read.
    bool IsEmpty() const { return langAbDic.empty(); }
    bool IsExistsLangAbName(std::string_view abName) const { return langAbDic.contains(abName); }
    std::string TryConvertToLangAssetName(std::string_view abName, std::string_view assetName) const;
    std::string TryConvertToLangSpriteName(std::string_view abName, std::string_view spriteName) const;
    void TryConvertToCnNames(std::string_view abName, std::vector<std::string>& assetNames) const;
    std::span<const LanguagePackFile::RguiText> GetRguiTexts(int rguiDataId) const;

private:
    using NameMap = StringMap<std::string>;

    struct Names {
        NameMap assetNameDic;
        NameMap cnAssetNameDic;
        NameMap spriteDic;
    };

    void IndexNames();
    void ChangeManifests() const;
    void ChangeAllRGuiDataLangs() const;
    void ChangeLuaConfuseRename() const;
    std::string Convert(std::string_view abName, NameMap Names::* map, std::string_view name) const;

    LanguagePackFile file;
    StringMap<Names> langAbDic;
};

}  // namespace Lightfoot
