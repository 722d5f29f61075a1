// The first three steps of WebGLLoader: the query, the package check and the version.

#include "base/log.h"
#include "base/random.h"
#include "base/strings.h"
#include "client/host/webgl_channel_agent.h"
#include "client/host/webgl_device.h"
#include "client/host/webgl_plat_setting.h"
#include "client/host/webgl_player_prefs.h"
#include "client/loading/cache/webgl_load_cache.h"
#include "client/loading/download/webgl_cdn_br.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/shell/text/text_utilities.h"
#include "client/startup/package_update.h"
#include "client/startup/report_mgr.h"
#include "client/startup/webgl_loader.h"

namespace Lightfoot {
namespace {

using enum LoadStepType;

constexpr int kQueryTimeoutSeconds = 15;
constexpr int kCacheBusterLimit = 1000000;
constexpr const char* kNoConnection = "连接服务器失败";

bool HasVariant(std::string_view versionText) {
    return Contains(versionText, "|");
}

}  // namespace

const std::string& WebGLLoader::GetQueryUrl() const {
    return loadParams.auditQueryUrl.empty() ? loadParams.queryUrls.at(curQueryUrlIndex) : loadParams.auditQueryUrl;
}

void WebGLLoader::RequestQueryUrl() {
    if (loadParams.auditQueryUrl.empty() && loadParams.queryUrls.empty()) {
        OnLoadFail(QueryUrl, kNoConnection);
        return;
    }
    const bool hasPageAsked = HasPagePreloader() && WebGLPlayerPrefs::GetInt(kPageQueryKey) == 1;
    const std::string pageAnswer = hasPageAsked ? WebGLPlayerPrefs::GetString(kPageAnswerKey) : "";
    if (hasPageAsked && pageAnswer.empty()) {
        return;
    }
    Log::Info("[WebGLLoader] RequestQueryUrl, Start {0}", GetQueryUrl());
    OnLoadStepStart(QueryUrl);
    if (hasPageAsked) {
        WebGLPlayerPrefs::DeleteKey(kPageAnswerKey);
        OnQueryRequestCallback(true, pageAnswer);
        return;
    }
    WebGLPlayerPrefs::SetInt(kClientQueryKey, 1);
    WebGLLoadUtility::RequestGet(GetQueryUrl(), std::bind_front(&WebGLLoader::OnQueryRequestCallback, this), kTryCount,
                                 kQueryTimeoutSeconds);
}

void WebGLLoader::OnQueryRequestCallback(bool isSuccess, const std::string& content) {
    if (!isSuccess && loadParams.auditQueryUrl.empty() && curQueryUrlIndex + 1 < loadParams.queryUrls.size()) {
        ++curQueryUrlIndex;
        RequestQueryUrl();
        return;
    }
    if (!isSuccess) {
        Log::Error("[WebGLLoader] RequestQueryUrl Fail {0}", GetQueryUrl());
        OnLoadFail(QueryUrl, kNoConnection);
        return;
    }
    queryContent = DecodeQueryContent(content);
    queryContentTab = QueryResponse::Parse(queryContent);
    if (queryContentTab) {
        WebGLChannelAgent::SetQueryChannelID(queryContentTab.GetText("param_list/channel_id"));
        ReportMgr::SetQueryTab(queryContentTab);
    }
    if (const std::optional<std::string> refusal = queryContentTab.FindRefusal(queryContent)) {
        OnLoadFail(QueryUrl, *refusal);
    } else {
        OnValidAnswer();
    }
}

/// An audit answer that cannot be decoded gives the empty text, which then fails to parse.
std::string WebGLLoader::DecodeQueryContent(const std::string& content) const {
    if (loadParams.auditQueryUrl.empty()) {
        return content;
    }
    try {
        const std::string& key = WebGLChannelAgent::GetPlatSetting().auditKey;
        return DecodeUtility::UrlDecode(DecodeUtility::DecodeBase64(content, key));
    } catch (const std::exception& error) {
        Log::Error("[WebGLLoader] DecodeQueryContent Fail {0}", error.what());
        return "";
    }
}

void WebGLLoader::OnValidAnswer() {
    OnLoadStepSuccess(QueryUrl);
    const PackageCheck package = CheckPkgVertion(queryContentTab);
    if (package == PackageCheck::Refused) {
        OnLoadFail(ApkUpdate, "执行换包失败");
        return;
    }
    OnLoadStepSuccess(ApkUpdate);
    if (package == PackageCheck::HandedOver) {
        return;
    }
    InitializeDownloads();
    WebGLChannelAgent::SaveFallbackUrl(queryContentTab.GetFallbackUrls());

    const std::string versionText = queryContentTab.GetVersionText();
    Log::Info("[WebGLLoader] RequestQueryUrl Complete, CDN1: {0} CDN2: {1}, version:{2}", WebGLUpdateUrl::UpdateUrl1(),
              WebGLUpdateUrl::UpdateUrl2(), versionText);
    if (versionText.empty() || !loadParams.overrideUpdateUrl.empty()) {
        LoadVersionTxt();
    } else {
        TakeVersionFromAnswer(versionText);
    }
}

void WebGLLoader::InitializeDownloads() {
    std::string firstRoot = queryContentTab.GetUrl("param_list/update_url");
    std::string secondRoot = queryContentTab.GetUrl("param_list/update_url2");
    if (!loadParams.overrideUpdateUrl.empty()) {
        Log::Warning("[WebGLLoader] 注意! 当前正在使用OverrideUpdateUrl, {0}", loadParams.overrideUpdateUrl);
        firstRoot = loadParams.overrideUpdateUrl;
        secondRoot.clear();
    }
    const ContentVariant variant{.useDxt = loadParams.useDxt, .isMobileWeb = loadParams.isMobileWeb};
    WebGLUpdateUrl::Init(UpdateUrlFormat(firstRoot, variant), UpdateUrlFormat(secondRoot, variant));
    WebGLAssetBundleManifest::Clear();
    WebGLLoadCache::Initialize();
    WebGLCdnBr::SetIsIosAlipay(WebGLDevice::IsIosAlipay());
    WebGLLoadUtility::Initialize(queryContentTab.GetText("param_list/client_ip"));
}

void WebGLLoader::TakeVersionFromAnswer(const std::string& versionText) {
    const auto version =
        ChooseAssetVersion(versionText, loadParams.useDxt || loadParams.isMobileWeb, VersionSource::Answer);
    if (!version) {
        Log::Error("[WebGLLoader] RequestQueryUrl Fail, version is Invalid {0}  {1}", GetQueryUrl(), versionText);
        OnLoadFail(QueryUrl, "version is Invalid: " + versionText);
        return;
    }
    if (loadParams.useDxt && !HasVariant(versionText)) {
        Log::Error("[WebGLLoader] RequestQueryUrl Fail，使用了DXT格式，却没有指定版本号 {0} {1}", GetQueryUrl(),
                   versionText);
    } else if (loadParams.isMobileWeb && !HasVariant(versionText)) {
        Log::Error("[WebGLLoader] RequestQueryUrl Fail，mobileWeb取不到版本号 {0} {1}", GetQueryUrl(), versionText);
    }
    Log::Info("[WebGLLoader] useVersion = {0}", *version);
    SetAssetVersion(*version);
}

void WebGLLoader::LoadVersionTxt() {
    WebGLLoadUtility::DelDiskCacheFile("version.txt");
    const std::string useUrl = WebGLUpdateUrl::GetUpdateUrl();
    // The number keeps caches on the way from answering.
    const std::string url = Format("{0}/version.txt?version={1}", useUrl, Random::Shared().Range(1, kCacheBusterLimit));
    Log::Info("[WebGLLoader] LoadVersionTxt, Start {0}", url);
    OnLoadStepStart(VersionTxt);
    const auto onAnswer = [this, useUrl, url](bool isSuccess, const std::string& text) {
        if (isSuccess) {
            TakeVersionFromFile(url, text);
        } else if (roots.TryFailOver(useUrl)) {
            LoadVersionTxt();
        } else {
            Log::Error("[WebGLLoader] LoadVersionTxt Fail {0}", url);
            OnLoadFail(VersionTxt);
        }
    };
    WebGLLoadUtility::RequestGet(url, onAnswer, kTryCount, kContentTimeoutSeconds);
}

void WebGLLoader::TakeVersionFromFile(const std::string& url, const std::string& versionText) {
    if (loadParams.useDxt && !HasVariant(versionText)) {
        Log::Error("[WebGLLoader] LoadVersionTxt 失败，使用了DXT格式，却没有指定版本号, {0}", versionText);
    }
    const auto version = ChooseAssetVersion(versionText, loadParams.useDxt, VersionSource::File);
    if (!version) {
        Log::Error("[WebGLLoader] LoadVersionTxt Fail, version is Invalid {0}  {1}", url, versionText);
        OnLoadFail(VersionTxt);
        return;
    }
    Log::Info("[WebGLLoader] LoadVersionTxt Succes, url = {0}, luaVersion = {1}", url, versionText);
    SetAssetVersion(*version);
}

void WebGLLoader::SetAssetVersion(std::string version) {
    assetVersion = std::move(version);
    WebGLUpdateUrl::SetAssetVersion(assetVersion);
    OnLoadStepSuccess(VersionTxt);
}

}  // namespace Lightfoot
