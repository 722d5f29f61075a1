#include "app/services.h"

#include "app/root_host.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/render/srp_engine.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/system_infos.h"
#include "client/shell/webgl_game_engine_event.h"

namespace Lightfoot {

void Services::Initialize() {
    SystemInfos::SetIsAssetBundle(true);
    WebGLLoadUtility::SetWebGlLoadInterface(&RootHost::Get());
}

void Services::UpdateBeforeScripts() {
    WebGLLogs::Update();
    WebGLProfiles::OnGameUpdateBegin();
    SRPEngine::ExecuteUpdate();
}

void Services::UpdateAfterScripts() {}

void Services::UpdateLoading() {}

void Services::UpdateAfterLoading() {
    WebGLProfiles::Update();
    WebGLProfiles::OnGameUpdateEnd();
}

void Services::OnGameStop() {
    WebGLGameEngineEvent::OnGameStop();
    WebGLProfiles::OnGameStop();
    WebGLLogs::OnGameStop();
}

}  // namespace Lightfoot
