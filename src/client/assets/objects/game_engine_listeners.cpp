#include "client/assets/objects/game_engine_listeners.h"

#include "client/assets/objects/game_objects.h"
#include "client/assets/pools/webgl_asset_pools.h"
#include "client/assets/warmup/shader_warmup.h"
#include "client/assets/warmup/text_warmup.h"
#include "client/shell/webgl_game_engine_event.h"

namespace Lightfoot {
namespace {

using Events = WebGLGameEngineEvent;

/// Seconds before the first slice, and between slices.
constexpr float kShaderWarmupPause = 0.3f;

bool isConnected = false;

/// In the game scene the first draws are due, and a warm-up would only compete with them.
void OnEnterGameScene() {
    ShaderWarmup::StopWarmup();
    TextWarmup::StopWarmup();
}

void OnReqRoleLogin(int, int, int) {
    ShaderWarmup::StartWarmup(kShaderWarmupPause, kShaderWarmupPause);
}

/// While a loading view covers the screen, work runs without its per-frame budgets.
void OnLoadingViewChange(bool isShown) {
    GameObjects::SetUseBudgetLimit(!isShown);
    WebGLAssetPools::SetUseBudgetLimit(!isShown);
}

}  // namespace

void AssetListeners::Connect() {
    if (std::exchange(isConnected, true)) {
        return;
    }
    Events::enteredGameScene.Add(OnEnterGameScene);
    Events::roleLoginRequested.Add(OnReqRoleLogin);
    Events::loadingViewChanged.Add(OnLoadingViewChange);
}

}  // namespace Lightfoot
