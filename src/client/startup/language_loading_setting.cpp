#include "client/startup/language_loading_setting.h"

#include "base/log.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {

constexpr int kSourceLanguage = 0;

static void Fields(FieldArchive& archive, LanguageLoadingSetting::LanguageItem& item) {
    archive.Value("langType", item.langType);
    archive.Value("defaultFont", item.defaultFont);
    archive.Value("textList", item.textList);
}

void LanguageLoadingSetting::Fields(FieldArchive& archive) {
    archive.Value("languages", languages);
}

void LanguageLoadingSetting::Initialize() {
    langTextsDic.clear();
    const auto source =
        std::ranges::find(languages.rbegin(), languages.rend(), kSourceLanguage, &LanguageItem::langType);
    if (source == languages.rend()) {
        return;
    }
    for (const LanguageItem& language : languages) {
        if (language.langType != kSourceLanguage) {
            AddTranslations(*source, language);
        }
    }
}

void LanguageLoadingSetting::AddTranslations(const LanguageItem& source, const LanguageItem& language) {
    if (language.textList.size() != source.textList.size()) {
        Log::Error("[LanguageLoadingSetting] 启动相关配置未正确执行翻译");
        return;
    }
    for (size_t index = 0; index < source.textList.size(); ++index) {
        langTextsDic[language.langType].emplace(source.textList[index], language.textList[index]);
    }
}

std::string LanguageLoadingSetting::ConvertToLang(int langType, const std::string& text) const {
    const auto table = langTextsDic.find(langType);
    if (table == langTextsDic.end()) {
        return text;
    }
    const auto found = table->second.find(text);
    return found != table->second.end() && !found->second.empty() ? found->second : text;
}

Handle<Font> LanguageLoadingSetting::TryGetDefaultFont(int langType) const {
    const auto found = std::ranges::find(languages, langType, &LanguageItem::langType);
    return found != languages.end() ? found->defaultFont : nullptr;
}

}  // namespace Lightfoot
