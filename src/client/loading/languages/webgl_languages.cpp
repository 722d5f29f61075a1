/*
 * Keeps the language choice of the current start, the list of packs on offer and the one pack that
 * is applied. A start calls Initialize, reads the list, sets the type and then calls
 * LoadLanguagePackage, which checks the choice against the list before it requests anything. The
 * delivered bytes go through ApplyPackage into `useLangPackage`, and the conversion calls at the
 * end forward to that object. For the base language no pack is applied, so names pass through it
 * unchanged.
 */
#include "client/loading/languages/webgl_languages.h"

#include <map>

#include "base/log.h"
#include "base/state_text.h"
#include "client/loading/cache/webgl_load_cache.h"
#include "client/loading/download/webgl_native_data_load.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/languages/webgl_language_package.h"
#include "client/loading/tables/section_records.h"
#include "client/shell/srp_player_prefs.h"

namespace Lightfoot {
namespace {

// IsCnLang in the header compares with the same 0, so the two have to agree.
constexpr int kBaseLanguage = 0;
// Differs from the base language's 0, so that a player who chose the base language is told apart
// from one who never chose.
constexpr int kNoStoredChoice = -1;
constexpr int kTryCount = 16;
constexpr int kTimeoutSeconds = 30;

struct State {
    bool isInitialized = false;
    bool isUseLang = false;
    std::map<int, LanguagePackageItem> langPackages;
    int useLangType = kBaseLanguage;
    /// Lists nothing, and so converts nothing, until a pack has been applied.
    WebGLLanguagePackage useLangPackage;
};

State state;

/// A stop only refuses late deliveries. The choice, the list and the applied pack stay until the next start, whose
/// `Initialize` and language list replace them, so that the services stopping after this one still convert names.
bool IsStateInitial() {
    return !state.isInitialized;
}

const ServiceStates::Entry stateEntry("WebGLLanguages", state, IsStateInitial);

// Starts from an empty package because reading one only adds to its name index. A damaged file is
// deleted from the cache, or the next request could be answered with the same bytes.
bool ApplyPackage(std::string_view url, ByteSpan bytes) {
    state.useLangPackage = {};
    const bool isApplied = state.useLangPackage.ReadDataInBuffer(bytes);
    if (!isApplied) {
        WebGLLoadCache::DeleteCacheFile(url);
    }
    return isApplied;
}

}  // namespace

// Leaves `langPackages` alone; ReadDataInBuffer clears it when the new list is read.
void WebGLLanguages::Initialize(bool isUse) {
    state.isInitialized = true;
    state.isUseLang = isUse;
    state.useLangType = kBaseLanguage;
    state.useLangPackage = {};
    if (state.isUseLang) {
        Log::Error("[注意] 当前包开启了多语言版本");
    }
}

void WebGLLanguages::OnGameStop() {
    state.isInitialized = false;
}

bool WebGLLanguages::ReadDataInBuffer(ByteSpan section) {
    state.langPackages.clear();
    // Peeks at the leading count with a reader of its own, so that the second reader still starts
    // at the beginning of the section. The count also bounds the types: with a count of 3, type 2
    // is kept and type 3 is skipped. If two records share a type, the later one replaces the
    // earlier.
    const auto slotCount = ByteReader(section).Read<int32_t>();
    ByteReader reader(section);
    return ReadCountedRecords<LanguagePackageItem>(reader, [slotCount](const LanguagePackageItem& item) {
        if (item.langType < slotCount) {
            state.langPackages[item.langType] = item;
        }
    });
}

// Does nothing when languages are off, which leaves the type at the base language that Initialize
// has set.
void WebGLLanguages::SetLangTypeOnGameStart(int langType) {
    if (!state.isUseLang) {
        return;
    }
    const int stored = SRPPlayerPrefs::GetInt(kStoredChoiceKey, kNoStoredChoice);
    // Given type 2, a stored 0 results in 0, while a stored -1, meaning no choice, results in 2.
    state.useLangType = stored != kNoStoredChoice ? stored : langType;
    Log::Info("[WebGLLanguage] SetLangNameOnGameStart，设置语言:{0}, 缓存语言：{1}, ", langType, stored);
}

void WebGLLanguages::CalcUseLangPackge() {
    if (!state.isUseLang) {
        return;
    }
    if (!IsVaildLangType(state.useLangType)) {
        Log::Info("[WebGLLanguage]【注意】，不存在对应语言，切换回中文：{0}", state.useLangType);
        state.useLangType = kBaseLanguage;
        // Stored as well, since SetLangTypeOnGameStart prefers the stored value and would
        // otherwise bring the missing type back at the next start.
        SRPPlayerPrefs::SetInt(kStoredChoiceKey, kBaseLanguage);
    }
    Log::Info("[WebGLLanguage]当前游戏使用语言：{0}, {1}", state.useLangType, GetLangName(state.useLangType));
}

// Needs the list and the chosen type to be in place. For the base language `complete` runs before
// this call returns; otherwise it runs on delivery.
void WebGLLanguages::LoadLanguagePackage(std::function<void(bool isSuccess)> complete) {
    CalcUseLangPackge();
    if (IsCnLang()) {
        complete(true);
        return;
    }
    // The lookup with `at` finds its entry: the check above has left either the base language,
    // which has returned already, or a type from the list.
    const LanguagePackageItem& item = state.langPackages.at(state.useLangType);
    const std::string url =
        Format("{0}/langpackages/{1}_{2}.txt", WebGLUpdateUrl::GetUpdateUrl(), item.langName, item.md5);
    // Holds its own copy of the URL, which ApplyPackage needs to delete a damaged file from the
    // cache. `data` is touched only if the delivery succeeded, and while the service is stopped
    // the delivery is dropped without calling `complete`.
    auto onDelivery = [url, complete = std::move(complete)](bool isDelivered, const NativeDataPtr& data) {
        if (state.isInitialized) {
            complete(isDelivered && ApplyPackage(url, data->GetNativeArray()));
        }
    };
    WebGLNativeDataLoad::RequestGetNativeData({.url = url,
                                               .byteSize = item.byteSize,
                                               .allocatorType = WebGLNativeDataLoad::AllocatorType::Temp,
                                               .tryCount = kTryCount,
                                               .timeout = kTimeoutSeconds,
                                               .isTryUseSyncLoadFromWxCache = true,
                                               .loadPriority = LoadPriority::WxSync},
                                              std::move(onDelivery));
}

// The base language is valid even without an entry in the list, since it needs no pack.
bool WebGLLanguages::IsVaildLangType(int langType) {
    return langType == kBaseLanguage || state.langPackages.contains(langType);
}

std::string WebGLLanguages::GetLangName(int langType) {
    const auto found = state.langPackages.find(langType);
    return found != state.langPackages.end() ? found->second.langName : "";
}

// Tells whether languages are switched on, which can be true while the base language is in use.
// IsCnLang answers that other question.
bool WebGLLanguages::IsUseLang() {
    return state.isUseLang;
}

int WebGLLanguages::GetUseLangType() {
    return state.useLangType;
}

bool WebGLLanguages::IsExistsLangAbName(std::string_view abName) {
    return state.useLangPackage.IsExistsLangAbName(abName);
}

std::string WebGLLanguages::TryConvertToLangAssetName(std::string_view abName, std::string_view assetName) {
    return state.useLangPackage.TryConvertToLangAssetName(abName, assetName);
}

std::string WebGLLanguages::TryConvertToLangSpriteName(std::string_view abName, std::string_view spriteName) {
    return state.useLangPackage.TryConvertToLangSpriteName(abName, spriteName);
}

void WebGLLanguages::TryConvertToCnNames(std::string_view abName, std::vector<std::string>& assetNames) {
    state.useLangPackage.TryConvertToCnNames(abName, assetNames);
}

// With a pack whose language is named "en", "language_en/ui/main" becomes "ui/main". A name
// without the prefix loses zero characters and comes back whole. The language name is looked up by
// the type in the applied pack, not by the chosen type.
std::string WebGLLanguages::TryConvertToCnAssetBundleName(std::string_view abName) {
    if (!IsCnLang()) {
        const std::string prefix = Format("language_{0}/", GetLangName(state.useLangPackage.GetLangType()));
        abName.remove_prefix(abName.starts_with(prefix) ? prefix.size() : 0);
    }
    return std::string(abName);
}

// The span belongs to the applied pack, so it must not be kept past the next Initialize or
// ApplyPackage, which replace that pack.
std::span<const LanguagePackFile::RguiText> WebGLLanguages::GetRguiTexts(int rguiDataId) {
    return state.useLangPackage.GetRguiTexts(rguiDataId);
}

}  // namespace Lightfoot
