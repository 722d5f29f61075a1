/*
 * Runs the download services by hand around a test engine. The constructor brings up the engine
 * and then the services, and each `RunFrame` steps the engine before it updates them. `Request`
 * collects results in `deliveries` by bundle name, and `Load` runs frames until one arrives. The
 * services keep static state, so `TearDown` has to stop them and put changed settings back for the
 * next test.
 */
#include "tests/client/loading/download/download_test.h"

#include <thread>

#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/cache/encrypt_mgr.h"
#include "client/loading/cache/webgl_load_cache.h"
#include "client/loading/download/webgl_cdn_br.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/render/srp_engine.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/system_infos.h"
#include "client/shell/webgl_game_engine_event.h"
#include "tests/support/cooked_content.h"
#include "tests/support/patience.h"

namespace Lightfoot {
namespace {

/// The frame time runs on through a restart, and the pace of the root probes, which a restart keeps, counts on that.
/// Each test's engine starts its clock over, so each goes on from the time at which the one before it ended.
std::chrono::nanoseconds timeSoFar{0};

}  // namespace

// `ClientFolders` is the first base, so its folders exist when `EngineTest` takes their paths, and
// they are destroyed after it.
DownloadTest::DownloadTest()
    : EngineTest({.platform = {.packagedRoot = package.GetPath(), .persistentRoot = device / "data"}}) {
    SRPEngine::SetIsAutoUpdate(true);
    SRPEngine::OnRuntimeInitializeOnLoadMethod();
    // If earlier tests ended at 90 s, this single step takes the new clock to 90 s plus one frame
    // before the services start.
    Step(1, kFrameTime + timeSoFar);
    StartServices();
}

void DownloadTest::TearDown() {
    // The time is read first, while the engine is still up.
    timeSoFar = clock.Now();
    StopServices();
    SRPEngine::DisposeEngine();
    WebGLAssetBundleManifest::Clear();
    WebGLCdnBr::ReadDataInBuffer({});
    EncryptMgr::InitEncryptKey("");
    SystemInfos::SetIsInsideNetWork(false);
    WebGLMemory::SetMemoryCapacity(WebGLMemory::MemoryCapacity::Low);
    WebGLLoadCache::isUseCache = false;
    EngineTest::TearDown();
}

void DownloadTest::StartServices() {
    WebGLBundleCache::Initialize();
    WebGLUpdateUrl::Init(server.GetUrl(kPrimary), server.GetUrl(kSecondary));
    WebGLLoadCache::Initialize();
    WebGLLoadUtility::Initialize("127.0.0.1");
    // Clearing comes last, so that tests count only messages logged after the start.
    log.Clear();
}

void DownloadTest::StopServices() {
    WebGLLoadUtility::Clear();
    WebGLLoadCache::Clear();
    WebGLUpdateUrl::OnGameStop();
    WebGLBundleCache::OnGameStop();
    WebGLMemory::OnGameStop();
    WebGLGameEngineEvent::OnGameStop();
    WebGLLogs::OnGameStop();
}

// Files on the device and on the server stay, as does the encryption key. Requests and deliveries
// count from zero again.
void DownloadTest::Restart() {
    StopServices();
    deliveries.clear();
    server.ClearHistory();
    StartServices();
}

// The engine steps first, so the services see the new frame's time. `WebGLJSGC` is not updated
// here; a test that needs it must do so itself.
void DownloadTest::RunFrame(std::chrono::nanoseconds frameTime) {
    Step(1, frameTime);
    WebGLMemory::Update();
    WebGLUpdateUrl::Update();
    WebGLBundleCache::Update();
    WebGLSharedBuffers::Update();
    WebGLLoadUtility::Update();
    WebGLLoadCache::Update();
}

void DownloadTest::RunFor(std::chrono::seconds duration) {
    // Steps of one second give every service a pass per second, where one long frame would give a
    // single pass.
    for (; duration > 0s; --duration) {
        RunFrame(1s);
    }
}

void DownloadTest::RunUntil(const std::function<bool()>& condition) {
    // The limit is in real time, because game time stands still in these frames.
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    while (!condition()) {
        Require(std::chrono::steady_clock::now() < deadline, "The condition never came true");
        RunFrame();
        // The server answers in real time, so other threads get a turn between frames.
        std::this_thread::yield();
    }
}

void DownloadTest::Publish(const std::string& path, ByteSpan content) {
    for (const char* root : {kPrimary, kSecondary}) {
        server.SetFile(Format("{0}/{1}", root, path), content);
    }
}

Bytes DownloadTest::CookBundle(const std::string& name) {
    return ToBytes(CookFiles({{name + "/note.txt", name}}).front().bytes.Get());
}

// The file's name joins name and version, as in "hero_m", and the size must be that of the
// published bytes.
DownloadTest::BundleSource DownloadTest::PublishBundle(const std::string& name) {
    const Bytes bundle = CookBundle(name);
    Publish(name + "_m", bundle);
    return {name, "m", CountOf(bundle)};
}

void DownloadTest::Request(const BundleSource& source, LoadPriority priority, LoadRequester requester) {
    // The name is copied, because the callback runs in a later frame, when `source` may be gone.
    const auto record = [this, name = source.bundleName](ILoadItem*, const BundlePtr& bundle, LoadResult result) {
        deliveries[name].push_back({bundle, result});
    };
    WebGLLoadUtility::ReqDownloadAssetBundle(source, record, priority, requester, nullptr);
}

DownloadTest::Delivery DownloadTest::Load(const BundleSource& source, LoadPriority priority) {
    // An older delivery would make the condition true at once and be returned as the new one.
    deliveries.erase(source.bundleName);
    Request(source, priority);
    RunUntil([&] { return deliveries.contains(source.bundleName); });
    return deliveries[source.bundleName].back();
}

}  // namespace Lightfoot
