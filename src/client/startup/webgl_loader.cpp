#include "client/startup/webgl_loader.h"

#include "base/log.h"
#include "client/assets/materials/material_datas.h"
#include "client/assets/pools/webgl_asset_pools.h"
#include "client/assets/warmup/shader_warmup.h"
#include "client/assets/warmup/text_warmup.h"
#include "client/host/webgl_channel_agent.h"
#include "client/host/webgl_player_prefs.h"
#include "client/loading/background/webgl_steal_download.h"
#include "client/loading/background/webgl_steal_load.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/cache/webgl_load_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/languages/webgl_languages.h"
#include "client/loading/lua/webgl_lua_native_datas.h"
#include "client/loading/packs/webgl_base_res.h"
#include "client/loading/packs/webgl_lzma_bundles.h"
#include "client/loading/tables/webgl_init_cfg_lzma_bundle.h"
#include "client/shell/logs/webgl_login_log.h"
#include "client/shell/timing/srp_time.h"
#include "client/startup/report_mgr.h"
#include "client/startup/start_settings.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

using enum LoadStepType;

constexpr float kFirstStepDelay = 0.1f;
constexpr float kSecondsBetweenSteps = 0.01f;
constexpr float kDone = 1.0f;

/// The ids under which a step's events are reported; 0 where one is not.
struct StepReports {
    LoadStepType step;
    int start;
    int success;
    int failure;
};

constexpr StepReports kStepReports[] = {
    {.step = QueryUrl, .start = 0, .success = 9000, .failure = 9001},
    {.step = InitCfgLzma, .start = 9005, .success = 9007, .failure = 9006},
    {.step = LoginLuaLzma, .start = 9008, .success = 9010, .failure = 9009},
};

void Report(LoadStepType step, int StepReports::* event) {
    for (const StepReports& reports : kStepReports) {
        if (reports.step == step && reports.*event != 0) {
            ReportMgr::Step(reports.*event);
        }
    }
}

}  // namespace

/// One of the two packs whose file is named after the asset version.
struct WebGLLoader::StartPack {
    LoadStepType step;
    std::string_view name;
    bool (*read)(std::string_view name, std::string_view version, SharedBufferLoan buffer, std::string_view path);
    void (WebGLLoader::*onRead)();
    std::string_view successLog;
    std::string_view failureLog;
};

void WebGLLoader::StartLoad(LoadParams params, ProgressCallback progress, CompleteCallback complete) {
    loadParams = std::move(params);
    loadProgressCallback = std::move(progress);
    loadCompeteCallback = std::move(complete);
    loadResult = {.isLoading = true};
    loadStepDic = {LoadStepState::WaitLoad};
    // The frame clock ticks in the root's frame, which has not come for this root yet: after a restart it still holds
    // the last frame of the root before, and in a process whose engine was started again, that engine's last frame.
    nextLoadTime = Time::GetRealtimeSinceStartup() + kFirstStepDelay;
    WebGLLoginLog::LogStep("[WebGLLoader] StartLoad");
}

void WebGLLoader::StopLoad() {
    for (const std::string_view key : {kClientQueryKey, kPageQueryKey, kPageAnswerKey, kPageAssetsKey, kPageInitCfgKey,
                                       kPageLoginLuaKey, kPageInitResKey}) {
        WebGLPlayerPrefs::DeleteKey(key);
    }
    isStopped = true;
    loadResult.isLoading = false;
    luaPacks.Stop();

    if (WebGLBaseRes* baseRes = WebGLBundleCache::GetBaseRes()) {
        baseRes->Dispose();
    }
    WebGLLoadUtility::Clear();
    WebGLLoadCache::Clear();
    ShaderWarmup::Clear();
    TextWarmup::Clear();
    WebGLStealDownload::Clear();
    WebGLStealLoad::Clear();
    WebGLAssetPools::DestroyGlobalPoolData();
}

void WebGLLoader::Update() {
    // Any of these may reach a script that restarts the client.
    static constexpr void (*kSteps[])(WebGLLoader&) = {
        [](WebGLLoader& loader) { loader.UpdateLoadStep(); },
        [](WebGLLoader&) { WebGLStealDownload::Update(); },
        [](WebGLLoader&) { WebGLStealLoad::Update(); },
        [](WebGLLoader&) { WebGLLoadUtility::Update(); },
        [](WebGLLoader&) { WebGLLoadCache::Update(); },
        [](WebGLLoader&) { MaterialDatas::Update(); },
        [](WebGLLoader& loader) { loader.preload.UpdatePreloadStep(); },
        [](WebGLLoader& loader) { loader.luaPacks.TryUpdateLoadLuaLzmaBundle(); },
    };
    for (const auto step : kSteps) {
        if (!isStopped) {
            step(*this);
        }
    }
}

void WebGLLoader::LoadLuaLzmaBundles(LuaPackDownloads::Request request) {
    preload.StopPreloadStep(PreLoadStepType::XinshouLuaLzma);
    if (!request.isXinshouOnly) {
        preload.StopPreloadStep(PreLoadStepType::GameLuaLzma);
    }
    luaPacks.LoadLuaLzmaBundles(LuaPackDownloads::Requester::Scripts, std::move(request));
}

void WebGLLoader::UpdateLoadStep() {
    if (!loadResult.isLoading || SRPTime::GetFrameTime() < nextLoadTime) {
        return;
    }
    nextLoadTime = SRPTime::GetFrameTime() + kSecondsBetweenSteps;
    const auto waiting = std::ranges::find(loadStepDic, LoadStepState::WaitLoad);
    switch (static_cast<LoadStepType>(waiting - loadStepDic.begin())) {
        case QueryUrl:
            RequestQueryUrl();
            break;
        case InitCfgLzma:
            LoadInitCfgLzma();
            break;
        case LanguagePackage:
            LoadLanguagePackage();
            break;
        case InitResLzma:
            LoadInitResLzma();
            break;
        case LoginLuaLzma:
            LoadLoginLuaLzma();
            break;
        default:
            // The package check and the version follow from the answer. When the host has taken a package update
            // they do not, and the chain waits here for good.
            break;
    }
}

void WebGLLoader::OnLoadStepStart(LoadStepType step) {
    loadStepDic[ToUnderlying(step)] = LoadStepState::Loading;
    WebGLLoginLog::LogStep(Format("[WebGLLoader] OnLoadStepStart: {0}", step));
    Report(step, &StepReports::start);
}

void WebGLLoader::OnLoadStepSuccess(LoadStepType step) {
    if (!loadResult.isLoading) {
        return;
    }
    WebGLLoginLog::LogStep(Format("[WebGLLoader] OnLoadStepSuccess: {0}, {1}", step, kDone));
    const int index = ToUnderlying(step);
    const bool isLast = index + 1 == kLoadStepCount;
    loadStepDic[index] = LoadStepState::LoadSucc;
    if (!isLast) {
        loadStepDic[index + 1] = LoadStepState::WaitLoad;
    }
    Report(step, &StepReports::success);
    loadProgressCallback(step, kDone);
    if (isLast) {
        OnAllSucc();
    }
}

void WebGLLoader::OnAllSucc() {
    preload.AddPreloadSteps({PreLoadStepType::LoginBaseLzma, PreLoadStepType::XinshouLuaLzma});
    preload.UpdatePreloadStep();
    WebGLLoadUtility::FlushWxSyncReqDownload();
    Log::Info("[WebGLLoader] OnAllSucc!");
    Finish({.isSucc = true});
}

void WebGLLoader::OnLoadFail(LoadStepType step, std::string reason) {
    if (loadResult.isLoading) {
        loadStepDic[ToUnderlying(step)] = LoadStepState::LoadFail;
        Report(step, &StepReports::failure);
        Finish({.failedReason = std::move(reason)});
    }
}

void WebGLLoader::Finish(LoadResult result) {
    loadResult = std::move(result);
    loadCompeteCallback(loadResult);
}

bool WebGLLoader::HasPagePreloader() {
    return WebGLChannelAgent::IsWeixin() || WebGLChannelAgent::IsAlipay();
}

/// False while the host page is still fetching the same file; the step is then tried again at the next tick.
bool WebGLLoader::TryBeginDownload(LoadStepType step, std::string_view pageEndKey) {
    if (GetState(step) != LoadStepState::WaitLoad) {
        return true;
    }
    if (HasPagePreloader() && WebGLPlayerPrefs::HasKey(kPageAssetsKey) && !WebGLPlayerPrefs::HasKey(pageEndKey)) {
        return false;
    }
    OnLoadStepStart(step);
    return true;
}

void WebGLLoader::LoadPack(const StartPack& pack) {
    const std::string useUrl = WebGLUpdateUrl::GetUpdateUrl();
    const std::string path = Format("{0}_{1}", pack.name, assetVersion);
    const std::string url = Format("{0}/{1}", useUrl, path);
    if (pack.step == InitCfgLzma) {
        Log::Info("[WebGLLoader] LoadInitCfg, Start {0}", url);
    }
    const auto onDownload = [=, this](bool isSuccess, SharedBufferLoan buffer) {
        const int length = buffer->length;
        if (!isSuccess) {
            buffer.GiveBack(WebGLSharedBuffers::DestroyType::Delay);
        }
        if (isSuccess && pack.read(pack.name, assetVersion, std::move(buffer), path)) {
            Log::Info(pack.successLog, url, length);
            (this->*pack.onRead)();
        } else if (roots.TryFailOver(useUrl)) {
            LoadPack(pack);
        } else {
            Log::Error(pack.failureLog, url);
            OnLoadFail(pack.step);
        }
    };
    WebGLLoadUtility::RequestGetLzma(url, onDownload, kTryCount, kContentTimeoutSeconds, true, LoadPriority::Normal);
}

void WebGLLoader::LoadInitCfgLzma() {
    if (TryBeginDownload(InitCfgLzma, kPageInitCfgKey)) {
        LoadPack({.step = InitCfgLzma,
                  .name = WebGLInitCfgLzmaBundle::kPackName,
                  .read = WebGLInitCfgLzmaBundle::ReadLzma,
                  .onRead = &WebGLLoader::OnInitCfgRead,
                  .successLog = "[WebGLLoader] LoadInitCfg Success {0}  {1} ",
                  .failureLog = "[WebGLLoader] LoadInitCfg Fail {0}"});
    }
}

void WebGLLoader::OnInitCfgRead() {
    for (const LuaBundleLoader::NamedPack& pack : LuaBundleLoader::kNamedPacks) {
        if (!WebGLLuaNativeDatas::GetMd5(pack.abName)) {
            OnLoadFail(InitCfgLzma, Format("没有找到Lua包：{0}", pack.abName));
            return;
        }
    }
    OnLoadStepSuccess(InitCfgLzma);
}

void WebGLLoader::LoadLanguagePackage() {
    OnLoadStepStart(LanguagePackage);
    WebGLLanguages::LoadLanguagePackage([this](bool isSuccess) {
        if (isSuccess) {
            OnLoadStepSuccess(LanguagePackage);
        } else {
            OnLoadFail(LanguagePackage);
        }
    });
}

void WebGLLoader::LoadInitResLzma() {
    if (TryBeginDownload(InitResLzma, kPageInitResKey)) {
        LoadPack({.step = InitResLzma,
                  .name = WebGLLzmaBundles::initResLzma,
                  .read = WebGLLzmaBundles::ReadLzmaAndLoadAB,
                  .onRead = &WebGLLoader::OnInitResRead,
                  .successLog = "[WebGLLoader] LoadInitLzmaBundle Success {0}  {1} ",
                  .failureLog = "[WebGLLoader] LoadInitResLzmaBundle Fail {0}"});
    }
}

void WebGLLoader::OnInitResRead() {
    TryLoadAssets();
    OnLoadStepSuccess(InitResLzma);
}

void WebGLLoader::LoadLoginLuaLzma() {
    if (!TryBeginDownload(LoginLuaLzma, kPageLoginLuaKey)) {
        return;
    }
    const auto onDownload = [this, useUrl = WebGLUpdateUrl::GetUpdateUrl()](bool isSuccess, ILoadItem*) {
        if (isSuccess && luaPacks.TryAddLuaBundle(LuaBundleLoader::kLoginPack)) {
            OnLoadStepSuccess(LoginLuaLzma);
        } else if (!isSuccess && roots.TryFailOver(useUrl)) {
            LoadLoginLuaLzma();
        } else {
            Log::Error("[WebGLLoader] LoadLoginLuaLzma Fail, {0}", LuaBundleLoader::kLoginPack);
            OnLoadFail(LoginLuaLzma);
        }
    };
    WebGLLuaNativeDatas::LoadLuaAb(LuaBundleLoader::kLoginPack, onDownload);
}

}  // namespace Lightfoot
