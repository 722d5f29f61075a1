#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/ordered_map.h"
#include "engine/assets/settings_asset.h"
#include "engine/text/font.h"

namespace Lightfoot {

/// The loading view's texts and fonts in each language. They come with the package, because the view is up long before
/// any language pack.
class LanguageLoadingSetting final : public SettingsAsset {
    VELLUM_CLASS(LanguageLoadingSetting, SettingsAsset)
public:
    /// Type 0 lists the Chinese source texts; every other type lists its translations in the same order.
    struct LanguageItem {
        int langType = 0;
        Handle<Font> defaultFont;
        std::vector<std::string> textList;
    };

    /// Builds the tables. A language whose list has another length is logged and left untranslated.
    void Initialize();

    /// The Chinese text itself when there is no translation.
    std::string ConvertToLang(int langType, const std::string& text) const;
    Handle<Font> TryGetDefaultFont(int langType) const;

    std::vector<LanguageItem> languages;

private:
    void Fields(FieldArchive& archive) override;
    void AddTranslations(const LanguageItem& source, const LanguageItem& language);

    std::unordered_map<int, StringMap<std::string>> langTextsDic;
};

}  // namespace Lightfoot
