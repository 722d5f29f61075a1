/*
 * Receives the game scripts' reports, keeps the latest values in one static state and passes the
 * news on through events, logs and profiles. Where a report changes a field, the field is written
 * before the event is raised, so a listener that reads it sees the new value. OnExcute takes login
 * steps by name, and entering the game scene fans out from there. OnGameStop puts the defaults
 * back without raising an event.
 */
#include "client/shell/webgl_game_engine_event.h"

#include "base/state_text.h"

#include "base/log.h"
#include "client/shell/logs/webgl_login_log.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/profiling/webgl_profiles.h"

namespace Lightfoot {

WebGLGameEngineEvent::State WebGLGameEngineEvent::state;
const ServiceStates::Entry WebGLGameEngineEvent::stateEntry("WebGLGameEngineEvent", state);

void WebGLGameEngineEvent::OnExcute(std::string_view action) {
    Log::Info("[WebGLGameEngineEvent] OnExcute : {0}", action);
    const std::optional<LoginStepAction> step = ParseEnum<LoginStepAction>(action);
    // The text must parse, carry the prefix and be the exact name of the parsed value. "None"
    // lacks the prefix, so it cannot reset the step.
    if (!step || !action.starts_with("LoginStep_") || EnumName(*step) != action) {
        return;
    }
    state.loginStepAction = *step;
    if (step == LoginStepAction::LoginStep_EnterGameScene) {
        OnEnterGameScene();
    }
}

void WebGLGameEngineEvent::OnEnterGameScene() {
    WebGLLogs::OnEnterGameScene();
    enteredGameScene.Invoke();
    WebGLLoginLog::TryCompleteLoginLog();
    WebGLProfiles::OnEnterGameScene();
}

void WebGLGameEngineEvent::OnSetNowRole(int level, int prof, int sex) {
    state.roleLevel = level;
    state.roleProf = prof;
    state.roleSex = sex;
}

void WebGLGameEngineEvent::OnReqRoleLogin(int level, int prof, int sex) {
    OnSetNowRole(level, prof, sex);
    Log::Info("[WebGLGameEngineEvent], OnReqRoleLogin: level={0}, prof={1}, sex={2}", level, prof, sex);
    roleLoginRequested.Invoke(level, prof, sex);
}

void WebGLGameEngineEvent::OnRoleInfoAck(int level) {
    // Unlike OnRoleLevelUp, this raises no event and tells no profile.
    state.roleLevel = level;
}

void WebGLGameEngineEvent::OnRoleLevelUp(int level) {
    state.roleLevel = level;
    roleLevelChanged.Invoke(level);
    WebGLProfiles::OnRoleLevelUp(level);
}

void WebGLGameEngineEvent::OnOpenLoadingSceneView() {
    loadingViewChanged.Invoke(true);
}

void WebGLGameEngineEvent::OnCloseLoadingSceneView() {
    loadingViewChanged.Invoke(false);
}

void WebGLGameEngineEvent::SetIsInFullScreenView(bool value) {
    // isInFullScreenView is a reference to the state's own field, so the comparison has to come
    // before the write, or no change would ever be seen.
    if (value == isInFullScreenView) {
        return;
    }
    state.isInFullScreenView = value;
    fullScreenViewChanged.Invoke(value);
}

void WebGLGameEngineEvent::LogStep(std::string_view step) {
    if (WebGLLoginLog::IsRecording()) {
        WebGLLoginLog::LogStep(Format("[LuaLogStep] {0}", step));
    }
}

void WebGLGameEngineEvent::OnGameStop() {
    state = {};
}

}  // namespace Lightfoot
