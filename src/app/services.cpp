#include "app/services.h"

#include "client/render/srp_engine.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/system_infos.h"
#include "client/shell/webgl_game_engine_event.h"

namespace Lightfoot {

void Services::Initialize() {
    SystemInfos::SetIsAssetBundle(true);
}

void Services::UpdateBeforeScripts() {
    WebGLLogs::Update();
    SRPEngine::ExecuteUpdate();
}

void Services::UpdateAfterScripts() {}

void Services::UpdateLoading() {}

void Services::UpdateAfterLoading() {}

void Services::OnGameStop() {
    WebGLGameEngineEvent::OnGameStop();
    WebGLLogs::OnGameStop();
}

}  // namespace Lightfoot
