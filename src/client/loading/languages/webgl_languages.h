#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/loading/languages/language_pack_file.h"

namespace Lightfoot {

/// Chooses the language of a start, fetches its pack, and converts names for the rest of the client, which always works
/// with those of the base language ("Cn", type 0). While that is in use, nothing is converted. Main thread only.
class WebGLLanguages {
public:
    /// The stored setting with the player's choice.
    static constexpr std::string_view kStoredChoiceKey = "UseLanguage";

    static void Initialize(bool isUseLang);
    /// A download that is under way calls nobody. The choice, the list and the applied pack stay until the next start.
    static void OnGameStop();

    /// False for a damaged section.
    static bool ReadDataInBuffer(ByteSpan section);

    /// The player's stored choice wins over the type given here.
    static void SetLangTypeOnGameStart(int langType);
    /// Falls back to the base language, for good, when the choice is not in the list.
    static void CalcUseLangPackge();
    /// After the init-config pack. Completes at once when there is nothing to fetch.
    static void LoadLanguagePackage(std::function<void(bool isSuccess)> complete);

    static bool IsVaildLangType(int langType);
    /// Empty for a type that is not in the list.
    static std::string GetLangName(int langType);
    static bool IsUseLang();
    static int GetUseLangType();
    static bool IsCnLang() { return GetUseLangType() == 0; }

    /// Whether the language has a version of its own of the bundle.
    static bool IsExistsLangAbName(std::string_view abName);
    static std::string TryConvertToLangAssetName(std::string_view abName, std::string_view assetName);
    static std::string TryConvertToLangSpriteName(std::string_view abName, std::string_view spriteName);
    static void TryConvertToCnNames(std::string_view abName, std::vector<std::string>& assetNames);
    /// Takes "language_NAME/" off the name that such a version carries inside.
    static std::string TryConvertToCnAssetBundleName(std::string_view abName);
    /// The texts that replace those of one RGUI data file.
    static std::span<const LanguagePackFile::RguiText> GetRguiTexts(int rguiDataId);
};

}  // namespace Lightfoot
