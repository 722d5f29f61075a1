#include "client/startup/preload_steps.h"

#include "base/log.h"
#include "client/assets/attach/atlas_loans.h"
#include "client/assets/lods/ui_lods.h"
#include "client/assets/native/rgui_sprite_atlas.h"
#include "client/assets/packages/load_packages.h"
#include "client/assets/requests/asset_load_pools.h"
#include "client/assets/warmup/text_warmup.h"
#include "client/loading/background/webgl_steal_download.h"
#include "client/loading/background/webgl_steal_load.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/packs/webgl_lzma_bundles.h"
#include "client/loading/tables/webgl_alias_atlas.h"
#include "client/rgui/graphics/text/rgui_fonts.h"
#include "client/shell/logs/webgl_login_log.h"
#include "client/shell/timing/srp_time.h"
#include "client/shell/webgl_game_engine_event.h"
#include "client/startup/lua_pack_downloads.h"

namespace Lightfoot {
namespace {

using enum PreLoadStepType;

constexpr float kSecondsBetweenSteps = 0.05f;
constexpr int kCacheSeconds = 60;
constexpr float kTextWarmupDelay = 0.03f;
constexpr float kTextWarmupInterval = 0.3f;

constexpr std::array kGameBaseSteps = {GamebaseLzma,          GamebasePackage, GamebaseXinshouLzma,   GameAttachLzma,
                                       GameAttachXinshouLzma, SmallGameLzma,   MainUIAliasSpriteAtlas};

bool IsPastNoviceLevel() {
    return WebGLGameEngineEvent::roleLevel > WebGLAliasAtlas::aliasAtlasName_Xinshou0_Level;
}

/// Asking for one bundle of a pack opens them all. They then stay cached for a while, without an owner.
void LoadLzmaAndLoadAB(std::string_view lzmaName, const std::function<void()>& done) {
    const std::string abName = WebGLLzmaBundles::IsValid(lzmaName) ? WebGLLzmaBundles::GetFirstABName(lzmaName) : "";
    if (abName.empty()) {
        done();
        return;
    }
    Log::Info("[WebGLLoader] LoadLzmaAndLoadAB start, lzmaname = {0}", lzmaName);
    const auto onLoaded = [name = std::string(lzmaName), abName, done](ILoadItem*, const BundlePtr& bundle,
                                                                       LoadResult) {
        Log::Info("[WebGLLoader] LoadLzmaAndLoadAB complete,  lzmaname = {0}", name);
        if (bundle) {
            WebGLBundleCache::TryDecAssetBundleRef(abName);
        }
        done();
    };
    WebGLLoadUtility::DownloadAssetBundle(abName, onLoaded, LoadPriority::WxSync);
}

void DownloadWithDependencies(std::string_view bundleName, const std::function<void()>& done) {
    if (bundleName.empty()) {
        done();
        return;
    }
    WebGLLoadUtility::StealDownload(bundleName, true, [done](const std::string&, bool) { done(); }, kCacheSeconds);
}

/// The atlas stays in its pool for a while, where the main view finds it. A novice draws that view from another one.
void LoadMainViewAtlas(const std::function<void()>& done) {
    if (WebGLGameEngineEvent::roleLevel < WebGLAliasAtlas::aliasAtlasName_Xinshou0_Level) {
        done();
        return;
    }
    const auto onLoaded = [done](int requestId, const Handle<Object>&) {
        AssetLoadPools::Release(requestId);
        done();
    };
    AssetLoadPools::LoadAsset(WebGLAliasAtlas::aliasAtlasAbName_MainUI, AtlasLoans::imageAtlasName,
                              ClassOf<RGUISpriteAtlas>(), onLoaded, LoadPriority::WxSync);
}

void StartBackgroundWork() {
    WebGLStealLoad::StartSteal();
    WebGLStealDownload::StartStealXinshou();
    UILods::StartSteal();
}

}  // namespace

void PreloadSteps::AddPreloadStep(PreLoadStepType step) {
    if (GetState(step) == LoadStepState::None) {
        StateOf(step) = LoadStepState::WaitLoad;
    }
}

void PreloadSteps::AddPreloadSteps(std::initializer_list<PreLoadStepType> steps) {
    for (const PreLoadStepType step : steps) {
        AddPreloadStep(step);
    }
}

void PreloadSteps::StopPreloadStep(PreLoadStepType step) {
    if (GetState(step) == LoadStepState::WaitLoad || GetState(step) == LoadStepState::Loading) {
        StateOf(step) = LoadStepState::LoadCancel;
    }
}

void PreloadSteps::AddGameBaseSteps() {
    for (const PreLoadStepType step : kGameBaseSteps) {
        AddPreloadStep(step);
    }
    AddPreloadStep(FontDefaultTTF);
}

void PreloadSteps::PreDownloadGameScene(int sceneId, std::string_view bundleName) {
    if (sceneId == xinshouSceneId) {
        AddPreloadSteps({GamebaseXinshouLzma, GameAttachXinshouLzma, XinshouSceneLzma, XinshouScenePackage,
                         Xinshou0Lzma, Xinshou1Lzma});
    } else {
        gameSceneBundleName = bundleName;
    }
    AddPreloadStep(StealXinshou);
}

void PreloadSteps::UpdatePreloadStep() {
    const auto waiting = std::ranges::find(preloadStepDic, LoadStepState::WaitLoad);
    if (waiting == preloadStepDic.end() || SRPTime::GetFrameTime() < nextPreloadTime ||
        std::ranges::count(preloadStepDic, LoadStepState::Loading) > 0) {
        return;
    }
    nextPreloadTime = SRPTime::GetFrameTime() + kSecondsBetweenSteps;
    *waiting = LoadStepState::Loading;
    const auto step = static_cast<PreLoadStepType>(waiting - preloadStepDic.begin());
    LogStart(step);
    Run(step, [this, step] { OnCompletePreloadStep(step); });
}

void PreloadSteps::LogStart(PreLoadStepType step) const {
    if (step == MainUIAliasSpriteAtlas) {
        WebGLLoginLog::LogStep("[WebGLLoader] UpdatePreloadStep: MainUIAliasSpriteAtals");
    } else if (step == GameSceneAB) {
        WebGLLoginLog::LogStep(Format("[WebGLLoader] UpdatePreloadStep: GameSceneAB, {0}", gameSceneBundleName));
    } else {
        WebGLLoginLog::LogStep(Format("[WebGLLoader] UpdatePreloadStep: {0}", step));
    }
}

void PreloadSteps::Run(PreLoadStepType step, const Completion& done) {
    switch (step) {
        case XinshouLuaLzma:
        case GameLuaLzma:
            luaPacks.LoadLuaLzmaBundles(LuaPackDownloads::Requester::Preload, {.isXinshouOnly = step == XinshouLuaLzma,
                                                                               .complete = [done](bool) { done(); }});
            break;
        case GamebasePackage:
            LoadPackages::LoadPackage(LoadPackages::gamebasePackageName, done, LoadPriority::WxSync);
            break;
        case XinshouScenePackage:
            LoadPackages::LoadPackage(LoadPackages::xinshouScenePackageName, done, LoadPriority::WxSync);
            break;
        case FontDefaultTTF:
            DownloadWithDependencies(RGUIFonts::GetUseDefaultTTFAbName(), done);
            break;
        case MainUIAliasSpriteAtlas:
            LoadMainViewAtlas(done);
            break;
        case GameSceneAB:
            DownloadWithDependencies(gameSceneBundleName, done);
            break;
        case StealXinshou:
            StartBackgroundWork();
            done();
            break;
        default:
            LoadLzmaAndLoadAB(GetPackName(step), done);
            break;
    }
}

/// Empty when the step has no pack to fetch for this role.
std::string_view PreloadSteps::GetPackName(PreLoadStepType step) const {
    switch (step) {
        case LoginBaseLzma:
            return WebGLLzmaBundles::loginBaseresLzma;
        case GamebaseLzma:
            return WebGLLzmaBundles::gameBaseres_lzma;
        case GamebaseXinshouLzma:
            return IsPastNoviceLevel() ? "" : WebGLLzmaBundles::gameBaseResXinshou_lzma;
        case GameAttachLzma:
            return WebGLLzmaBundles::gameAttachres_lzma;
        case GameAttachXinshouLzma:
            return IsPastNoviceLevel() ? "" : WebGLLzmaBundles::gameAttachresXinshou_lzma;
        case SmallGameLzma:
            return smallGameLzmaName;
        case XinshouSceneLzma:
            return WebGLLzmaBundles::xinshouscene_lzma;
        case Xinshou0Lzma:
            return WebGLLzmaBundles::xinshou0_lzma;
        case Xinshou1Lzma:
            return WebGLLzmaBundles::xinshou1_lzma;
        default:
            return "";
    }
}

void PreloadSteps::OnCompletePreloadStep(PreLoadStepType step) {
    StateOf(step) = LoadStepState::LoadSucc;
    if (step == FontDefaultTTF) {
        TextWarmup::StartWarmup(kTextWarmupDelay, kTextWarmupInterval);
    }
    Log::Info("[WebGLLoader] OnCompletePreloadStep: {0}", step);
    TryCallGameBaseCallback();
}

void PreloadSteps::RegisterGameBaseLzmaLoadSuccCallback(std::function<void()> callback) {
    gameBaseLzmaLoadSuccCallback = std::move(callback);
    TryCallGameBaseCallback();
}

void PreloadSteps::TryCallGameBaseCallback() {
    const auto isDone = [this](PreLoadStepType step) { return GetState(step) == LoadStepState::LoadSucc; };
    if (gameBaseLzmaLoadSuccCallback && std::ranges::all_of(kGameBaseSteps, isDone)) {
        std::exchange(gameBaseLzmaLoadSuccCallback, nullptr)();
    }
}

}  // namespace Lightfoot
