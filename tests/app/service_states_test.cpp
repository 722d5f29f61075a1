#include <gmock/gmock.h>

#include <functional>
#include <string_view>

#include "app/game_root.h"
#include "app/script_call.h"
#include "base/service_states.h"
#include "client/assets/objects/game_objects.h"
#include "client/devtools/inspector/rgui_runtime_particle_renderer_gui.h"
#include "client/render/effects/effects.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/rgui/graphics/effects/rgui_material_property_blocks.h"
#include "client/rgui/graphics/text/emoji/rgui_emoji_texts.h"
#include "client/widgets/emoji/emoji_text_util.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using testing::IsEmpty;
using testing::Not;

/// The services that keep their state in one registered struct. A service that registers raises it.
constexpr int kRegisteredServices = 93;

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

/// What a stop keeps: the scripts' switches and the tables that live for the process.
struct KeptField {
    std::string_view name;
    /// Sets it away from its initial value, as the scripts would.
    std::string_view set;
    std::function<bool()> isKept;
    /// Puts a switch back, so that the tests after this one find it as a new process would. A table stays built.
    std::string_view putBack;
};

const KeptField kKeptFields[] = {
    {"RGUI's debug mode", "ScriptCall.SetIsOpenDebug(true)", [] { return RGUIEngine::IsDebug(); },
     "ScriptCall.SetIsOpenDebug(false)"},
    {"the effects' reduced textures", "Korbelt.QualityConfig.SetIsDisableEffectLODTexture(false)",
     [] { return !Effects::isUseLodTexture; }, "Korbelt.QualityConfig.SetIsDisableEffectLODTexture(true)"},
    {"the sharing of RGUI's property blocks", "ScriptCall.SetIsUseSharedPropertyBlock(false)",
     [] { return !RGUIMaterialPropertyBlocks::isUseSharedProperytBlock; },
     "ScriptCall.SetIsUseSharedPropertyBlock(true)"},
    {"object creation's budget", "WebGLGameEngineEvent.OnOpenLoadingSceneView()",
     [] { return !GameObjects::isUseBudgetLimit; }, "WebGLGameEngineEvent.OnCloseLoadingSceneView()"},
    {"the loading passes of a frame", "ScriptCall.SetLoadUpdateLoopInNormalPriority(2)",
     [] { return ScriptCall::updateLoopInNormalPriority == 2; }, "ScriptCall.SetLoadUpdateLoopInNormalPriority(1)"},
    {"RGUI's emoji table", "RGUIEmojiText.BuildEmojiLookUp({})", [] { return RGUIEmojiTexts::GetLookup().IsBuilt(); },
     ""},
    {"the engine interface's emoji table", "EmojiText.BuildEmojiLookUp({})",
     [] { return EmojiTextUtil::GetLookup().IsBuilt(); }, ""},
};

TEST_F(ServiceStatesTest, ARestartKeepsWhatTheStopsKeep) {
    StartClient({{"lanterns/red.txt", "glow"}});
    for (const KeptField& field : kKeptFields) {
        Run(field.set);
    }
    GameRoot::GetInstance()->Restart();
    StepUntil([] { return !GameRoot::GetInstance(); });
    for (const KeptField& field : kKeptFields) {
        EXPECT_TRUE(field.isKept()) << field.name;
    }
    EXPECT_THAT(Base::ServiceStates::NotInitial(), IsEmpty()) << "after a restart";
    ASSERT_TRUE(FinishBoot());
    for (const KeptField& field : kKeptFields) {
        Run(field.putBack);
    }
}

}  // namespace
}  // namespace Lightfoot
