#pragma once

#include <string_view>

#include "base/enum_names.h"
#include "base/event.h"
#include "base/service_states.h"

namespace Lightfoot {

/// Only the scripts know where the player is in the game. They report it here, and each report is passed on to the
/// services whose downloads, caches and budgets depend on it. Main thread only.
class WebGLGameEngineEvent {
public:
    LIGHTFOOT_MEMBER_ENUM(LoginStepAction, int, None, LoginStep_OpenLoginView, LoginStep_StartGame,
                          LoginStep_CloseLoginView, LoginStep_EnterGameScene);

    static constexpr int kUnknown = -1;

    /// Takes the name of a login step, also an earlier one than the last. Any other text is only logged.
    static void OnExcute(std::string_view action);

    static void OnSetNowRole(int level, int prof, int sex);
    static void OnReqRoleLogin(int level, int prof, int sex);
    static void OnRoleInfoAck(int level);
    static void OnRoleLevelUp(int level);

    /// While a loading view covers the screen, work runs without its per-frame budgets.
    static void OnOpenLoadingSceneView();
    static void OnCloseLoadingSceneView();

    static void SetIsInFullScreenView(bool value);
    static void LogStep(std::string_view step);
    static void OnGameStop();

private:
    /// What the scripts have reported; a stop forgets it.
    struct State {
        int roleLevel = kUnknown;
        int roleProf = kUnknown;
        int roleSex = kUnknown;
        bool isInFullScreenView = false;
        LoginStepAction loginStepAction = LoginStepAction::None;

        bool operator==(const State&) const = default;
    };

    static State state;
    static const ServiceStates::Entry stateEntry;

public:
    // The state under the names that the services read. The scripts may also write them, as fields of this class; the
    // services change them only through the reports above.
    static constexpr int& roleLevel = state.roleLevel;
    static constexpr int& roleProf = state.roleProf;
    static constexpr int& roleSex = state.roleSex;
    static constexpr bool& isInFullScreenView = state.isInFullScreenView;
    static constexpr LoginStepAction& loginStepAction = state.loginStepAction;

    // What the reports mean to the services above this folder, which subscribe as they first start. Each is raised
    // after the fields above have changed. The listeners stay for the process, as the services they call do.
    static inline Event<> enteredGameScene;
    /// The level.
    static inline Event<int> roleLevelChanged;
    /// The level, the profession and the sex.
    static inline Event<int, int, int> roleLoginRequested;
    /// Whether the loading view is now shown.
    static inline Event<bool> loadingViewChanged;
    static inline Event<bool> fullScreenViewChanged;

private:
    static void OnEnterGameScene();
};

}  // namespace Lightfoot
