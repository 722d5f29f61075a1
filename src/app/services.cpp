#include "app/services.h"

#include "app/root_host.h"
#include "client/host/webgl_channel_agent.h"
#include "client/host/webgl_device.h"
#include "client/host/webgl_player_prefs.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/cache/encrypt_mgr.h"
#include "client/loading/cache/webgl_disk_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/memory/webgl_js_gc.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/loading/memory/webgl_shared_buffers.h"
#include "client/render/srp_engine.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/system_infos.h"
#include "client/shell/webgl_game_engine_event.h"

namespace Lightfoot {

void Services::Initialize() {
    SystemInfos::SetIsAssetBundle(true);
    WebGLPlayerPrefs::Initialize();
    WebGLChannelAgent::Initialize();
    WebGLDevice::Initialize();
    SystemInfos::SetIsDebugMode(WebGLChannelAgent::GetPlatSetting().isDebug);
    SystemInfos::SetIsIosWeb(WebGLDevice::IsIosWeb());
    WebGLMemory::Initialize();
    WebGLBundleCache::Initialize();
    WebGLDiskCache::Initialize(WebGLDevice::IsAndroidWx());
    WebGLLoadUtility::SetWebGlLoadInterface(&RootHost::Get());
    WebGLDiskCache::setDiskCacheMode = WebGLChannelAgent::SetDiskCacheMode;
    if (WebGLChannelAgent::IsWeb() || WebGLChannelAgent::IsAlipay() || WebGLChannelAgent::IsMgc()) {
        // The two functions are the page's, and this build has no page.
        WebGLJSGC::Initialize([] {}, [](int) {});
    }
    EncryptMgr::InitEncryptKey(WebGLChannelAgent::GetPlatSetting().encryptKey);
}

void Services::UpdateBeforeScripts() {
    WebGLLogs::Update();
    WebGLProfiles::OnGameUpdateBegin();
    SRPEngine::ExecuteUpdate();
}

void Services::UpdateAfterScripts() {
    WebGLMemory::Update();
    WebGLUpdateUrl::Update();
    WebGLJSGC::Update();
}

void Services::UpdateLoading() {
    WebGLBundleCache::Update();
    WebGLSharedBuffers::Update();
}

void Services::UpdateAfterLoading() {
    WebGLProfiles::Update();
    WebGLProfiles::OnGameUpdateEnd();
}

void Services::OnGameStop() {
    WebGLUpdateUrl::OnGameStop();
    WebGLDevice::OnGameStop();
    WebGLBundleCache::OnGameStop();
    WebGLMemory::OnGameStop();
    WebGLGameEngineEvent::OnGameStop();
    WebGLProfiles::OnGameStop();
    WebGLLogs::OnGameStop();
}

}  // namespace Lightfoot
