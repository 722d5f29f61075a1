/*
 * Cooks a test's source files into a temporary folder, serves them from a server of its own, and
 * drives the client through its boot frame by frame. A start goes through CookSources, BeginBoot
 * and FinishBoot; a restart joins at PrepareBoot, which the first boot also passes. Waiting is
 * done in StepUntil, which steps short frames while real time passes and gives up at a deadline.
 * The captured logs supply the errors for the exceptions that report a failed start or a vain
 * wait.
 */
#include "tests/support/client_test.h"

#include <thread>

#include "app/client.h"
#include "app/game_root.h"
#include "base/strings.h"
#include "client/host/webgl_channel_agent.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/lua/lua_bundle_loader.h"
#include "client/loading/lua/webgl_lua_native_datas.h"
#include "client/startup/report_mgr.h"
#include "client/startup/webgl_loader.h"
#include "cook/content/content_cooker.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/game_object.h"
#include "tests/support/patience.h"
#include "tests/support/project_paths.h"

namespace Lightfoot {
namespace {

// A round of waiting moves game time by 1 ms and leaves requests and threads at least 200 µs of
// real time.
constexpr auto kWaitingFrameTime = 1ms;
constexpr auto kPauseBetweenFrames = 200us;
// An md5 written in hexadecimal digits.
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

bool IsWaitingForItsTick(const WebGLLoader& loader) {
    for (int step = 0; step < kLoadStepCount; ++step) {
        if (loader.GetState(static_cast<LoadStepType>(step)) == LoadStepState::WaitLoad) {
            return true;
        }
    }
    return false;
}

// Needs the root's camera object to be there already, while the view may be missing.
void HideLoadingView() {
    // Canvases that look for this camera then fall back to being overlays.
    Object::DestroyImmediate(GameObject::Find("GameRoot/UICamera")->GetComponent<Camera>());
    if (const Handle<GameObject> view = GameObject::Find("GameRoot/UILayer/LoadingView")) {
        view->SetActive(false);
    }
}

/// Tests of the services count requests, so nothing may be fetched behind their backs.
void CancelFirstPreloadSteps(PreloadSteps& preload) {
    for (const PreLoadStepType step : {PreLoadStepType::LoginBaseLzma, PreLoadStepType::XinshouLuaLzma}) {
        preload.AddPreloadStep(step);
        preload.StopPreloadStep(step);
    }
}

}  // namespace

// The ClientFolders base is built before EngineTest, so its paths can already go into the engine's
// options. The server is a member and follows both, which is why its address is handed over only
// in the body.
ClientTest::ClientTest(EngineOptions options)
    : EngineTest(WithFolders(std::move(options), *this)), server({.contentFolder = cooked / "server"}) {
    Client::RegisterClasses();
    WebGLChannelAgent::queryUrlOverride = server.GetQueryUrl();
    server.PatchQueryAnswer(R"({"param_list": {"report_url": null}})");
}

// The client stops while the engine still runs. The address override and the query tab are static,
// so they would otherwise reach into the next test.
void ClientTest::TearDown() {
    StopClient();
    WebGLChannelAgent::queryUrlOverride.clear();
    ReportMgr::SetQueryTab({});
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
        sources.AddFolder(GetProjectPath("content"), Cook::SourceTree::Links::MayLeadOut);
    }
    // Added before the test's files, so that a WebGLPlatSetting of the test's own can take its
    // place. The doubled braces stand for single ones in Format.
    sources.AddFile("resources/WebGLPlatSetting.asset",
                    Format(R"({{"class": "WebGLPlatSetting", "platType": "Android", "isUseRGUI": {0}}})",
                           usesRGUI ? "true" : "false"));
    for (const auto& [path, content] : files) {
        sources.AddFile(path, content);
    }
    // Looks through all the sources, the project's content included, so the default is added only
    // when none of them is a startup script.
    if (std::ranges::none_of(sources.List(), IsStartupScript)) {
        sources.AddFile("lua/lib/startup.lua", kDefaultStartup);
    }
    Cook::CookCache cache;
    const Cook::CookedContent content = Cook::CookContent(sources, cache);
    if (!content.errors.empty()) {
        // Only the first error is thrown, and nothing has been written to the cooked folder by
        // then.
        throw content.errors.front();
    }
    content.Write(cooked.GetPath());
    assetVersion = content.assetVersion;
}

bool ClientTest::Boot() {
    BeginBoot();
    return FinishBootAndClearLogs();
}

void ClientTest::BeginBoot() {
    // Set before the start, so that StopClient also stops a client whose start threw halfway.
    isRunning = true;
    Client::Start();
    PrepareBoot();
}

bool ClientTest::RestartClient() {
    GameRoot::GetInstance()->Restart();
    PrepareBoot();
    return FinishBootAndClearLogs();
}

bool ClientTest::FinishBootAndClearLogs() {
    // After a failure the logs are kept, because StartClient quotes their errors.
    if (!FinishBoot()) {
        return false;
    }
    logs.Clear();
    return true;
}

void ClientTest::PrepareBoot() {
    // The steps below reach into the root and its loader, so they have to wait until it exists.
    StepUntil([] { return GameRoot::GetInstance() && GameRoot::GetInstance()->GetLuaState(); });
    if (!showsLoadingView) {
        HideLoadingView();
    }
    if (!preloadsByItself) {
        CancelFirstPreloadSteps(GameRoot::GetInstance()->GetLoader().GetPreloadSteps());
    }
}

bool ClientTest::FinishBoot() {
    StepUntil([this] {
        const Handle<GameRoot> root = GameRoot::GetInstance();
        // The root or its script state may not be there yet, so the frames go on until both are.
        if (!root || !root->GetLuaState()) {
            return false;
        }
        // A loader step that waits for its tick would be slow to get there in frames of 1 ms. The
        // clock gets 20 ms more, so the frame that StepUntil steps next is 21 ms long.
        if (IsWaitingForItsTick(root->GetLoader())) {
            clock.Advance(kFrameTime);
        }
        return root->HasStartFailed() || root->IsLuaStateOpening();
    });
    // The wait ends on a failure or on the hand-over to the scripts; a failure decides, even if
    // both hold.
    return !GameRoot::GetInstance()->HasStartFailed();
}

void ClientTest::StopClient() {
    // The flag is cleared first, so a test may stop the client itself and TearDown then does
    // nothing here.
    if (std::exchange(isRunning, false)) {
        Client::Stop();
    }
}

void ClientTest::StepUntil(const std::function<bool()>& condition) {
    // Measured in real time, as the game's clock moves only with the steps taken here. The
    // condition is checked before the first step, so no frame passes if it holds already.
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("waited in vain; the errors so far:\n" + Join(logs.GetErrors(), "\n"));
        }
        std::this_thread::sleep_for(kPauseBetweenFrames);
        Step(1, kWaitingFrameTime);
    }
}

void ClientTest::StepUntilLua(std::string_view expression) {
    // The double negation turns any Lua value into a boolean: nil and false give false, everything
    // else, 0 included, gives true. Without the brackets, "a or b" would be read as "(not not a)
    // or b".
    StepUntil([&] { return Eval<bool>(Format("not not ({0})", expression)); });
}

BundlePtr ClientTest::LoadBundle(std::string_view name) {
    // An empty optional means no answer yet; one that holds null means that the download failed.
    // With a plain pointer, a failure would look like waiting until the deadline.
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
    // A pack that failed to load is not offered to the script loader.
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
        // The length check keeps out longer names that share the prefix and suffix. For
        // "lanterns_" and ".ab" the path must have 7 + 9 + 32 + 3 = 51 characters. What stands in
        // the middle is not checked to be an md5.
        if (path.starts_with(start) && path.ends_with(suffix) &&
            path.size() == start.size() + kMd5Length + suffix.size()) {
            found.push_back(path.substr(folder.size()));
        }
    }
    // No match and several matches both throw, so a test never goes on with an arbitrary file.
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
    // An expectation, not an assertion: the test is marked as failed but runs on.
    EXPECT_TRUE(error.empty()) << error << "\nin:\n" << code;
}

}  // namespace Lightfoot
