#include "tests/support/client_test.h"

#include <thread>

#include "app/client.h"
#include "app/game_root.h"
#include "base/strings.h"
#include "client/assets/materials/material_datas.h"
#include "client/assets/warmup/shader_warmup.h"
#include "client/assets/warmup/text_warmup.h"
#include "client/loading/background/webgl_steal_download.h"
#include "client/loading/background/webgl_steal_load.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/cache/webgl_load_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/languages/webgl_languages.h"
#include "client/loading/lua/lua_bundle_loader.h"
#include "client/loading/lua/webgl_lua_native_datas.h"
#include "client/loading/packs/webgl_base_res.h"
#include "client/loading/packs/webgl_lzma_bundles.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "cook/content/content_cooker.h"
#include "engine/scene/frame_loop.h"
#include "tests/support/project_paths.h"

namespace Lightfoot {
namespace {

constexpr auto kWaitLimit = 20s;
constexpr auto kWaitingFrameTime = 1ms;
constexpr auto kPauseBetweenFrames = 200us;
constexpr int kTryCount = 2;
constexpr int kTimeoutSeconds = 60;
constexpr size_t kMd5Length = 32;

constexpr std::string_view kDefaultStartup = R"(
    callbacks = {}
    function ScriptUtil_InvokeFun_Param_Number_Object(id, number, object)
        callbacks[id](number, object)
    end
)";

EngineOptions WithFolders(EngineOptions options, const ClientFolders& folders) {
    options.platform.packagedRoot = folders.cooked / "package";
    options.platform.persistentRoot = folders.data.GetPath();
    return options;
}

bool IsStartupScript(std::string_view path) {
    return path.ends_with(".lua") && LuaBundleLoader::ToScriptName(path) == "startup";
}

void UpdateDownloads() {
    if (WebGLLoadUtility::IsInitialized()) {
        WebGLStealDownload::Update();
        MaterialDatas::Update();
        WebGLStealLoad::Update();
        WebGLLoadUtility::Update();
        WebGLLoadCache::Update();
    }
}

void TakeBaseResources() {
    WebGLBundleCache::GetAssetBundle("misc/material");
    const BundlePtr shaders = WebGLBundleCache::GetAssetBundle("shaders");
    const BundlePtr settings = WebGLBundleCache::GetAssetBundle("misc/bundle");
    const auto baseRes = std::make_shared<WebGLBaseRes>();
    baseRes->Initialize(settings ? settings->GetAssetBundle()->LoadAsset<WebGLBaseResSetting>("baseressetting.asset")
                                 : nullptr);
    WebGLBundleCache::OnBaseResInitialize(baseRes);
    MaterialDatas::Initialize(shaders);
    ShaderWarmup::Initialize(shaders);
    TextWarmup::Initialize(settings);
}

}  // namespace

ClientTest::ClientTest(EngineOptions options)
    : EngineTest(WithFolders(std::move(options), *this)), server({.contentFolder = cooked / "server"}) {
    Client::RegisterClasses();
    FrameLoop::Add(FramePhase::Tweens, UpdateDownloads);
}

void ClientTest::TearDown() {
    StopClient();
    EngineTest::TearDown();
}

void ClientTest::StartClient(const SourceFiles& files) {
    CookSources(files);
    if (!Boot()) {
        throw std::runtime_error("the client did not start:\n" + Join(logs.GetErrors(), "\n"));
    }
}

void ClientTest::CookSources(const SourceFiles& files) {
    Cook::SourceTree sources;
    if (addsProjectContent) {
        sources.AddFolder(GetProjectPath("content"));
    }
    sources.AddFile("resources/WebGLPlatSetting.asset",
                    Format(R"({{"class": "WebGLPlatSetting", "platType": "Android", "isUseRGUI": {0}}})",
                           usesRGUI ? "true" : "false"));
    for (const auto& [path, content] : files) {
        sources.AddFile(path, content);
    }
    if (std::ranges::none_of(sources.List(), IsStartupScript)) {
        sources.AddFile("lua/lib/startup.lua", kDefaultStartup);
    }
    Cook::CookCache cache;
    const Cook::CookedContent content = Cook::CookContent(sources, cache);
    if (!content.errors.empty()) {
        throw content.errors.front();
    }
    content.Write(cooked.GetPath());
    assetVersion = content.assetVersion;
}

bool ClientTest::Boot() {
    isRunning = true;
    Client::Start();
    StepUntil([] { return GameRoot::GetInstance() && GameRoot::GetInstance()->GetLuaState(); });
    if (!LoadStartupContent()) {
        return false;
    }
    GameRoot::GetInstance()->OnGamePlay();
    logs.Clear();
    return true;
}

bool ClientTest::LoadStartupContent() {
    WebGLLanguages::SetLangTypeOnGameStart(0);
    WebGLUpdateUrl::Init(server.GetUrl(server.kFirstRoot), server.GetUrl(server.kSecondRoot));
    WebGLAssetBundleManifest::Clear();
    WebGLLoadCache::Initialize();
    WebGLLoadUtility::Initialize("127.0.0.1");
    WebGLUpdateUrl::SetAssetVersion(assetVersion);

    std::optional<bool> outcome;
    const auto awaitOutcome = [&] {
        StepUntil([&] { return outcome.has_value(); });
        return *std::exchange(outcome, std::nullopt);
    };
    const auto loadPack = [&](std::string_view name, auto read) {
        const std::string path = Format("{0}_{1}", name, assetVersion);
        const auto onDownload = [&](bool isSuccess, SharedBuffer* buffer) {
            if (!isSuccess) {
                WebGLSharedBuffers::Release(buffer, WebGLSharedBuffers::DestroyType::Delay);
            }
            outcome = isSuccess && read(name, assetVersion, buffer, path);
        };
        WebGLLoadUtility::RequestGetLzma(WebGLUpdateUrl::GetUpdateUrl() + "/" + path, onDownload, kTryCount,
                                         kTimeoutSeconds, true, LoadPriority::Normal);
        return awaitOutcome();
    };
    if (!loadPack(WebGLInitCfgLzmaBundle::kPackName, WebGLInitCfgLzmaBundle::ReadLzma)) {
        return false;
    }
    WebGLLanguages::LoadLanguagePackage([&](bool isSuccess) { outcome = isSuccess; });
    if (!awaitOutcome() || !loadPack(WebGLLzmaBundles::initResLzma, WebGLLzmaBundles::ReadLzmaAndLoadAB)) {
        return false;
    }
    TakeBaseResources();
    return LoadLuaPack(LuaBundleLoader::kLoginPack);
}

void ClientTest::StopClient() {
    if (std::exchange(isRunning, false)) {
        WebGLLoadUtility::Clear();
        WebGLLoadCache::Clear();
        WebGLStealDownload::Clear();
        ShaderWarmup::Clear();
        TextWarmup::Clear();
        WebGLStealLoad::Clear();
        Client::Stop();
    }
}

void ClientTest::StepUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("waited in vain; the errors so far:\n" + Join(logs.GetErrors(), "\n"));
        }
        std::this_thread::sleep_for(kPauseBetweenFrames);
        Step(1, kWaitingFrameTime);
    }
}

void ClientTest::StepUntilLua(std::string_view expression) {
    StepUntil([&] { return Eval<bool>(Format("not not ({0})", expression)); });
}

BundlePtr ClientTest::LoadBundle(std::string_view name) {
    std::optional<BundlePtr> delivered;
    WebGLLoadUtility::DownloadAssetBundle(
        name, [&](ILoadItem*, const BundlePtr& bundle, LoadResult) { delivered = bundle; }, LoadPriority::High);
    StepUntil([&] { return delivered.has_value(); });
    return *delivered;
}

bool ClientTest::LoadLuaPack(std::string_view name) {
    std::optional<bool> outcome;
    WebGLLuaNativeDatas::LoadLuaAb(name, [&](bool isSuccess, ILoadItem*) { outcome = isSuccess; });
    StepUntil([&] { return outcome.has_value(); });
    if (*outcome) {
        GameRoot::GetInstance()->GetLuaLoader()->TryAddLuaBundle(name);
    }
    return *outcome;
}

std::string ClientTest::FindServedFile(std::string_view prefix, std::string_view suffix) const {
    const std::string_view folder = "server/";
    const std::string start = Format("{0}{1}", folder, prefix);
    std::vector<std::string> found;
    for (const std::string& path : cooked.ListFiles()) {
        if (path.starts_with(start) && path.ends_with(suffix) &&
            path.size() == start.size() + kMd5Length + suffix.size()) {
            found.push_back(path.substr(folder.size()));
        }
    }
    if (found.size() != 1) {
        throw std::runtime_error(Format("{0} served files match {1}MD5{2}", found.size(), prefix, suffix));
    }
    return found.front();
}

ScriptState& ClientTest::GetLua() {
    return *GameRoot::GetInstance()->GetLuaState();
}

void ClientTest::Run(std::string_view code) {
    const std::string error = ErrorOf(code);
    EXPECT_TRUE(error.empty()) << error << "\nin:\n" << code;
}

}  // namespace Lightfoot
