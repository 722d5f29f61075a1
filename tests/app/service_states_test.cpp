#include <gmock/gmock.h>

#include "app/game_root.h"
#include "base/service_states.h"
#include "client/devtools/inspector/rgui_runtime_particle_renderer_gui.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using testing::IsEmpty;
using testing::Not;

/// The services that keep their state in one registered struct. A service that registers raises it.
constexpr int kRegisteredServices = 94;

/// A restart may only be trusted if each stop leaves every service as a cold process found it: whatever a stop forgets
/// leaks into the next start.
class ServiceStatesTest : public ClientTest {
protected:
    /// Downloads, opens a bundle and reports the player's progress, so that the services have something to forget.
    void Play() {
        ASSERT_TRUE(LoadBundle("lanterns"));
        Run(R"(
            WebGLGameEngineEvent.OnExcute("LoginStep_EnterGameScene")
            WebGLGameEngineEvent.OnRoleLevelUp(12)
            WebGLGameEngineEvent.SetIsInFullScreenView(true)
        )");
        // A tester opened a particle's module panel in the inspector, and its text input.
        RGUIRuntimeMeshParticleRendererGUI::vertColorModuleIsFoldout.value = true;
        RGUIRuntimeDebugWindow::EditorGUILayout::CheckInputField();
        // Otherwise the entries could not tell a running service from a stopped one.
        EXPECT_THAT(Base::ServiceStates::NotInitial(), Not(IsEmpty()));
    }

    /// Between the halves of a restart, the old root is gone and the new one not yet made.
    void RestartAndExpectEveryStateInitial() {
        GameRoot::GetInstance()->Restart();
        StepUntil([] { return !GameRoot::GetInstance(); });
        EXPECT_THAT(Base::ServiceStates::NotInitial(), IsEmpty()) << "after a restart";
        ASSERT_TRUE(FinishBoot());
    }

    void StopAndExpectEveryStateInitial() {
        StopClient();
        EXPECT_THAT(Base::ServiceStates::NotInitial(), IsEmpty()) << "after a stop";
        ASSERT_TRUE(Boot());
    }
};

TEST_F(ServiceStatesTest, EveryStopLeavesEveryServiceAtItsInitialState) {
    StartClient({{"lanterns/red.txt", "glow"}});
    EXPECT_GE(Base::ServiceStates::Count(), kRegisteredServices);
    for (int round = 0; round < 2; ++round) {
        Play();
        RestartAndExpectEveryStateInitial();
    }
    for (int round = 0; round < 2; ++round) {
        Play();
        StopAndExpectEveryStateInitial();
    }
}

}  // namespace
}  // namespace Lightfoot
